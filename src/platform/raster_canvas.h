// The raster backend of the drawing vocabulary: draws onto a QImage with QPainter. Device space
// is the image's pixel grid. Like GDI, it draws pattern and hatch tiles and dash patterns of
// one-pixel pens in device pixels, keeps glyphs upright under mirroring mappings, and draws no
// line thinner than one pixel.
#pragma once

#include "swf/canvas/draw_canvas.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <vector>

namespace movelle::platform {

class RasterCanvas : public swf::DrawCanvas {
public:
  // Draws onto `target`, which must outlive the canvas; converted to a premultiplied ARGB
  // format first when it has another one.
  explicit RasterCanvas(QImage& target);
  ~RasterCanvas() override;
  RasterCanvas(const RasterCanvas&) = delete;
  RasterCanvas& operator=(const RasterCanvas&) = delete;

  void save() override;
  void restore() override;
  void setTransform(const swf::Matrix2D& userToDevice) override { state_.transform = userToDevice; }
  swf::Matrix2D transform() const override { return state_.transform; }
  void setRasterOp(swf::RasterOp op) override { state_.rasterOp = op; }
  void clip(const swf::DrawPath& path, swf::FillRule rule, swf::ClipOp op) override;
  void resetClip() override;
  void fillPath(const swf::DrawPath& path, const swf::Brush& brush, swf::FillRule rule) override;
  void strokePath(const swf::DrawPath& path, const swf::Pen& pen) override;
  void drawText(swf::PointD origin, const std::u16string& text, const swf::Font& font,
                const swf::TextStyle& style) override;
  double measureText(const std::u16string& text, const swf::Font& font) override;
  void drawImage(const swf::Image& image, const swf::RectD& source, const swf::RectD& destination) override;

private:
  struct State {
    swf::Matrix2D transform;
    swf::RasterOp rasterOp = swf::RasterOp::Copy;
    bool hasClip = false;
    QPainterPath clip; // device space
  };

  QPainterPath devicePath(const swf::DrawPath& path, swf::FillRule rule) const;
  // Sets the composition mode for the raster operation; false when nothing is to be drawn.
  bool applyRasterOp();
  QBrush qtBrush(const swf::Brush& brush) const;

  QImage& target_;
  QPainter painter_;
  State state_;
  std::vector<State> saved_;
};

// The Qt image of a decoded picture (a deep copy).
QImage toQImage(const swf::Image& image);

} // namespace movelle::platform
