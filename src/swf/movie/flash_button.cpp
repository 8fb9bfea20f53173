/*
 * The button tag is built from the records and condition records only when it is needed. Both
 * kinds sit behind unique_ptr, so the references AddRecord and AddCondAction return stay valid as
 * more are added. A record made from a visual remembers it, and the tag reads the visual's
 * identifier at write time.
 */
#include "swf/movie/flash_button.h"

#include "swf/movie/flash_movie.h"
#include "swf/format/tag_codec.h"

#include <algorithm>

namespace movelle::swf {

TSWFButtonRecord& TFlashButton::AddRecord(TFlashVisualObject* visual, uint8_t states, uint16_t depth) {
  // Asks the owning movie to place the visual's definition before this button; a null visual gives
  // a record for identifier 0.
  if (visual && Owner()) Owner()->EnsureDefinedBefore(visual, this);
  TSWFButtonRecord& record = AddRecord(visual ? visual->CharacterID() : uint16_t{0}, states, depth);
  records_.back()->Visual = visual;
  return record;
}

TSWFButtonRecord& TFlashButton::AddRecord(uint16_t characterId, uint8_t states, uint16_t depth) {
  TSWFButtonRecord record;
  record.States = states;
  record.CharacterID = characterId;
  record.PlaceDepth = depth;
  if (advanced_) {
    record.ColorTransform = TSWFColorTransform{};
    record.ColorTransform->HasAlpha = true;
  }
  records_.push_back(std::make_unique<RecordSource>(RecordSource{nullptr, record}));
  return records_.back()->Record;
}

TFlashActionScript& TFlashButton::AddCondAction(uint16_t conditions, uint8_t keyCode) {
  conditions_.push_back(std::make_unique<CondRecord>(conditions, keyCode));
  return conditions_.back()->Actions;
}

// Any shared bit matches, so a record holding several conditions answers a request for any one of
// them.
TFlashActionScript& TFlashButton::FindCondAction(uint16_t condition) {
  for (auto& c : conditions_)
    if (c->Conditions & condition) return c->Actions;
  return AddCondAction(condition);
}

TFlashActionScript& TFlashButton::Actions() { return advanced_ ? FindCondAction(kCondOverDownToOverUp) : simpleActions_; }

TSWFTag TFlashButton::buttonTag() const {
  std::vector<TSWFButtonRecord> records;
  for (const auto& r : records_) {
    records.push_back(r->Record);
    if (r->Visual) records.back().CharacterID = r->Visual->CharacterID();
  }
  if (!advanced_) return TSWFDefineButton{CharacterID(), std::move(records), simpleActions_.Actions()};
  TSWFDefineButton2 button{CharacterID(), trackAsMenu_, std::move(records), {}};
  for (const auto& c : conditions_) button.CondActions.push_back({c->Conditions, c->KeyCode, c->Actions.Actions()});
  return button;
}

// Builds the whole tag to read its own minimum version, raised to 3 for DefineButton2.
int TFlashButton::MinVersion() const { return std::max(advanced_ ? 3 : 1, TagMinVersion(buttonTag())); }

void TFlashButton::Emit(std::vector<TSWFTag>& out, int) const {
  out.push_back(buttonTag());
  // The sound tag is written only when a slot has a non-zero sound, and it carries the button's
  // identifier at that moment.
  bool hasSound = std::any_of(sounds_.Sounds.begin(), sounds_.Sounds.end(),
                              [](const auto& s) { return s.has_value() && s->SoundId != 0; });
  if (hasSound) {
    TSWFDefineButtonSound sounds = sounds_;
    sounds.ButtonId = CharacterID();
    out.push_back(std::move(sounds));
  }
}

} // namespace movelle::swf
