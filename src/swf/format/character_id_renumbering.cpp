/*
 * Walks each decoded tag kind and passes every character identifier field, by reference, to a
 * visitor, together with whether the field defines a character or refers to one. A sprite's
 * control tags are walked recursively. Tags kept as raw bytes have only their first two bytes
 * examined, and only for certain codes. CharacterIdRenumbering uses this walk twice.
 * CollectDefinitions, called over the tags in file order, gives each newly seen definition the
 * next consecutive identifier. Rewrite then replaces every visited field that has a mapping, so
 * collection must cover the list before rewriting.
 */
#include "swf/format/character_id_renumbering.h"

#include "swf/format/overloaded.h"
#include "swf/format/swf_error.h"
#include "swf/format/tag_codec.h"

namespace movelle::swf {

namespace {

using Role = CharacterIdRole;

// Tags kept as bytes whose body begins with the identifier of a character they define.
bool bytesBeginWithDefinition(uint16_t code) { return IsDefinitionTag(code) || code == 91 /* DefineFont4 */; }

// Tags kept as bytes whose body begins with the identifier of a character they refer to.
bool bytesBeginWithReference(uint16_t code) {
  // Only the codes listed here count as bodies that begin with a referenced identifier. Any other
  // code returns false and its bytes are left untouched.
  switch (code) {
  case 4: case 5: case 13: case 17: case 23: case 59: case 61: case 62:
  case 73: /* DefineFontAlignZones */ case 74: /* CSMTextSettings */ case 78: /* DefineScalingGrid */
  case 88: /* DefineFontName */
    return true;
  default: return false;
  }
}

// The leading identifier of a tag body kept as bytes (little-endian).
void visitLeadingId(uint16_t code, std::vector<uint8_t>& body, const CharacterIdVisitor& visit) {
  // A body shorter than two bytes has no identifier to visit, so it is skipped without an error.
  if (body.size() < 2) return;
  std::optional<Role> role;
  // The definition test runs first, so a code that passes both tests is treated as a definition.
  if (bytesBeginWithDefinition(code)) role = Role::Definition;
  else if (bytesBeginWithReference(code)) role = Role::Reference;
  if (!role) return;
  // Little-endian: body bytes 0x34 0x12 give identifier 0x1234. The value is written back in the
  // same order after the visitor has had the chance to change it.
  uint16_t id = static_cast<uint16_t>(body[0] | (body[1] << 8));
  visit(id, *role);
  body[0] = static_cast<uint8_t>(id & 0xFF);
  body[1] = static_cast<uint8_t>(id >> 8);
}

void visitFills(std::vector<TSWFFillStyle>& fills, const CharacterIdVisitor& visit) {
  // Only bitmap fills carry an identifier; solid and gradient fills are passed over.
  for (auto& fill : fills)
    // 65535 is the format's "no bitmap" value, not a character.
    if (fill.IsBitmap() && fill.BitmapID != 0xFFFF) visit(fill.BitmapID, Role::Reference);
}

void visitShape(TSWFShapeContent& shape, const CharacterIdVisitor& visit) {
  visitFills(shape.FillStyles, visit);
  // Style-change records can bring new fill-style arrays, and their bitmap fills are references as
  // well. No other shape record is examined.
  for (auto& record : shape.Records)
    if (auto* change = std::get_if<TSWFStyleChangeRecord>(&record)) visitFills(change->NewFillStyles, visit);
}

void visitButtonRecords(std::vector<TSWFButtonRecord>& records, const CharacterIdVisitor& visit) {
  for (auto& record : records) visit(record.CharacterID, Role::Reference);
}

} // namespace

void VisitCharacterIds(TSWFTag& tag, const CharacterIdVisitor& visit) {
  auto define = [&](uint16_t& id) { visit(id, Role::Definition); };
  auto refer = [&](uint16_t& id) { visit(id, Role::Reference); };
  // Tag kinds without a case of their own fall to the final catch-all and visit nothing.
  std::visit(Overloaded{
                 [&](TSWFPlaceObject& t) { refer(t.CharacterId); },
                 [&](TSWFPlaceObject2& t) {
                   // When the placement names no character, the identifier is absent and nothing
                   // is visited.
                   if (t.CharacterId) refer(*t.CharacterId);
                 },
                 [&](TSWFRemoveObject& t) { refer(t.CharacterId); },
                 [&](TSWFDoInitAction& t) { refer(t.SpriteID); },
                 [&](TSWFExportAssets& t) {
                   for (auto& asset : t.Assets) refer(asset.CharacterId);
                 },
                 [&](TSWFImportAssets& t) {
                   // Imported assets count as definitions because they introduce identifiers into
                   // this list. Exported assets only refer to characters defined elsewhere.
                   for (auto& asset : t.Assets) define(asset.CharacterId);
                 },
                 [&](TSWFDefineShape& t) {
                   define(t.ShapeID);
                   visitShape(t.Shape, visit);
                 },
                 [&](TSWFDefineBits& t) { define(t.CharacterID); },
                 [&](TSWFDefineBitsJPEG2& t) { define(t.CharacterID); },
                 [&](TSWFDefineBitsJPEG3& t) { define(t.CharacterID); },
                 [&](TSWFDefineBitsLossless& t) { define(t.CharacterID); },
                 [&](TSWFDefineFont& t) { define(t.FontID); },
                 [&](TSWFDefineFont2& t) { define(t.FontID); },
                 [&](TSWFDefineFontInfo& t) { refer(t.FontID); },
                 [&](TSWFDefineText& t) {
                   define(t.CharacterID);
                   for (auto& record : t.Records)
                     if (record.FontID) refer(*record.FontID);
                 },
                 [&](TSWFDefineEditText& t) {
                   define(t.CharacterID);
                   if (t.FontID) refer(*t.FontID);
                 },
                 [&](TSWFDefineSound& t) { define(t.SoundId); },
                 [&](TSWFStartSound& t) { refer(t.SoundId); },
                 [&](TSWFDefineButtonSound& t) {
                   refer(t.ButtonId);
                   for (auto& sound : t.Sounds)
                     // Sound 0 means "no sound" for that transition.
                     if (sound && sound->SoundId != 0) refer(sound->SoundId);
                 },
                 [&](TSWFDefineButton& t) {
                   define(t.ButtonId);
                   visitButtonRecords(t.Records, visit);
                 },
                 [&](TSWFDefineButton2& t) {
                   define(t.ButtonId);
                   visitButtonRecords(t.Records, visit);
                 },
                 [&](TSWFDefineButtonCxform& t) { refer(t.ButtonId); },
                 [&](TSWFDefineVideoStream& t) { define(t.CharacterID); },
                 [&](TSWFVideoFrame& t) { refer(t.StreamID); },
                 [&](TSWFDefineSprite& t) {
                   define(t.SpriteID);
                   // The sprite's own identifier is visited before its contents, so definitions
                   // inside a sprite get numbers after the sprite's number.
                   for (auto& inner : t.ControlTags) VisitCharacterIds(inner, visit);
                 },
                 [&](TSWFUnknownTag& t) { visitLeadingId(t.TagCode, t.Body, visit); },
                 [&](TSWFErrorTag& t) { visitLeadingId(t.TagCode, t.Body, visit); },
                 [](auto&) {},
             },
             tag.AsVariant());
}

void CharacterIdRenumbering::CollectDefinitions(TSWFTag& tag) {
  VisitCharacterIds(tag, [this](uint16_t& id, CharacterIdRole role) {
    // References are ignored here. A repeated definition keeps the number it got the first time.
    if (role != CharacterIdRole::Definition || map_.contains(id)) return;
    // next_ is 32-bit, so it reaches 65536 without wrapping. Example: with firstId 65535 the first
    // definition gets 65535 and the second throws.
    if (next_ > UINT16_MAX)
      throw SwfError("the imported characters need identifiers beyond 65535");
    // Post-increment: the current value goes into the map, and the following definition gets the
    // next one.
    map_.emplace(id, next_++);
  });
}

void CharacterIdRenumbering::Rewrite(TSWFTag& tag) const {
  VisitCharacterIds(tag, [this](uint16_t& id, CharacterIdRole) {
    // Identifiers without a mapping, such as references to characters the list does not define,
    // keep their value.
    if (auto mapped = NewId(id)) id = *mapped;
  });
}

std::optional<uint16_t> CharacterIdRenumbering::NewId(uint16_t oldId) const {
  auto found = map_.find(oldId);
  if (found == map_.end()) return std::nullopt;
  // Stored values never exceed 65535 because CollectDefinitions throws first, so the narrowing
  // keeps the value.
  return static_cast<uint16_t>(found->second);
}

} // namespace movelle::swf
