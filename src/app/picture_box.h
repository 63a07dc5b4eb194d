// The picture `bild`: a raster surface that keeps what was drawn until the next drawing.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

#include "raster_canvas.h"

class QLabel;

namespace spiegel {

class PictureBox : public QWidget {
  Q_OBJECT

 public:
  explicit PictureBox(QWidget* parent = nullptr);

  QSize sizeHint() const override { return {515, 391}; }

  // Runs `draw` on the canvas and shows the result, also when `draw` throws.
  void paint(const std::function<void(Canvas&)>& draw);

  // Runs `draw` on a copy and shows it only when `draw` returns true: a failed or refused
  // drawing leaves the picture as it was. Exceptions pass on, the picture untouched.
  bool paintIfComplete(const std::function<bool(Canvas&)>& draw);

  // Whether the picture shows a construction (its handles may be grabbed) or was cleared.
  bool showsFigure() const { return showsFigure_; }
  void setShowsFigure(bool shows) { showsFigure_ = shows; }

  // In device pixels; its device pixel ratio is the screen's, so it is drawn at full resolution.
  const QImage& surface() const { return surface_; }

  // A short text over the top-left corner (the label `bildZahl`), never part of the surface;
  // an empty text hides it.
  void setCornerText(const QString& text);
  QString cornerText() const;

  // Shows a surface kept from before, as it was (an exercise gives the picture back this way).
  void restore(const QImage& surface);

 signals:
  void mouseMoved(int x, int y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void ensureSurfaceCoversWidget();

  QImage surface_;
  RasterCanvas canvas_{surface_};
  QImage scratch_;
  RasterCanvas scratchCanvas_{scratch_};
  bool showsFigure_ = false;
  QLabel* corner_;
};

}  // namespace spiegel
