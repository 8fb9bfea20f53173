/*
 * Builds one PlaceObject2 tag for a visual at a depth. Position setters turn the visual's units
 * into twips with its unit factor and create the matrix only when they need it. Clip action
 * records are kept apart and folded into a copy of the tag at emit time, together with the
 * visual's current character identifier.
 */
#include "swf/movie/flash_place_object.h"

#include "swf/movie/flash_sprite.h"
#include "swf/format/swf_error.h"
#include "swf/format/tag_codec.h"

#include <algorithm>

namespace movelle::swf {

// The depth is fixed here; for a null visual no character is set.
TFlashPlaceObject::TFlashPlaceObject(TFlashVisualObject* visual, uint16_t depth) : visual_(visual) {
  place_.Depth = depth;
  if (visual) place_.CharacterId = visual->CharacterID();
}

// Units times the unit factor give twips: 3 units at factor 20 become 60. Calling Matrix() creates
// the matrix when it is absent.
void TFlashPlaceObject::SetTranslateX(int32_t x) { Matrix().TranslateX = x * factor(); }
void TFlashPlaceObject::SetTranslateY(int32_t y) { Matrix().TranslateY = y * factor(); }

void TFlashPlaceObject::SetTranslate(int32_t x, int32_t y) {
  // Returning early keeps a placement without a matrix, so no identity matrix is written.
  if (x == 0 && y == 0 && !place_.Matrix && !place_.Move) return;
  SetTranslateX(x);
  SetTranslateY(y);
}

void TFlashPlaceObject::SetPosition(int32_t x, int32_t y) {
  // Same shortcut, but only when the visual's origin is zero too, since a nonzero origin must
  // still be written.
  if (x == 0 && y == 0 && !place_.Matrix && !place_.Move && (!visual_ || (visual_->OriginX == 0 && visual_->OriginY == 0)))
    return;
  // The origin is added as it stands, unscaled, on top of the scaled position.
  Matrix().TranslateX = x * factor() + (visual_ ? visual_->OriginX : 0);
  Matrix().TranslateY = y * factor() + (visual_ ? visual_->OriginY : 0);
}

// Converts twips back to units; without a matrix the placement sits at 0.
double TFlashPlaceObject::X() const { return place_.Matrix ? place_.Matrix->TranslateX / double(factor()) : 0.0; }
double TFlashPlaceObject::Y() const { return place_.Matrix ? place_.Matrix->TranslateY / double(factor()) : 0.0; }

TSWFColorTransform& TFlashPlaceObject::ColorTransform() {
  if (!place_.ColorTransform) {
    place_.ColorTransform = TSWFColorTransform{};
    place_.ColorTransform->HasAlpha = true;
  }
  return *place_.ColorTransform;
}

TSWFMatrix& TFlashPlaceObject::Matrix() {
  if (!place_.Matrix) place_.Matrix = TSWFMatrix{};
  return *place_.Matrix;
}

void TFlashPlaceObject::SetName(const std::string& name) {
  if (name.empty())
    place_.Name.reset();
  else
    place_.Name = name;
}

TFlashActionScript& TFlashPlaceObject::ClipActions(uint32_t events, uint8_t keyCode) {
  // Throws for any non-sprite visual, a null one included.
  if (!dynamic_cast<TFlashSprite*>(visual_)) throw SwfError("clip actions belong to placements of sprites");
  // A nonzero key code always sets the key-press event bit, so callers need not pass it.
  if (keyCode != 0) events |= kClipKeyPress;
  // Each record is owned separately, so the returned reference stays valid when later records are
  // pushed.
  clipRecords_.push_back(std::make_unique<ClipRecord>(events, keyCode));
  return clipRecords_.back()->Actions;
}

int TFlashPlaceObject::MinVersion() const { return clipRecords_.empty() ? 3 : 5; }

void TFlashPlaceObject::Emit(std::vector<TSWFTag>& out, int) const {
  // Works on a copy, so emitting leaves the stored placement unchanged and can be repeated.
  TSWFPlaceObject2 place = place_;
  // The identifier may have been handed out after the placement was made.
  if (visual_ && place.CharacterId) place.CharacterId = visual_->CharacterID();
  if (!clipRecords_.empty()) {
    TSWFClipActions clip;
    for (const auto& r : clipRecords_) clip.AddRecord(r->Events, r->KeyCode).Actions = r->Actions.Actions();
    place.ClipActions = std::move(clip);
  }
  out.push_back(std::move(place));
}

} // namespace movelle::swf
