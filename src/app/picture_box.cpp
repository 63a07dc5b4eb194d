#include "picture_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace spiegel {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
  setObjectName("bild");
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setMinimumSize(1, 1);
}

void PictureBox::Paint(const std::function<void(Canvas&)>& draw) {
  EnsureSurfaceCoversWidget();
  struct ShowWhenDone {
    PictureBox* box;
    ~ShowWhenDone() {
      box->canvas_.Finish();
      box->update();
    }
  } done{this};
  draw(canvas_);
}

// The surface grows with the picture area: new parts white, nothing redrawn by itself, so the
// next drawing covers the whole visible area.
void PictureBox::EnsureSurfaceCoversWidget() {
  const QSize needed = surface_.size().expandedTo(size());
  if (needed == surface_.size()) return;
  canvas_.Finish();
  QImage grown(needed, QImage::Format_RGB32);
  grown.fill(Qt::white);
  if (!surface_.isNull()) {
    QPainter p(&grown);
    p.drawImage(0, 0, surface_);
  }
  surface_ = std::move(grown);
}

void PictureBox::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  p.fillRect(event->rect(), Qt::white);
  if (!surface_.isNull()) p.drawImage(event->rect().topLeft(), surface_, event->rect());
}

void PictureBox::resizeEvent(QResizeEvent*) {
  if (!surface_.isNull()) EnsureSurfaceCoversWidget();
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  emit mouseMoved(pos.x(), pos.y());
}

}  // namespace spiegel
