// The header and footer items of a slide: the date, footer and slide-number placeholders of the
// master the slide uses, copied onto the slide when the slide's header and footer settings show
// them, so that they are converted with the slide's own shapes.
#pragma once

#include <string>
#include <vector>

namespace movelle::platform::automation {
struct HeadersFootersInfo;
class Master;
class Shape;
class Slide;
} // namespace movelle::platform::automation

namespace movelle::engine {

class TEngineLog;

// Whether a placeholder of `placeholderType` is a header or footer item the settings show.
bool ShowsHeaderFooterItem(int placeholderType, const platform::automation::HeadersFootersInfo& shown);

// Whether a pasted item with `text` stays: a footer or date that reads "?" or nothing is
// deleted again (it would show nothing, or the master's prompt).
bool KeepsPastedItem(int placeholderType, const std::u16string& text);

// Pastes the items the slide shows from `master` onto `slide`; the pasted copies in the
// master's order. An item that cannot be pasted is logged and left out.
std::vector<platform::automation::Shape*> PasteHeaderFooterItems(platform::automation::Slide& slide,
                                                                 platform::automation::Master& master,
                                                                 const TEngineLog& log);

} // namespace movelle::engine
