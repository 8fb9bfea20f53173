// The actions of a shape (its InteractiveInfo containers): what a mouse click and a mouse over
// do, each read like a text link's action (text_links.h), without a character range.
#pragma once

#include "pptfile/text_links.h"

#include <optional>

namespace movelle::pptfile {

class TShape;

// Actions as stored.
namespace interactive_action {
enum : uint8_t { None = 0, Macro = 1, RunProgram = 2, Jump = 3, Hyperlink = 4, OleAction = 5, Media = 6,
                 CustomShow = 7 };
}

struct TShapeInteractions {
  std::optional<TTextLink> Click; // instance 0
  std::optional<TTextLink> Over;  // instance 1
};

// The interactions stored in a shape's client data; none when the file is no longer open.
// Throws ReadError when a record is damaged.
TShapeInteractions ReadShapeInteractions(const TShape& shape);

} // namespace movelle::pptfile
