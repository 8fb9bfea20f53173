/*
 * Builds the shape list of a drawing or group by walking a group container's children once. Each
 * shape container becomes a TShape. Each group container becomes a TGroupShape that reads its own
 * nested list. Every item created bumps the count in the shared read state. FindById then searches
 * this list and, recursively, every group's children.
 */
#include "pptfile/shapes.h"

#include "pptfile/group_shape.h"
#include "pptfile/officeart_records.h"
#include "pptfile/rec_hd_enumerator.h"
#include "pptfile/shape.h"

namespace movelle::pptfile {

TShapes::TShapes(TSlide& slide, TGroupShape* group) : slide_(&slide), group_(group) {}

TShapes::~TShapes() = default;

void TShapes::Read(const TGenericBiff& spgrContainer, TDrawingReadState& state) {
  if (!spgrContainer.IsContainer()) return;
  bool groupShapeSeen = false; // the first shape container is the group's own, unless a group came first
  for (auto children = spgrContainer.GetEnumerator(); !children.Eof(); children.Next()) {
    const TGenericBiff child = children.Current();
    if (child.RecType == rt::kOfficeArtSpContainer) {
      // Example: children Sp, Sp, Spgr skip the first Sp as the group's own and yield one shape
      // and one group; children Spgr, Sp yield a group and then a shape.
      if (!groupShapeSeen) {
        groupShapeSeen = true;
        continue;
      }
      state.CountShape();
      auto shape = std::make_unique<TShape>(*slide_, this, group_);
      shape->Read(child);
      items_.push_back(std::move(shape));
    } else if (child.RecType == rt::kOfficeArtSpgrContainer) {
      groupShapeSeen = true;
      state.CountShape();
      auto group = std::make_unique<TGroupShape>(*slide_, this, group_);
      group->ReadGroup(child, state);
      items_.push_back(std::move(group));
    }
  }
}

TShape* TShapes::FindById(uint32_t id) const {
  for (const auto& shape : items_) {
    // A group's own id is checked before its children, and with duplicate ids the first in stream
    // order wins.
    if (shape->Id == id) return shape.get();
    if (const auto* group = dynamic_cast<const TGroupShape*>(shape.get()))
      if (TShape* found = group->Children().FindById(id)) return found;
  }
  return nullptr;
}

} // namespace movelle::pptfile
