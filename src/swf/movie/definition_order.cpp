#include "swf/movie/definition_order.h"

#include "swf/format/character_id_renumbering.h"
#include "swf/format/tag_codec.h"

#include <algorithm>
#include <unordered_map>

namespace movelle::swf {

namespace {

struct ObjectIds {
  std::vector<uint16_t> defines;
  std::vector<uint16_t> refers;
  bool onlyDefinitions = true;
};

ObjectIds idsOf(std::vector<TSWFTag>& tags) {
  ObjectIds ids;
  for (TSWFTag& tag : tags) {
    if (!IsDefinitionTag(TagCodeOf(tag))) ids.onlyDefinitions = false;
    VisitCharacterIds(tag, [&](uint16_t& id, CharacterIdRole role) {
      (role == CharacterIdRole::Definition ? ids.defines : ids.refers).push_back(id);
    });
  }
  if (tags.empty()) ids.onlyDefinitions = false;
  return ids;
}

} // namespace

std::vector<size_t> DefinitionsBeforeUse(std::vector<std::vector<TSWFTag>>& objectTags) {
  const size_t count = objectTags.size();
  std::vector<ObjectIds> ids;
  ids.reserve(count);
  std::unordered_map<uint16_t, size_t> definedBy;
  for (size_t i = 0; i < count; ++i) {
    ids.push_back(idsOf(objectTags[i]));
    for (uint16_t id : ids.back().defines) definedBy.emplace(id, i);
  }

  enum class Mark : uint8_t { None, Visiting, Written };
  std::vector<Mark> marks(count, Mark::None);
  std::vector<size_t> order;
  order.reserve(count);
  // Depth-first with an explicit stack: long chains of nested sprites must not exhaust the
  // call stack. A definition that refers back to one being visited (a cycle) keeps its place.
  for (size_t start = 0; start < count; ++start) {
    if (marks[start] != Mark::None) continue;
    std::vector<std::pair<size_t, size_t>> stack{{start, 0}}; // object, next reference to look at
    marks[start] = Mark::Visiting;
    while (!stack.empty()) {
      auto& [object, next] = stack.back();
      if (next < ids[object].refers.size()) {
        const uint16_t id = ids[object].refers[next++];
        const auto found = definedBy.find(id);
        if (found == definedBy.end()) continue;
        const size_t definition = found->second;
        // Everything before `start` is written already, so an unmarked definition comes later.
        if (marks[definition] != Mark::None || !ids[definition].onlyDefinitions) continue;
        marks[definition] = Mark::Visiting;
        stack.emplace_back(definition, 0);
        continue;
      }
      marks[object] = Mark::Written;
      order.push_back(object);
      stack.pop_back();
    }
  }
  return order;
}

} // namespace movelle::swf
