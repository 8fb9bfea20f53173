// Dissolve and random bars: cells or one-pixel bars uncovered in a scattered order. Dissolve's
// order comes from a generator seeded with the effect's identity, never from the clock, so
// that converting a presentation twice gives the same movie.
#include "effects/effect_math.h"
#include "effects/entrance_masks.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

namespace movelle::effects {
namespace {

// Cells or bars beyond these counts are widened: the mask of a huge box stays a bounded
// number of outlines (and random bars' ordering stays quick).
constexpr int32_t kMaxDissolveRows = 216;
constexpr int32_t kMaxBars = 1024;

uint32_t seedOf(const TEffectIdentity& id) {
  std::seed_seq seq{uint32_t(id.Slide), uint32_t(id.Shape), uint32_t(id.Effect)};
  uint32_t seed = 0;
  seq.generate(&seed, &seed + 1);
  return seed;
}

// Runs of shown cells along each row of a grid, as rectangles.
void addRuns(MaskFigures& mask, const std::vector<bool>& shown, int32_t columns, int32_t rows, int32_t cellW,
             int32_t cellH, int32_t w, int32_t h) {
  for (int32_t row = 0; row < rows; ++row)
    for (int32_t col = 0; col < columns;) {
      if (!shown[size_t(row) * columns + col]) {
        ++col;
        continue;
      }
      int32_t end = col;
      while (end < columns && shown[size_t(row) * columns + end]) ++end;
      const int32_t x = col * cellW, y = row * cellH;
      mask.Add(MaskRect{x, y, std::min(w, end * cellW) - x, std::min(h, y + cellH) - y});
      col = end;
    }
}

} // namespace

MaskFigures DissolveMask(const TAnEffect& e, const EffectStep& step) {
  MaskFigures mask;
  if (e.Width < 1 || e.Height < 1) return mask;
  if (step.Last()) return MaskFigures::WholeBox();
  const int32_t cellW = std::max(1, RoundEven(e.Width / 72.0));
  const int32_t cellH = std::max({1, RoundEven(e.Width / 54.0), (e.Height + kMaxDissolveRows - 1) / kMaxDissolveRows});
  const int32_t columns = (e.Width + cellW - 1) / cellW, rows = (e.Height + cellH - 1) / cellH;
  const int64_t count = int64_t(columns) * rows;
  std::vector<int32_t> order(size_t(count), 0);
  std::iota(order.begin(), order.end(), 0);
  std::mt19937 random(seedOf(e.Identity));
  for (int64_t swap = 0; swap <= count; ++swap) std::swap(order[random() % count], order[random() % count]);
  const int64_t perFrame = RoundEven(double(count) / step.N);
  const int64_t drawn = std::min<int64_t>(count, int64_t(step.K) * perFrame);
  std::vector<bool> shown(size_t(count), false);
  for (int64_t i = 0; i < drawn; ++i) shown[size_t(order[size_t(i)])] = true;
  addRuns(mask, shown, columns, rows, cellW, cellH, e.Width, e.Height);
  return mask;
}

MaskFigures RandomBarsMask(const TAnEffect& e, const EffectStep& step) {
  MaskFigures mask;
  const int code = e.Direction;
  if ((code != 1 && code != 2) || e.Width < 1 || e.Height < 1) return mask;
  if (step.Last()) return MaskFigures::WholeBox();
  const int32_t length = code == 1 ? e.Height : e.Width;
  const int32_t thickness = (length + kMaxBars - 1) / kMaxBars;
  const int32_t bars = (length + thickness - 1) / thickness;
  // A fixed order: 11 passes, each swapping entry i with every even entry j from i on.
  std::vector<int32_t> order(size_t(bars), 0);
  std::iota(order.begin(), order.end(), 0);
  for (int pass = 0; pass < 11; ++pass)
    for (int32_t i = 0; i < bars; ++i)
      for (int32_t j = i + (i % 2); j < bars; j += 2) std::swap(order[size_t(i)], order[size_t(j)]);
  const int64_t count = std::min<int64_t>(bars, int64_t((bars - 1) / step.N) * step.K + 1);
  std::vector<bool> shown(size_t(bars), false);
  for (int64_t i = 0; i < count; ++i) shown[size_t(order[size_t(i)])] = true;
  const int32_t across = code == 1 ? e.Width : e.Height;
  // Neighbouring bars are joined: runs along the bars' order, one row of cells.
  addRuns(mask, shown, bars, 1, thickness, across, length, across);
  if (code == 1) // bars lie across the box: turn the runs upright
    for (auto& figure : mask.Figures) {
      auto& r = std::get<MaskRect>(figure);
      r = MaskRect{r.Y, r.X, r.H, r.W};
    }
  return mask;
}

} // namespace movelle::effects
