/*
 * Both tag objects write their stored tag unchanged and take their minimum version from it.
 */
#include "swf/movie/flash_definition.h"

#include "swf/movie/flash_movie.h"
#include "swf/format/tag_codec.h"
#include "swf/format/tag_ids.h"

namespace movelle::swf {

// Objects in twips, or not in a movie, use factor 1; the others use the movie's factor.
int TFlashVisualObject::UnitFactor() const { return InTwips || !Owner() ? 1 : Owner()->UnitFactor(); }

int TFlashTagObject::MinVersion() const { return TagMinVersion(Tag); }
void TFlashTagObject::Emit(std::vector<TSWFTag>& out, int) const { out.push_back(Tag); }

void TFlashDefinition::SetCharacterID(uint16_t id) {
  TFlashVisualObject::SetCharacterID(id);
  // Keeps the identifier inside the tag equal to the one the movie hands out.
  SetDefinedCharacterId(Tag, id);
}
int TFlashDefinition::MinVersion() const { return TagMinVersion(Tag); }
void TFlashDefinition::Emit(std::vector<TSWFTag>& out, int) const { out.push_back(Tag); }

} // namespace movelle::swf
