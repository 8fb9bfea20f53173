// The shape listing of `movelle info --shapes`: each shape of a slide with its id, kind and
// shape type, placeholder type, place on the slide in points, fill and picture, children of
// groups indented under their group.
#pragma once

#include <QJsonArray>

#include <ostream>
#include <string>

namespace movelle::pptfile {
class TShapes;
class TPresentation;
}

namespace movelle::cli {

// Lines of text, each starting with Indent (groups add two spaces per level).
void printShapes(std::ostream& out, const pptfile::TPresentation& presentation, const pptfile::TShapes& shapes,
                 const std::string& indent);
// One object per shape; a group's children are in its "children" array.
QJsonArray shapesToJson(const pptfile::TPresentation& presentation, const pptfile::TShapes& shapes);

} // namespace movelle::cli
