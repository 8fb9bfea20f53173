// The indents and tab stops of a text frame or of a master text style, in points.
#pragma once

#include "pptfile/text_exceptions.h"

#include <cstddef>

#include <array>
#include <cstdint>
#include <vector>

namespace movelle::pptfile {

struct TRulerLevel {
  float FirstIndent = 0; // where the first line (and its bullet) starts
  float LeftMargin = 0;  // where the other lines start
  bool operator==(const TRulerLevel&) const = default;
};

struct TTabStop {
  float Position = 0;
  uint8_t Kind = 1; // stored type + 1: 1 left, 2 centre, 3 right, 4 decimal
  bool operator==(const TTabStop&) const = default;
};

struct TTextRuler {
  static constexpr size_t kLevelCount = 5;
  static constexpr float kDefaultTabSize = 72; // 576 master units

  std::array<TRulerLevel, kLevelCount> Levels{};
  std::vector<TTabStop> TabStops;
  float DefaultTabSize = kDefaultTabSize;

  // The ruler a TextRulerAtom describes (absent fields keep their defaults).
  static TTextRuler FromValues(const TRulerValues& values);
  // Adds stored tab stops (master units).
  void AddTabStops(const std::vector<TTabStopValue>& stops);
  bool operator==(const TTextRuler&) const = default;
};

} // namespace movelle::pptfile
