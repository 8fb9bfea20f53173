// XML read from files (project files, the slide index) is checked before a document tree is
// built from it. The parser expands entity references in place and limits each entity on its
// own, so a small file that uses one entity a hundred thousand times would still expand to
// gigabytes; the total is counted from the declarations and the references before parsing.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <string>

namespace movelle::platform {

struct XmlInputLimits {
  uint64_t maxEntityExpansion = uint64_t{1} << 20; // characters all entity references add together
  int maxDepth = 256;                              // elements inside elements
};

// Why the document must not be parsed, or nothing. Syntax errors are left to the parser, which
// reports them with their place.
std::optional<std::string> xmlInputProblem(const QByteArray& xml, const XmlInputLimits& limits = {});

} // namespace movelle::platform
