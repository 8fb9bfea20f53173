/*
 * Builds the mask of one frame of each masked entrance from step K of N and the object's box.
 * Figures are in the object's own coordinates, 0..w by 0..h. EntranceMask picks the builder by
 * effect type and clamps the box. It marks the mask whole on the last step. Peek and ease in also
 * move the placement. A direction code a builder does not know gives no figures.
 */
#include "effects/entrance_masks.h"

#include "effects/effect_math.h"

#include <algorithm>
#include <cmath>

namespace movelle::effects {
namespace {

struct MaskTerms {
  int32_t k, n, w, h;
  // The progress is K / N, or 1 when N is 0.
  double t() const { return Ratio(k, n); }
  MaskRect box() const { return {0, 0, w, h}; }
};

MaskFigures blinds(const MaskTerms& m, int code) {
  MaskFigures mask;
  if (code != 1 && code != 2) return mask;
  // Code 1 stacks six bands down the height; code 2 sets them side by side across the width.
  const int32_t length = code == 1 ? m.h : m.w, across = code == 1 ? m.w : m.h;
  const double band = length / 6.0;
  // Example, h = 100: band = 16.67, and at t = 0.5 shown = 8. Band 0's figure then runs from 8 to
  // 17.
  const double shown = RoundEven(m.t() * band);
  mask.Add(m.box());
  for (int i = 0; i < 6; ++i) {
    // Both ends come from rounded band boundaries, so neighbouring bands meet without gaps.
    const int32_t from = RoundEven(i * band + shown), to = RoundEven((i + 1) * band);
    if (code == 1) mask.Add(MaskRect{0, from, across, to - from});
    else mask.Add(MaskRect{from, 0, to - from, across});
  }
  return mask;
}

MaskFigures box(const MaskTerms& m, int code) {
  MaskFigures mask;
  if (code == 1) {
    // Code 1 pairs the box with a centred inner rectangle that shrinks from full size to nothing;
    // code 2 grows a centred rectangle from nothing.
    const int32_t iw = m.w - RoundEven(m.t() * m.w), ih = m.h - RoundEven(m.t() * m.h);
    mask.Add(m.box()).Add(MaskRect{(m.w - iw) / 2, (m.h - ih) / 2, iw, ih});
  } else if (code == 2) {
    const int32_t iw = RoundEven(m.t() * m.w), ih = RoundEven(m.t() * m.h);
    mask.Add(MaskRect{(m.w - iw) / 2, (m.h - ih) / 2, iw, ih});
  }
  return mask;
}

// Cells in staggered rows (code 1, opened from their left side) or staggered columns (code 2,
// opened from their top side).
MaskFigures checkerboard(const MaskTerms& m, int code) {
  MaskFigures mask;
  if (code != 1 && code != 2) return mask;
  const bool rows = code == 1;
  const int32_t length = rows ? m.w : m.h, across = rows ? m.h : m.w; // along the opening, across it
  // The cell size is the ceiling of length / 7 for rows or length / 6 for columns, and at least 1.
  // For w = 200, cell = 29.
  const int32_t cell = std::max(1, (length + (rows ? 6 : 5)) / (rows ? 7 : 6));
  const int32_t lines = rows ? 10 : 14;
  // The line thickness is the ceiling of across / lines, so the lines cover the whole box. For h =
  // 100 and 10 lines, it is 10.
  const int32_t lineSize = std::max(1, (across + lines - 1) / lines);
  const int32_t open = RoundEven(m.t() * cell);
  for (int32_t line = 0; line * lineSize < across; ++line) {
    // Odd lines shift by half a cell. Starting one cell earlier also draws the cut-off cell at the
    // start, clipped at 0 below.
    const int32_t shift = line % 2 ? cell / 2 : 0;
    // The last line may be thinner than the others.
    const int32_t thick = std::min(lineSize, across - line * lineSize);
    for (int32_t start = shift - (shift ? cell : 0); start < length; start += cell) {
      const int32_t a = std::max(0, start), b = std::min(length, start + open);
      // Empty pieces, such as those at t = 0, are skipped.
      if (b <= a) continue;
      if (rows) mask.Add(MaskRect{a, line * lineSize, b - a, thick});
      else mask.Add(MaskRect{line * lineSize, a, thick, b - a});
    }
  }
  return mask;
}

// Circle (ellipse outline) and diamond: a centred figure of the full size `fw` × `fh` that
// shrinks out of a full-size rectangle (code 1) or grows on its own (code 2).
template <class Figure> MaskFigures centredFigure(const MaskTerms& m, int code, double fw, double fh) {
  MaskFigures mask;
  // The offset is half the leftover space, rounded, and is negative when the figure is larger than
  // the box.
  auto centred = [&](int32_t w, int32_t h) { return Figure{RoundEven((m.w - w) / 2.0), RoundEven((m.h - h) / 2.0), w, h}; };
  if (code == 1) {
    const int32_t fullW = RoundEven(fw), fullH = RoundEven(fh);
    // Code 1 uses an outer rectangle of the figure's full size, which can reach beyond the box,
    // and a centred figure that shrinks from full size.
    mask.Add(MaskRect{RoundEven((m.w - fullW) / 2.0), RoundEven((m.h - fullH) / 2.0), fullW, fullH});
    mask.Add(centred(RoundEven(fw - m.t() * fw), RoundEven(fh - m.t() * fh)));
  } else if (code == 2) {
    mask.Add(centred(RoundEven(m.t() * fw), RoundEven(m.t() * fh)));
  }
  return mask;
}

MaskFigures plus(const MaskTerms& m, int code) {
  MaskFigures mask;
  auto corners = [&](int32_t cw, int32_t ch) {
    mask.Add(MaskRect{0, 0, cw, ch}).Add(MaskRect{m.w - cw, 0, cw, ch});
    mask.Add(MaskRect{0, m.h - ch, cw, ch}).Add(MaskRect{m.w - cw, m.h - ch, cw, ch});
  };
  const double t = m.t(), r = 1 - t;
  // Code 1 grows four corner rectangles up to half the box each; code 2 adds the box and four
  // corners that shrink to nothing.
  if (code == 1) corners(RoundEven(t * m.w / 2), RoundEven(t * m.h / 2));
  else if (code == 2) {
    mask.Add(m.box());
    corners(RoundEven(r * m.w / 2), RoundEven(r * m.h / 2));
  }
  return mask;
}

MaskFigures split(const MaskTerms& m, int code) {
  MaskFigures mask;
  const double r = 1 - m.t();
  switch (code) {
  case 1: { // top and bottom strips closing in
    const int32_t s = RoundEven(m.t() * m.h / 2);
    mask.Add(MaskRect{0, 0, m.w, s}).Add(MaskRect{0, m.h - s, m.w, s});
    break;
  }
  case 2: {
    const int32_t s = RoundEven(m.t() * m.w / 2);
    mask.Add(MaskRect{0, 0, s, m.h}).Add(MaskRect{m.w - s, 0, s, m.h});
    break;
  }
  case 3: { // a centred band opening out
    // Here s runs from h/2 down to 0, so the band grows from nothing to the full height.
    const int32_t s = RoundEven(r * m.h / 2);
    mask.Add(MaskRect{0, s, m.w, m.h - 2 * s});
    break;
  }
  case 4: {
    const int32_t s = RoundEven(r * m.w / 2);
    mask.Add(MaskRect{s, 0, m.w - 2 * s, m.h});
    break;
  }
  default: break;
  }
  return mask;
}

// Twelve strips whose open parts lag one strip height behind each other, so that the edge runs
// diagonally.
MaskFigures strips(const MaskTerms& m, int code) {
  MaskFigures mask;
  if (code < 1 || code > 4) return mask;
  // d is more than h / 12, so twelve strips cover the height. For h = 100, d = 9; for h = 96, d =
  // 9 and strip 11 starts past the box and is skipped.
  const int32_t d = (m.h + 12 - m.h % 12) / 12;
  // The front travels w + h, so lower strips, each delayed by i·d, still open. Example, w = 200, h
  // = 100, t = 0.5: front = 150, and strip i opens 150 − 9i.
  const double front = m.t() * (double(m.w) + m.h);
  // Codes 1 and 2 open from the right; codes 1 and 4 start with the top strip.
  const bool fromRight = code == 1 || code == 2, firstAtTop = code == 1 || code == 4;
  for (int i = 0; i < 12; ++i) {
    const int32_t open = std::clamp(RoundEven(front - double(i) * d), 0, m.w);
    int32_t y = firstAtTop ? i * d : m.h - (i + 1) * d;
    int32_t bottom = std::min(m.h, y + d);
    y = std::max(0, y);
    if (bottom <= y || open <= 0) continue;
    mask.Add(MaskRect{fromRight ? m.w - open : 0, y, open, bottom - y});
  }
  return mask;
}

MaskFigures wheel(const MaskTerms& m, int spokes) {
  MaskFigures mask;
  if (spokes != 1 && spokes != 2 && spokes != 3 && spokes != 4 && spokes != 8) return mask;
  // The radius is half the diagonal, so the pies reach the box corners. For 200 × 100, hypot(100,
  // 50) = 111.8, rounded to 112.
  const int32_t radius = RoundEven(std::hypot(m.w / 2.0, m.h / 2.0));
  for (int j = 0; j < spokes; ++j)
    mask.Add(MaskPie{RoundEven(m.w / 2.0), RoundEven(m.h / 2.0), radius, -90.0 + j * 360.0 / spokes,
                     360.0 / spokes * m.t()});
  return mask;
}

MaskFigures wedge(const MaskTerms& m) {
  // The pie is centred on 270° with a sweep of 2a. Its sweep is 0.01° short, so at t = 1 it is
  // 359.99°.
  const double a = 180 * m.t();
  const int32_t radius = RoundEven(std::hypot(m.w / 2.0, m.h / 2.0));
  MaskFigures mask;
  mask.Add(MaskPie{RoundEven(m.w / 2.0), RoundEven(m.h / 2.0), radius, 270 - a, std::max(0.0, 2 * a - 0.01)});
  return mask;
}

MaskFigures wipe(const MaskTerms& m, int code) {
  MaskFigures mask;
  // Code 1 rises from the bottom, 2 grows from the left, 3 grows from the top and 4 grows from the
  // right.
  const int32_t across = RoundEven(m.t() * m.w), down = RoundEven(m.t() * m.h);
  switch (code) {
  case 1: mask.Add(MaskRect{0, m.h - down, m.w, down}); break; // bottom part, rising
  case 2: mask.Add(MaskRect{0, 0, across, m.h}); break;        // left part
  case 3: mask.Add(MaskRect{0, 0, m.w, down}); break;          // top part
  case 4: mask.Add(MaskRect{m.w - across, 0, across, m.h}); break;
  default: break;
  }
  return mask;
}

// Peek: a strip that grows while the object slides in by the same amount.
MaskFrame peek(const TAnEffect& e, const MaskTerms& m, int code) {
  // Example, code 1 with h = 100, y = 220 and t = 0.5: the top 50 rows show, placed at Y = 270,
  // and reach Y = 220 at t = 1.
  MaskFrame frame{{}, Pose::Base(e)};
  const double t = m.t();
  const int32_t down = RoundEven(t * m.h), across = RoundEven(t * m.w);
  switch (code) {
  case 1:
    frame.Mask.Add(MaskRect{0, 0, m.w, down});
    frame.Place.Y = RoundEven(m.h + double(e.Y) - t * m.h);
    break;
  case 2:
    frame.Mask.Add(MaskRect{m.w - across, 0, across, m.h});
    frame.Place.X = RoundEven(t * m.w + e.X - m.w);
    break;
  case 3:
    frame.Mask.Add(MaskRect{0, m.h - down, m.w, down});
    frame.Place.Y = RoundEven(t * m.h + e.Y - m.h);
    break;
  case 4:
    frame.Mask.Add(MaskRect{0, 0, across, m.h});
    frame.Place.X = RoundEven(m.w + double(e.X) - t * m.w);
    break;
  default: break;
  }
  return frame;
}

} // namespace

std::optional<MaskFrame> EntranceMask(int effectType, const TAnEffect& e, const EffectStep& step) {
  // Boxes far larger than any slide are cut to a size whose sums stay in range.
  constexpr int32_t kMaxBox = 1000000;
  // Negative sizes become 0, and the cap of 1000000 keeps sums such as w + h within int32.
  const MaskTerms m{step.K, step.N, std::clamp(e.Width, 0, kMaxBox), std::clamp(e.Height, 0, kMaxBox)};
  const int code = e.Direction;
  MaskFrame frame{{}, Pose::Base(e)};
  switch (effectType) {
  case 3: frame.Mask = blinds(m, code); break;
  case 4: frame.Mask = box(m, code); break;
  case 5: frame.Mask = checkerboard(m, code); break;
  // An ellipse √2 times the box, or a diamond twice the box, passes exactly through the box
  // corners: (½)² · 2 · 2 = 1 and ½ + ½ = 1.
  case 6: frame.Mask = centredFigure<MaskEllipse>(m, code, e.Width * std::sqrt(2.0), e.Height * std::sqrt(2.0)); break;
  case 8: frame.Mask = centredFigure<MaskDiamond>(m, code, 2.0 * e.Width, 2.0 * e.Height); break;
  // Dissolve and random bars work from the effect and step themselves, not from the clamped terms.
  case 9: frame.Mask = DissolveMask(e, step); break;
  // Peek returns early, so its mask is never marked whole.
  case 12: return peek(e, m, code);
  case 13: frame.Mask = plus(m, code); break;
  case 14: frame.Mask = RandomBarsMask(e, step); break;
  case 16: frame.Mask = split(m, code); break;
  case 18: frame.Mask = strips(m, code); break;
  case 20: frame.Mask = wedge(m); break;
  case 21: frame.Mask = wheel(m, code); break;
  case 22: frame.Mask = wipe(m, code); break;
  case 29: // ease in: the right part, while the object eases 50 pixels to the right
    frame.Mask = wipe(m, 4);
    // The offset runs from x − 50 at t = 0 to x at t = 1.
    frame.Place.X = e.X - RoundEven((1 - m.t()) * 50);
    break;
  // No mask here lets the generator fall back to the generic fade.
  default: return std::nullopt;
  }
  // Every mask has opened over the whole box by the end (the strips' last one included).
  if (step.Last() && !frame.Mask.Figures.empty()) frame.Mask.Whole = true;
  return frame;
}

} // namespace movelle::effects
