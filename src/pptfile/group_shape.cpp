/*
 * Reads a group container. The first shape container is the group's own shape, and the anchors of
 * the later shapes and of each nested group's first shape are united. Then the children's
 * coordinate space is chosen and the scale from it to the group's size is computed. Only after
 * that are the children read. MapChildAnchor uses that space and scale to place a child's anchor.
 */
#include "pptfile/group_shape.h"

#include "pptfile/read_error.h"
#include "pptfile/rec_hd_enumerator.h"
#include "pptfile/shape_types.h"
#include "pptfile/sv_stream.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace movelle::pptfile {

namespace {

// The anchor of a shape container as stored (child anchor first), if it has one.
std::optional<TRawRect> anchorOf(TSvStream& stream, const TGenericBiff& spContainer) {
  // A child anchor wins as soon as it is met. Only the first client anchor is kept, and it is
  // returned only when no child anchor follows.
  if (!spContainer.IsContainer()) return std::nullopt;
  std::optional<TRawRect> clientAnchor;
  for (auto children = spContainer.GetEnumerator(); !children.Eof(); children.Next()) {
    const TGenericBiff child = children.Current();
    if (child.RecType == rt::kOfficeArtChildAnchor) return ReadRawRect(stream, child);
    if (child.RecType == rt::kOfficeArtClientAnchor && !clientAnchor) clientAnchor = ReadClientAnchor(stream, child);
  }
  return clientAnchor;
}

std::optional<TRawRect> groupRecordOf(TSvStream& stream, const TGenericBiff& spContainer) {
  if (!spContainer.IsContainer()) return std::nullopt;
  auto children = spContainer.GetEnumerator();
  // Only the first OfficeArtFSPGR record counts; a container without one gives nothing.
  const TGenericBiff* fspgr = children.Find(rt::kOfficeArtFSPGR, TSearchMode::FromFirst);
  if (!fspgr) return std::nullopt;
  return ReadRawRect(stream, *fspgr);
}

void unite(std::optional<TRawRect>& bounds, const TRawRect& rect) {
  // The first rectangle is taken as it is; later ones only widen the bounds.
  if (!bounds) {
    bounds = rect;
    return;
  }
  bounds->Left = std::min(bounds->Left, rect.Left);
  bounds->Top = std::min(bounds->Top, rect.Top);
  bounds->Right = std::max(bounds->Right, rect.Right);
  bounds->Bottom = std::max(bounds->Bottom, rect.Bottom);
}

// Subtracting in 64 bits keeps the extent of far-apart 32-bit coordinates from overflowing.
int64_t extent(int32_t from, int32_t to) { return static_cast<int64_t>(to) - from; }

} // namespace

TGroupShape::TGroupShape(TSlide& slide, TShapes* owner, const TGroupShape* parentGroup)
    : TShape(slide, owner, parentGroup) {}

TGroupShape::~TGroupShape() = default;

void TGroupShape::ReadGroup(const TGenericBiff& spgrContainer, TDrawingReadState& state) {
  // Throws once kMaxGroupNesting groups are already open.
  if (state.GroupDepth >= TDrawingReadState::kMaxGroupNesting)
    throw ReadError("groups are nested more than " + std::to_string(TDrawingReadState::kMaxGroupNesting) + " deep");
  ++state.GroupDepth;
  // The children list is created before the early return, so Children() is usable even when the
  // record is not a container.
  children_ = std::make_unique<TShapes>(Slide(), this);
  if (!spgrContainer.IsContainer()) {
    --state.GroupDepth;
    return;
  }
  TSvStream& stream = *spgrContainer.Stream;

  // The group's own shape, and the anchors of the children (the first shape of a child group
  // is that group's own shape and carries its anchor).
  std::optional<TGenericBiff> ownShape;
  std::optional<TRawRect> childUnion;
  for (auto children = spgrContainer.GetEnumerator(); !children.Eof(); children.Next()) {
    const TGenericBiff child = children.Current();
    if (child.RecType == rt::kOfficeArtSpContainer) {
      if (!ownShape) {
        ownShape = child;
        continue;
      }
      if (auto anchor = anchorOf(stream, child)) unite(childUnion, *anchor);
    } else if (child.RecType == rt::kOfficeArtSpgrContainer && child.IsContainer()) {
      // Marking the own shape as empty here makes every later shape container count as a child.
      if (!ownShape) ownShape = TGenericBiff::CreateEmpty(); // a group before any shape: no own shape
      auto grandChildren = child.GetEnumerator();
      if (const TGenericBiff* first = grandChildren.Find(rt::kOfficeArtSpContainer, TSearchMode::FromFirst)) {
        const TGenericBiff firstShape = *first;
        if (auto anchor = anchorOf(stream, firstShape)) unite(childUnion, *anchor);
      }
    }
  }
  // An own shape without a stream is not read. Kind is set after Read, so the group kind is its
  // final value.
  if (ownShape && ownShape->Stream) Read(*ownShape);
  Kind = shape_kind::kGroup;

  // The children's coordinate space: the group record's rectangle when it has an extent, else
  // the union of the children's anchors.
  const std::optional<TRawRect> groupRecord = ownShape && ownShape->Stream ? groupRecordOf(stream, *ownShape) : std::nullopt;
  // A group record with zero width or height is passed over for the union. With neither,
  // ChildBounds keeps its default.
  if (groupRecord && extent(groupRecord->Left, groupRecord->Right) != 0 &&
      extent(groupRecord->Top, groupRecord->Bottom) != 0) {
    ChildBounds = *groupRecord;
    ChildBoundsFromGroupRecord = true;
  } else if (childUnion) {
    ChildBounds = *childUnion;
  }
  const int64_t boundsWidth = extent(ChildBounds.Left, ChildBounds.Right);
  const int64_t boundsHeight = extent(ChildBounds.Top, ChildBounds.Bottom);
  // fabs keeps the scales positive for inverted bounds, and a zero extent gives 1. For example, a
  // width of 200 over bounds 400 wide gives ScaleX 0.5.
  ScaleX = boundsWidth != 0 ? std::fabs(static_cast<double>(Width()) / static_cast<double>(boundsWidth)) : 1.0;
  ScaleY = boundsHeight != 0 ? std::fabs(static_cast<double>(Height()) / static_cast<double>(boundsHeight)) : 1.0;

  // The children are read only after ChildBounds and the scales are final.
  children_->Read(spgrContainer, state);
  --state.GroupDepth;
}

TRectF TGroupShape::MapChildAnchor(const TRawRect& anchor) const {
  // A zero scale, from a group with no width or height, is treated as 1.
  const double scaleX = ScaleX != 0 ? ScaleX : 1.0;
  const double scaleY = ScaleY != 0 ? ScaleY : 1.0;
  const double left = Left + scaleX * static_cast<double>(extent(ChildBounds.Left, anchor.Left));
  const double top = Top + scaleY * static_cast<double>(extent(ChildBounds.Top, anchor.Top));
  // Example: Left 100, ChildBounds.Left 1000, an anchor from 1400 to 1800 and scale 0.5 give left
  // 300 and right 200 + 300 = 500.
  const double right = static_cast<double>(extent(anchor.Left, anchor.Right)) * scaleX + left;
  const double bottom = static_cast<double>(extent(anchor.Top, anchor.Bottom)) * scaleY + top;
  return {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right), static_cast<float>(bottom)};
}

} // namespace movelle::pptfile
