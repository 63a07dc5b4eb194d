#include "picture_box.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace spiegel {

namespace {
QSize DeviceSize(QSize logical, qreal ratio) {
  return {static_cast<int>(std::ceil(logical.width() * ratio)),
          static_cast<int>(std::ceil(logical.height() * ratio))};
}
}  // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
  setObjectName("bild");
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setMinimumSize(1, 1);
  setFocusPolicy(Qt::ClickFocus);  // for the arrow keys; never in the tab chain
  corner_ = new QLabel(this);
  corner_->setObjectName("bildZahl");
  // Presses and moves reach the picture below: a handle under the label can still be dragged.
  corner_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Dark on a light, slightly see-through ground, readable over any part of the figure.
  corner_->setStyleSheet(
      "QLabel#bildZahl { color: black; background: rgba(255, 255, 255, 215);"
      " border: 1px solid rgba(0, 0, 0, 70); padding: 1px 4px; }");
  corner_->move(4, 4);
  corner_->hide();
}

void PictureBox::setCornerText(const QString& text) {
  corner_->setText(text);
  corner_->adjustSize();
  corner_->setVisible(!text.isEmpty());
}

QString PictureBox::cornerText() const {
  return corner_->text();
}

void PictureBox::restore(const QImage& surface) {
  canvas_.Finish();
  surface_ = surface;
  ensureSurfaceCoversWidget();
  update();
}

void PictureBox::paint(const std::function<void(Canvas&)>& draw) {
  ensureSurfaceCoversWidget();
  struct ShowWhenDone {
    PictureBox* box;
    ~ShowWhenDone() {
      box->canvas_.Finish();
      box->update();
    }
  } done{this};
  draw(canvas_);
}

bool PictureBox::paintIfComplete(const std::function<bool(Canvas&)>& draw) {
  ensureSurfaceCoversWidget();
  // A run clears the picture area only; a surface left larger by a shrunk window keeps its
  // outer part, so the copy must start from it.
  const bool coversMore = surface_.size() != DeviceSize(size(), surface_.devicePixelRatio());
  if (coversMore || scratch_.size() != surface_.size() ||
      scratch_.devicePixelRatio() != surface_.devicePixelRatio()) {
    scratchCanvas_.Finish();
    scratch_ = surface_.copy();
  }
  bool complete = false;
  try {
    complete = draw(scratchCanvas_);
  } catch (...) {
    scratchCanvas_.Finish();
    throw;
  }
  scratchCanvas_.Finish();
  if (!complete) return false;
  canvas_.Finish();
  surface_.swap(scratch_);
  update();
  return true;
}

// The surface grows with the picture area: new parts white, nothing redrawn by itself, so the
// next drawing covers the whole visible area.
void PictureBox::ensureSurfaceCoversWidget() {
  const qreal ratio = devicePixelRatioF();
  const bool sameRatio = surface_.isNull() || surface_.devicePixelRatio() == ratio;
  const QSize needed =
      sameRatio ? surface_.size().expandedTo(DeviceSize(size(), ratio)) : DeviceSize(size(), ratio);
  if (sameRatio && needed == surface_.size()) return;
  canvas_.Finish();
  QImage grown(needed, QImage::Format_RGB32);
  grown.setDevicePixelRatio(ratio);
  grown.fill(Qt::white);
  if (!surface_.isNull()) {
    QPainter p(&grown);
    p.drawImage(0, 0, surface_);  // at its logical size when the screen's ratio changed
  }
  surface_ = std::move(grown);
}

void PictureBox::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const QRect area = event->rect();
  p.fillRect(area, Qt::white);
  if (!surface_.isNull()) {
    // Device pixels one to one: the picture is never scaled on its way to the screen.
    const qreal ratio = surface_.devicePixelRatio();
    const QRectF source(area.x() * ratio, area.y() * ratio, area.width() * ratio,
                        area.height() * ratio);
    p.drawImage(QRectF(area), surface_, source);
  }
  if (hasFocus()) {
    QPen dotted(palette().color(QPalette::Highlight), 1, Qt::DotLine);
    dotted.setCosmetic(true);
    p.setPen(dotted);
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

void PictureBox::resizeEvent(QResizeEvent*) {
  if (!surface_.isNull()) ensureSurfaceCoversWidget();
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  emit mouseMoved(pos.x(), pos.y());
}

void PictureBox::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

void PictureBox::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

}  // namespace spiegel
