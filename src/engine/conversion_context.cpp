/*
 * Reports the shape loops' item progress: a single presentation also moves a bar over the items,
 * otherwise the text names the slide being built.
 */
#include "engine/conversion_context.h"

namespace movelle::engine {

void TConversionContext::ItemProgress(const std::string& verb, int item, int count) const {
  const std::string items = "Item [" + std::to_string(item) + " / " + std::to_string(count) + "] ...";
  if (Settings.SinglePresentation) {
    Progress.ProgressText(true, verb + " " + items);
    Progress.ProgressRange(count, item);
  } else {
    Progress.ProgressText(true, verb + " Slide " + std::to_string(SlideIndex) + ": " + items);
  }
}

} // namespace movelle::engine
