// The text listing of `movelle info --runs`: per text shape its paragraphs (indent level,
// alignment, bullet or numbering) and their character runs (font, size, bold, italic,
// underline, colour), its hyperlink ranges and fields, so that a user can see what the text
// model understood.
#pragma once

#include <ostream>
#include <string>

namespace movelle::pptfile {
class TShapes;
}

namespace movelle::cli {

void printTextRuns(std::ostream& out, const pptfile::TShapes& shapes, const std::string& indent);

} // namespace movelle::cli
