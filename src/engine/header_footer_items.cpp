/*
 * Walks the master's shapes in order and pastes each placeholder that the slide's header and
 * footer settings show onto the slide. It keeps only the copies that KeepsHeaderFooterItem accepts
 * for their type and text.
 */
#include "engine/header_footer_items.h"

#include "engine/engine_log.h"
#include "automation/automation_headers_footers.h"
#include "automation/automation_slide.h"

#include <exception>

namespace movelle::engine {

namespace automation = platform::automation;

std::vector<automation::Shape*> PasteHeaderFooterItems(automation::Slide& slide, automation::Master& master,
                                                       const TEngineLog& log) {
  std::vector<automation::Shape*> pasted;
  const automation::HeadersFootersInfo shown = slide.HeadersFooters();
  automation::Shapes& shapes = master.Shapes();
  // The automation collection is 1-based, and Count is read again on each pass.
  for (int n = 1; n <= shapes.Count(); ++n) {
    automation::Shape& shape = shapes.Item(n);
    // Any error from reading, pasting or reading the text costs only that one master shape, which
    // is logged with its index.
    try {
      if (!shape.IsPlaceholder()) continue;
      const int type = shape.PlaceholderType();
      if (!automation::ShowsHeaderFooterItem(type, shown)) continue;
      automation::Shape& copy = slide.PasteHeaderFooterItem(shape);
      // A copy without a text frame is judged with empty text.
      const std::u16string text = copy.HasTextFrame() ? copy.TextFrame().TextRange()->Text() : std::u16string();
      if (automation::KeepsHeaderFooterItem(type, text)) pasted.push_back(&copy);
    } catch (const std::exception& e) {
      log.Error("MakeSwf.HeaderFooter", "Master shape " + std::to_string(n) + ": " + e.what());
    }
  }
  return pasted;
}

} // namespace movelle::engine
