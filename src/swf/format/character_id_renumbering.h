// Character identifiers inside decoded tags: every field that defines or refers to a
// character, visited in file order, and the renumbering of an imported movie's characters
// into a block of identifiers of the movie that imports it.
#pragma once

#include "swf/format/tags.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>

namespace movelle::swf {

enum class CharacterIdRole { Definition, Reference };

// Called with each identifier field; the callee may change it.
using CharacterIdVisitor = std::function<void(uint16_t& id, CharacterIdRole role)>;

// Visits the identifiers of one tag: definitions (shapes, bitmaps, fonts, texts, sounds,
// buttons, sprites, videos, imported assets) and references (placements, removals, bitmap
// fills, fonts of texts and edit texts, button records, button sounds and colour transforms,
// sprite contents, exports, init actions, font information, start sounds, video frames).
// Tags kept as bytes are handled when their code is known to begin with an identifier.
void VisitCharacterIds(TSWFTag& tag, const CharacterIdVisitor& visit);

// Maps the identifiers an imported tag list defines to consecutive new ones, in the order of
// their first definition.
class CharacterIdRenumbering {
public:
  // `firstId` is the identifier given to the first definition met.
  explicit CharacterIdRenumbering(uint32_t firstId) : next_(firstId) {}

  // Records the definitions of one tag (and of the contents of a sprite), called for each
  // tag in file order. Throws SwfError when an identifier would pass 65535.
  void CollectDefinitions(TSWFTag& tag);
  // Rewrites every definition and reference of `tag`. An identifier the list never defines is
  // left as it stands.
  void Rewrite(TSWFTag& tag) const;

  std::optional<uint16_t> NewId(uint16_t oldId) const;
  // How many identifiers the definitions took.
  uint32_t Count() const { return static_cast<uint32_t>(map_.size()); }

private:
  uint32_t next_;
  std::unordered_map<uint16_t, uint32_t> map_;
};

} // namespace movelle::swf
