#include "platform/xml_input_limits.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <map>

namespace movelle::platform {

namespace {

using EntityValues = std::map<QByteArray, QByteArray>;

bool endsEntityName(char c) {
  return c == ';' || c == '&' || c == '<' || c == '>' || c == '"' || c == '\'' || c == ' ' || c == '\t' ||
         c == '\r' || c == '\n';
}

// Calls visit(name) for every "&name;" in the text (character references excluded), in one pass.
template <typename Visit> void forEachEntityReference(const QByteArray& text, Visit visit) {
  const qsizetype size = text.size();
  qsizetype at = 0;
  while (at < size) {
    if (text[at] != '&') {
      ++at;
      continue;
    }
    qsizetype end = at + 1;
    while (end < size && !endsEntityName(text[end])) ++end;
    if (end < size && text[end] == ';' && end > at + 1 && text[at + 1] != '#') visit(text.mid(at + 1, end - at - 1));
    at = end;
  }
}

// What one reference to the entity expands to, in characters, saturating at `cap` (also for
// entities that refer to themselves or nest without end).
uint64_t expandedLength(const QByteArray& name, const EntityValues& values, std::map<QByteArray, uint64_t>& known,
                        uint64_t cap, int depth = 0) {
  if (const auto found = known.find(name); found != known.end()) return found->second;
  const auto value = values.find(name);
  if (value == values.end()) return 0; // predefined (&amp;) or undeclared: the parser decides
  if (depth > 32) return cap;
  uint64_t length = uint64_t(value->second.size());
  forEachEntityReference(value->second, [&](const QByteArray& inner) {
    length = std::min(cap, length + expandedLength(inner, values, known, cap, depth + 1));
  });
  known[name] = length;
  return length;
}

// The entities of the internal document type declaration, read before the first element.
EntityValues declaredEntities(const QByteArray& xml) {
  EntityValues values;
  QXmlStreamReader reader(xml);
  while (!reader.atEnd()) {
    const auto token = reader.readNext();
    if (token == QXmlStreamReader::StartElement) break;
    if (token != QXmlStreamReader::DTD) continue;
    for (const auto& entity : reader.entityDeclarations())
      if (entity.systemId().isEmpty()) values[entity.name().toUtf8()] = entity.value().toUtf8();
  }
  return values;
}

bool nestsDeeperThan(const QByteArray& xml, int maxDepth) {
  QXmlStreamReader reader(xml);
  int depth = 0;
  while (!reader.atEnd()) {
    const auto token = reader.readNext();
    if (token == QXmlStreamReader::StartElement && ++depth > maxDepth) return true;
    if (token == QXmlStreamReader::EndElement) --depth;
  }
  return false;
}

} // namespace

std::optional<std::string> xmlInputProblem(const QByteArray& xml, const XmlInputLimits& limits) {
  // Only a document type declaration can declare entities; without one nothing expands.
  if (xml.contains("<!ENTITY")) {
    const EntityValues values = declaredEntities(xml);
    std::map<QByteArray, uint64_t> known;
    const uint64_t cap = limits.maxEntityExpansion + 1;
    uint64_t total = 0;
    // References inside the declarations are counted too: a little more than the parser expands.
    forEachEntityReference(xml, [&](const QByteArray& name) {
      total = std::min(cap, total + expandedLength(name, values, known, cap));
    });
    if (total > limits.maxEntityExpansion)
      return "its entity references expand to more than " + std::to_string(limits.maxEntityExpansion) +
             " characters together";
  }
  // The expansion is bounded now, so the whole document can be walked.
  if (nestsDeeperThan(xml, limits.maxDepth))
    return "elements nested more than " + std::to_string(limits.maxDepth) + " deep";
  return std::nullopt;
}

} // namespace movelle::platform
