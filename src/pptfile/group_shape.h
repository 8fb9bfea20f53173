// A group of shapes: its own shape (read from the group's first shape container) and its
// children. The children's anchors are in the group's own coordinate space, which the group's
// OfficeArtFSPGR record gives (or, without a usable one, the union of the children's anchors);
// the group maps that space onto its place on the slide.
#pragma once

#include "pptfile/shape.h"
#include "pptfile/shapes.h"
#include "pptfile/sv_stream.h"

#include <memory>

namespace movelle::pptfile {

class TGroupShape : public TShape {
public:
  TGroupShape(TSlide& slide, TShapes* owner, const TGroupShape* parentGroup);
  ~TGroupShape() override;

  // Reads the group container: the group's own shape, its coordinate space and its children.
  void ReadGroup(const TGenericBiff& spgrContainer, TDrawingReadState& state);

  TShapes& Children() const { return *children_; }
  TRawRect ChildBounds;     // the children's coordinate space
  bool ChildBoundsFromGroupRecord = false; // from OfficeArtFSPGR rather than from the children
  double ScaleX = 1.0, ScaleY = 1.0;

  // A child's anchor in the group's coordinate space as a place on the slide, in points.
  TRectF MapChildAnchor(const TRawRect& anchor) const;

  // The group's own shape, then its children at their places (group_draw.cpp).
  void Draw(swf::DrawCanvas& canvas, uint32_t flags, double top, double left,
            const TPictureSource* pictures = nullptr) const override;
  void MeasureExtent(swf::DrawCanvas& canvas, swf::RectD& bounds, uint32_t flags, double top, double left,
                     const TPictureSource* pictures = nullptr) const override;

private:
  std::unique_ptr<TShapes> children_;
};

} // namespace movelle::pptfile
