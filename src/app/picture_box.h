// The picture `bild`: a raster surface that keeps what was drawn until the next drawing.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

#include "raster_canvas.h"

namespace spiegel {

class PictureBox : public QWidget {
  Q_OBJECT

 public:
  explicit PictureBox(QWidget* parent = nullptr);

  QSize sizeHint() const override { return {515, 391}; }

  // Runs `draw` on the canvas and shows the result, also when `draw` throws.
  void Paint(const std::function<void(Canvas&)>& draw);

  const QImage& surface() const { return surface_; }

 signals:
  void mouseMoved(int x, int y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void EnsureSurfaceCoversWidget();

  QImage surface_;
  RasterCanvas canvas_{surface_};
};

}  // namespace spiegel
