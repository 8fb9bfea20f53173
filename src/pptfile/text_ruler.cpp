#include "pptfile/text_ruler.h"

#include "pptfile/units.h"

namespace movelle::pptfile {

TTextRuler TTextRuler::FromValues(const TRulerValues& values) {
  TTextRuler ruler;
  if (values.Masks & ruler_mask::kDefaultTabSize) ruler.DefaultTabSize = MasterToPoints(values.DefaultTabSize);
  if (values.Masks & ruler_mask::kTabStops) ruler.AddTabStops(values.TabStops);
  for (size_t level = 0; level < kLevelCount; ++level) {
    // The stored left margin is where the lines after the first start, the indent where the
    // first line (and its bullet) starts.
    if (values.Masks & (ruler_mask::kLeftMargin0 << level)) ruler.Levels[level].LeftMargin = MasterToPoints(values.LeftMargin[level]);
    if (values.Masks & (ruler_mask::kIndent0 << level)) ruler.Levels[level].FirstIndent = MasterToPoints(values.Indent[level]);
  }
  return ruler;
}

void TTextRuler::AddTabStops(const std::vector<TTabStopValue>& stops) {
  for (const auto& stop : stops)
    TabStops.push_back({MasterToPoints(stop.Position), static_cast<uint8_t>((stop.Type & 0xFF) + 1)});
}

} // namespace movelle::pptfile
