/*
 * Sets the character identifier of a definition tag: a visitor maps each definition alternative to
 * the address of its identifier field, every other alternative maps to null, and the setter turns
 * null into an SwfError.
 */
#include "swf/format/tag_ids.h"

#include "swf/format/overloaded.h"
#include "swf/format/swf_error.h"

namespace movelle::swf {

namespace {

// The identifier field of a definition, or none.
uint16_t* idField(TSWFTag& tag) {
  // The generic lambda catches every other alternative, and its explicit uint16_t* return type
  // keeps all branches alike, since std::visit needs one common return type.
  return std::visit(Overloaded{
                        [](TSWFDefineShape& t) { return &t.ShapeID; },
                        [](TSWFDefineBits& t) { return &t.CharacterID; },
                        [](TSWFDefineBitsJPEG2& t) { return &t.CharacterID; },
                        [](TSWFDefineBitsJPEG3& t) { return &t.CharacterID; },
                        [](TSWFDefineBitsLossless& t) { return &t.CharacterID; },
                        [](TSWFDefineFont& t) { return &t.FontID; },
                        [](TSWFDefineFont2& t) { return &t.FontID; },
                        [](TSWFDefineText& t) { return &t.CharacterID; },
                        [](TSWFDefineEditText& t) { return &t.CharacterID; },
                        [](TSWFDefineSound& t) { return &t.SoundId; },
                        [](TSWFDefineButton& t) { return &t.ButtonId; },
                        [](TSWFDefineButton2& t) { return &t.ButtonId; },
                        [](TSWFDefineVideoStream& t) { return &t.CharacterID; },
                        [](TSWFDefineSprite& t) { return &t.SpriteID; },
                        [](auto&) -> uint16_t* { return nullptr; },
                    },
                    tag.AsVariant());
}

} // namespace

void SetDefinedCharacterId(TSWFTag& tag, uint16_t id) {
  uint16_t* field = idField(tag);
  // Null comes from a tag that defines nothing, such as ShowFrame or PlaceObject2; the tag is left
  // unchanged when this throws.
  if (!field) throw SwfError("the tag defines no character");
  *field = id;
}

} // namespace movelle::swf
