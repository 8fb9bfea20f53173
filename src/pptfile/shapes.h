// The shapes of a drawing or of a group, in stream order, read from an OfficeArtSpgrContainer.
#pragma once

#include "pptfile/generic_biff.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace movelle::swf {
class DrawCanvas;
} // namespace movelle::swf

namespace movelle::pptfile {

class TPictureSource;
class TShape;
class TSlide;
class TGroupShape;
struct TDrawingReadState;

class TShapes {
public:
  TShapes(TSlide& slide, TGroupShape* group);
  ~TShapes();
  TShapes(const TShapes&) = delete;
  TShapes& operator=(const TShapes&) = delete;

  // Reads the shapes of a group container: its first shape container describes the group
  // itself (unless a group comes before it) and is skipped; every later shape container is a
  // shape and every group container a group.
  void Read(const TGenericBiff& spgrContainer, TDrawingReadState& state);

  size_t Count() const { return items_.size(); }
  TShape& Item(size_t index) const { return *items_.at(index); }
  const std::vector<std::unique_ptr<TShape>>& Items() const { return items_; }
  // Depth-first through the list and the children of every group; null when absent.
  TShape* FindById(uint32_t id) const;

  // Draws every shape in list order, each with its box at (originTop + Top, originLeft + Left).
  void Draw(swf::DrawCanvas& canvas, uint32_t flags, double originTop, double originLeft,
            const TPictureSource* pictures) const;

  TSlide& Slide() const { return *slide_; }
  TGroupShape* Group() const { return group_; }

private:
  TSlide* slide_;
  TGroupShape* group_;
  std::vector<std::unique_ptr<TShape>> items_;
};

} // namespace movelle::pptfile
