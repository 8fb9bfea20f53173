// Two canvases that draw nothing: NullCanvas ignores every call (for fuzzing and measuring the
// player alone); RecordingCanvas writes each call as one line of text with its geometry mapped
// to device space, so that tests and fuzz targets can see what a producer asked for.
#pragma once

#include "swf/canvas/draw_canvas.h"

#include <string>
#include <vector>

namespace movelle::swf {

class NullCanvas : public DrawCanvas {
public:
  void save() override { saved_.push_back(transform_); }
  void restore() override {
    if (saved_.empty()) return;
    transform_ = saved_.back();
    saved_.pop_back();
  }
  void setTransform(const Matrix2D& m) override { transform_ = m; }
  Matrix2D transform() const override { return transform_; }
  void setRasterOp(RasterOp) override {}
  void clip(const DrawPath&, FillRule, ClipOp) override {}
  void resetClip() override {}
  void fillPath(const DrawPath&, const Brush&, FillRule) override {}
  void strokePath(const DrawPath&, const Pen&) override {}
  void drawText(PointD, const std::u16string&, const Font&, const TextStyle&) override {}
  // Half the font height per character: a stable stand-in for real metrics.
  double measureText(const std::u16string& text, const Font& font) override;
  void drawImage(const Image&, const RectD&, const RectD&) override {}

private:
  Matrix2D transform_;
  std::vector<Matrix2D> saved_;
};

// Lines look like:
//   fill solid #ff0000ff evenodd [10,10 90,60]      (colour #rrggbbaa, device bounds)
//   stroke #000000ff w=1 solid [10,10 90,60]
//   text "Hi" at 12,30 left/top #000000ff h=-12 face=Arial
//   image 4x4 src [0,0 4,4] -> [0,0 40,40]
//   clip intersect [0,0 50,50] / resetclip / save / restore / rop xor
class RecordingCanvas : public NullCanvas {
public:
  void save() override;
  void restore() override;
  void setRasterOp(RasterOp op) override;
  void clip(const DrawPath& path, FillRule rule, ClipOp op) override;
  void resetClip() override;
  void fillPath(const DrawPath& path, const Brush& brush, FillRule rule) override;
  void strokePath(const DrawPath& path, const Pen& pen) override;
  void drawText(PointD origin, const std::u16string& text, const Font& font, const TextStyle& style) override;
  void drawImage(const Image& image, const RectD& source, const RectD& destination) override;

  const std::vector<std::string>& calls() const { return calls_; }
  // The calls joined by newlines, for failure messages.
  std::string joined() const;

private:
  std::vector<std::string> calls_;
  RasterOp rop_ = RasterOp::Copy;
};

} // namespace movelle::swf
