// Entrances that slide, stretch or zoom the object: appear, fly, flash once, stretch, zoom,
// credits, rise up, ascend, descend, stretchy, faded zoom, glide, expand and fold.
#include "effects/effect_math.h"
#include "effects/entrance_poses.h"

#include <algorithm>

namespace movelle::effects {
namespace {

struct MoveTerms {
  double k, n, sx, sy, x0, y0, w, h, sw, sh;
  explicit MoveTerms(const PoseInput& in)
      : k(in.Step.K), n(in.Step.N), sx(in.Effect.ScaleX), sy(in.Effect.ScaleY), x0(in.Effect.X), y0(in.Effect.Y),
        w(in.Effect.Width), h(in.Effect.Height), sw(in.Effect.SlideWidth), sh(in.Effect.SlideHeight) {}
  double t() const { return Ratio(k, n); }   // k / N
  double rest() const { return 1.0 - t(); } // (N − k) / N
};

Pose flyPose(const PoseInput& in, const MoveTerms& m) {
  Pose p = Pose::Base(in.Effect);
  const int code = in.Effect.Direction;
  const bool fromRight = code == 1 || code == 6 || code == 8, fromLeft = code == 3 || code == 5 || code == 7;
  const bool fromBottom = code == 2 || code == 7 || code == 8, fromTop = code == 4 || code == 5 || code == 6;
  if (fromRight) p.X = RoundEven(m.sw - (m.sw - m.x0) * m.t());
  if (fromLeft) p.X = RoundEven(m.t() * (m.x0 + m.w) - m.w);
  if (fromBottom) p.Y = RoundEven(m.sh - (m.sh - m.y0) * m.t());
  if (fromTop) p.Y = RoundEven(m.t() * (m.y0 + m.h) - m.h);
  return p;
}

Pose stretchPose(const PoseInput& in, const MoveTerms& m) {
  Pose p = Pose::Base(in.Effect);
  switch (in.Effect.Direction) {
  case 1: // across, from the centre line
    p.ScaleX = m.sx * m.t();
    p.X = int32_t(m.x0) + RoundEven(m.w / 2 - m.t() * m.w / 2);
    break;
  case 2: // from the bottom
    p.ScaleY = m.sy * m.t();
    p.Y = int32_t(m.y0) + RoundEven(m.rest() * m.h);
    break;
  case 3: p.ScaleX = m.sx * m.t(); break; // from the left
  case 4: p.ScaleY = m.sy * m.t(); break; // from the top
  case 5: // from the right
    p.ScaleX = m.sx * m.t();
    p.X = int32_t(m.x0) + RoundEven(m.rest() * m.w);
    break;
  default: break;
  }
  return p;
}

Pose zoomPose(const PoseInput& in, const MoveTerms& m) {
  Pose p = Pose::Base(in.Effect);
  const int32_t x0 = in.Effect.X, y0 = in.Effect.Y;
  const double r = m.rest();
  switch (in.Effect.Direction) {
  case 1: // in, about the object's centre
    p.ScaleX = m.sx * m.t();
    p.ScaleY = m.sy * m.t();
    p.X = x0 + RoundEven(m.w / 2 - m.t() * m.w / 2);
    p.Y = y0 + RoundEven(m.h / 2 - m.t() * m.h / 2);
    break;
  case 2: // from the slide's centre
    p.ScaleX = m.sx * m.t();
    p.ScaleY = m.sy * m.t();
    p.X = x0 + RoundEven((m.sw / 2 - m.x0) * r);
    p.Y = y0 + RoundEven((m.sh / 2 - m.y0) * r);
    break;
  case 3: // in slightly
    p.ScaleX = m.sx - m.sx / 2 * r;
    p.ScaleY = m.sy - m.sy / 2 * r;
    p.X = x0 + RoundEven(m.w / 8 * r);
    p.Y = y0 + RoundEven(m.h / 8 * r);
    break;
  case 4: // out: from twice the size
  case 5: // from the bottom of the slide
    p.ScaleX = m.sx + r;
    p.ScaleY = m.sy + r;
    p.X = x0 - RoundEven(m.w / 2 * r);
    p.Y = in.Effect.Direction == 4 ? y0 - RoundEven(m.h / 4 * r) : y0 + RoundEven(m.sh * r);
    break;
  case 6: // out slightly
    p.ScaleX = m.sx + 0.2 * r;
    p.ScaleY = m.sy + 0.2 * r;
    p.X = x0 - RoundEven(m.w * 0.2 * r / 2);
    p.Y = y0 - RoundEven(m.sh * 0.2 * r / 2);
    break;
  default: break;
  }
  return p;
}

// Rise up overshoots in its last two frames: the move is spread over N − 2 frames.
Pose riseUpPose(const PoseInput& in, const MoveTerms& m) {
  Pose p = Pose::Base(in.Effect);
  p.AlphaAdd = AdditiveFadeIn(in.Step.K, in.Step.N);
  if (!in.Step.Last()) {
    const double d = m.sh - m.y0;
    p.Y = in.Effect.Y + RoundEven(d - m.k * d / std::max(1.0, m.n - 2));
  }
  return p;
}

} // namespace

std::optional<Pose> MovingEntrancePose(int effectType, const PoseInput& in) {
  const MoveTerms m(in);
  const int32_t x0 = in.Effect.X, y0 = in.Effect.Y;
  Pose p = Pose::Base(in.Effect);
  switch (effectType) {
  case 1: return p; // appear
  case 2:
  case 7: return flyPose(in, m);
  case 11: // flash once: shown for the window, gone after it
    p.RemoveAfter = in.Step.Last();
    return p;
  case 17: return stretchPose(in, m);
  case 23: return zoomPose(in, m);
  case 28: // credits: rises across the slide, then stands at its place
    if (!in.Step.Last()) p.Y = RoundEven(m.sh - m.k * (m.sh + m.h) / m.n);
    return p;
  case 34: return riseUpPose(in, m);
  case 39: // ascend
  case 42: // descend
    p.AlphaAdd = AdditiveFadeIn(in.Step.K, in.Step.N);
    p.Y = y0 + (effectType == 39 ? RoundEven(40 - 40 * m.t()) : RoundEven(40 * m.t() - 40));
    return p;
  case 45: // stretchy
    p.AlphaAdd = AdditiveFadeIn(in.Step.K, in.Step.N);
    p.ScaleX = m.sx + 0.25 - 0.25 * m.t();
    p.X = x0 + RoundEven(m.t() * m.w / 8 - m.w / 8);
    return p;
  case 48: // faded zoom
    p.AlphaAdd = AdditiveFadeIn(in.Step.K, in.Step.N);
    p.ScaleX = m.sx * m.t();
    p.ScaleY = m.sy * m.t();
    p.X = x0 + RoundEven(m.w / 2 - m.t() * m.w / 2);
    p.Y = y0 + RoundEven(m.h / 2 - m.t() * m.h / 2);
    return p;
  case 49: // glide
    p.AlphaAdd = AdditiveFadeIn(in.Step.K, in.Step.N);
    p.ScaleX = m.sx * m.t();
    p.X = x0 + RoundEven(m.w / 8 * m.rest());
    return p;
  case 50: // expand
    p.AlphaAdd = AdditiveFadeIn(in.Step.K, in.Step.N);
    p.ScaleX = m.sx - 0.25 + 0.25 * m.t();
    p.X = x0 + RoundEven(m.w / 8 - m.t() * m.w / 8);
    return p;
  case 53: // fold
    p.AlphaAdd = AdditiveFadeIn(in.Step.K, in.Step.N);
    p.ScaleX = m.sx + 1 - m.t();
    p.ScaleY = m.sy * m.t();
    p.X = x0 + RoundEven(m.t() * m.w / 2 - m.w / 2);
    p.Y = y0 + RoundEven(m.sh - m.t() * m.sh);
    return p;
  default: return std::nullopt;
  }
}

} // namespace movelle::effects
