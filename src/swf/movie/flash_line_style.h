// Dash patterns of shape outlines. SWF lines have no dashes, so a dashed outline is rebuilt as
// drawn pieces separated by moves when the shape is written.
#pragma once

#include "swf/format/shape_records.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace movelle::swf {

// Dash lengths in pixels (× 20 twips when used), drawn and skipped in turn.
class TFlashLineStyle {
public:
  std::vector<uint8_t> Items;
  int Count() const { return static_cast<int>(Items.size()); }
  // Pads with zeros or truncates.
  void SetCount(int count) { Items.resize(count < 0 ? 0 : static_cast<size_t>(count)); }
  void SetItem(int index, uint8_t length) {
    if (index >= 0 && index < Count()) Items[index] = length;
  }
};

// The records with their outline cut into dashes. When the path ends back at its sub-path start
// and `hasFills`, the fill is drawn first by the records without their line style. A pattern with
// no non-zero length leaves the records as they are.
std::vector<TSWFShapeRecord> DashedRecords(const std::vector<TSWFShapeRecord>& records,
                                           const TFlashLineStyle& pattern, bool hasFills);

} // namespace movelle::swf
