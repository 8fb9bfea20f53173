// The header and footer items of a slide: the date, footer and slide-number placeholders of the
// master the slide uses, copied onto the slide when the slide's header and footer settings show
// them, so that they are converted with the slide's own shapes.
#pragma once

#include <vector>

namespace movelle::platform::automation {
class Master;
class Shape;
class Slide;
} // namespace movelle::platform::automation

namespace movelle::engine {

class TEngineLog;

// Pastes the items the slide shows from `master` onto `slide`; the pasted copies in the
// master's order. An item that cannot be pasted is logged and left out.
std::vector<platform::automation::Shape*> PasteHeaderFooterItems(platform::automation::Slide& slide,
                                                                 platform::automation::Master& master,
                                                                 const TEngineLog& log);

} // namespace movelle::engine
