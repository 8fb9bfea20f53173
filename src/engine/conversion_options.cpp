/*
 * Copies the options store's values onto the converter's settings, one key at a time. The frame
 * rate goes through a four-entry code table, so an unknown code keeps the setting's current rate.
 */
#include "engine/conversion_options.h"

#include "engine/text_fonts.h"
#include "platform/options_store.h"

namespace movelle::engine {

std::optional<int> FrameRateOfSlideFps(int slideFps) {
  switch (slideFps) {
  case 0: return 12;
  case 1: return 18;
  case 2: return 24;
  case 3: return 30;
  default: return std::nullopt;
  }
}

void ReadConvertOptions(const platform::TOptionsStore& store, TConversionSettings& settings) {
  if (const auto rate = FrameRateOfSlideFps(store.readInt("SlideFps"))) settings.FrameRate = *rate;
  settings.DelayBetweenSlides = store.readBool("Delay");
  settings.AdvanceByUser = store.readBool("CtrlByUser");
  settings.TriggerByMouse = store.readBool("ByMouse");
  // ConvertModel 0 means advanced mode, and so does a missing value, since it reads as 0; any
  // other value turns advanced mode off.
  settings.AdvancedMode = store.readInt("ConvertModel") == 0;
  settings.EmbedFonts = TextFontOptionsFrom(store, false).EmbedFonts;
  settings.DecodeLimits = pptfile::DecodeLimitsInMebiUnits(store.readInt("MaxDecodedMB"), store.readInt("MaxDecodedMegapixels"));
}

} // namespace movelle::engine
