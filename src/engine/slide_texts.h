// The texts the slide index takes from a slide: its title and its tags (zqNote, zqTitle,
// zqAdvance), cleaned the way the player shows them.
#pragma once

#include <string>

namespace movelle::platform::automation {
class Presentation;
class Slide;
} // namespace movelle::platform::automation

namespace movelle::engine {

// The title placeholder's text, or "Slide N" when there is none or it is blank.
std::u16string SlideTitle(platform::automation::Slide& slide, int slideNumber);

// A tag value as the player wants it: vertical tabs become CR LF and "??" one space; for zqTitle
// vertical tabs are removed instead.
std::u16string CleanTagValue(std::u16string value, bool isTitle);

// Slide N's tag value, cleaned; "False" for zqAdvance and empty otherwise when there is no
// slide N. An empty zqNote falls back to the text of the notes page's second placeholder.
std::u16string SlideTag(platform::automation::Presentation& presentation, int slideNumber, const std::u16string& name);

} // namespace movelle::engine
