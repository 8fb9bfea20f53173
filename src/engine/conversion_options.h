// The converter's settings as the options store holds them (SlideFps, Delay, CtrlByUser,
// ByMouse, ConvertModel, EmbedFonts, MaxDecodedMB, MaxDecodedMegapixels). A missing value reads
// as 0 or false, which gives the defaults.
#pragma once

#include "engine/conversion_context.h"

#include <optional>

namespace movelle::platform {
class TOptionsStore;
}

namespace movelle::engine {

// SlideFps 0, 1, 2, 3 -> 12, 18, 24, 30 frames per second; nothing for any other value.
std::optional<int> FrameRateOfSlideFps(int slideFps);

// Applies the stored options to `settings`; a SlideFps outside 0..3 keeps its frame rate.
void ReadConvertOptions(const platform::TOptionsStore& store, TConversionSettings& settings);

} // namespace movelle::engine
