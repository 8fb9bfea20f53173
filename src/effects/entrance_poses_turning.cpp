// Entrances that turn, skew, squash or swing the object: swivel, boomerang, bounce, float, grow
// and turn, light speed, pinwheel, thin line, sling, spinner and zip.
#include "effects/effect_math.h"
#include "effects/entrance_poses.h"
#include "effects/turning_poses.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace movelle::effects {
namespace {

constexpr double kPi = std::numbers::pi;

// These are doubles, so quotients such as k / n divide in floating point: K = 3 and N = 4 give
// 0.75, not 0.
struct TurnTerms {
  double k, n, sx, sy, x0, y0, w, h, sw, sh;
  explicit TurnTerms(const PoseInput& in)
      : k(in.Step.K), n(in.Step.N), sx(in.Effect.ScaleX), sy(in.Effect.ScaleY), x0(in.Effect.X), y0(in.Effect.Y),
        w(in.Effect.Width), h(in.Effect.Height), sw(in.Effect.SlideWidth), sh(in.Effect.SlideHeight) {}
};

// Grow and turn and spinner: the scaled box turned by the angle whose phase is l keeps its
// centre on the object's centre.
void keepCentred(Pose& p, const TurnTerms& m, double l) {
  // d is half the diagonal of the box scaled by k/n, and phi is that diagonal's angle; the
  // translation sits d away from the object's centre, at the angle l − phi.
  const double d = std::hypot(m.k * m.w / (2 * m.n), m.k * m.h / (2 * m.n));
  const double phi = std::atan2(m.h, m.w);
  // At k = n and l = π/2, the two terms come to w/2 and h/2, so the pose ends exactly on (x0, y0).
  p.X = RoundEven(m.w / 2 + m.x0 - d * std::sin(l - phi));
  p.Y = RoundEven(m.y0 + m.h / 2 - d * std::cos(l - phi));
}

// Over max(1, N/2) frames the box narrows from full width toward 1/16, untwists from 60 degrees
// and fades from −255 toward −1; the second half widens it and settles on (x0, y0). For N = 10, K
// = 3: q = 2, ScaleX = sx·35/80, Rotation = 24, AlphaAdd = −103.
Pose boomerangPose(const PoseInput& in, const TurnTerms& m) {
  Pose p = Pose::Base(in.Effect);
  const double half = std::max(1, in.Step.N / 2);
  if (m.k < half) {
    const double q = half - m.k;
    const double width = m.w * (half + 15 * q) / (16 * half);
    const double radius = std::hypot(width, m.h) / 2;
    const double theta = q * kPi / (3 * half) - std::atan2(m.h, width);
    p.ScaleX = m.sx * (half + 15 * q) / (16 * half);
    p.Rotation = 60 * q / half;
    p.AlphaAdd = -RoundEven(255 - 254 * (half - q) / half);
    p.X = in.Effect.X + RoundEven(m.w / 2 - 100 + 400 * q / half - radius * std::cos(theta));
    p.Y = in.Effect.Y + RoundEven(radius * std::sin(theta) + m.h / 2 + 100 - 400 * q / half);
  } else {
    // The clamp at 0 holds any frames past 2·half, as with an odd N, in the final pose.
    const double q = std::max(0.0, 2 * half - m.k);
    p.ScaleX = m.sx - 15 * q / (16 * half);
    p.X = in.Effect.X + RoundEven(m.w / 2 - 100 * q / half - (1 - q / half) * m.w / 2);
    p.Y = in.Effect.Y + RoundEven(100 * q / half);
  }
  return p;
}

// Lands at N/7, 3N/7 and 5N/7 with ever smaller hops, squashed just after each landing.
Pose bouncePose(const PoseInput& in, const TurnTerms& m) {
  Pose p = Pose::Base(in.Effect);
  const double n = m.n, k = m.k;
  p.X = in.Effect.X + RoundEven(m.w / 2 - 100 * (n - k) / n - m.w / 2);
  // |cos(3.5πk/n)| is 0 at k/n = 1/7, 3/7 and 5/7, the landings; the 200-pixel hop shrinks
  // linearly to 0 at k = n.
  const double hop = 200 * std::fabs(std::cos(3.5 * kPi * k / n)) * (n - k) / n;
  auto seventh = [&](int j) { return RoundEven(j * n / 7); };
  double g = 1;
  // g squashes the height from 0.5 to 1 over (N/7, 2N/7], from 0.75 to 1 over (3N/7, 4N/7], and
  // from 1 to 0.875 over (5N/7, 6N/7].
  if (k > seventh(1) && k <= seventh(2)) g = 7 * k / (2 * n);
  else if (k > seventh(3) && k <= seventh(4)) g = 7 * k / (4 * n);
  else if (k > seventh(5) && k <= seventh(6)) g = 1.625 - 7 * k / (8 * n);
  // Subtracting g·h/2 keeps the squashed box's bottom edge at y0 + h − hop.
  p.Y = in.Effect.Y + RoundEven(m.h / 2 - hop - g * m.h / 2);
  if (g != 1) p.ScaleY = g * m.sy;
  return p;
}

// The first half arrives from the upper right along a quarter circle of radius 400, untwisting 45
// degrees and fading from −255 to −100, and reaches (x0 − 40, y0 + 40) at k = half, where q = 0
// reduces the radius terms to w/2 and h/2. The second half drifts onto (x0, y0) while fading to
// −1.
Pose floatPose(const PoseInput& in, const TurnTerms& m) {
  Pose p = Pose::Base(in.Effect);
  const double half = std::max(1, in.Step.N / 2);
  if (m.k <= half) {
    const double q = half - m.k;
    const double radius = std::hypot(m.w, m.h) / 2, corner = std::atan2(m.h, m.w);
    p.Rotation = 45 * q / half;
    p.AlphaAdd = -RoundEven(255 - 155 * (half - q) / half);
    p.X = in.Effect.X + RoundEven(std::sin(q * kPi / (2 * half)) * 400 + (m.w / 2 - 40) -
                                  radius * std::cos(q * kPi / (4 * half) - corner));
    p.Y = in.Effect.Y + RoundEven(radius * std::sin(q * kPi / (4 * half) - corner) +
                                  std::cos(q * kPi / (2 * half)) * 400 + m.h / 2 + 40 - 400);
  } else {
    const double q = std::max(0.0, 2 * half - m.k);
    p.X = in.Effect.X - RoundEven(40 * q / half);
    p.Y = in.Effect.Y + RoundEven(40 * q / half);
    p.AlphaAdd = -RoundEven(100 - 99 * (half - q) / half);
  }
  return p;
}

// The box slides in from X = −w to x0, then jumps w/2 past x0 with a skew of −0.5 and springs back
// as both shrink to 0. Frames from 2·half on, including the last frame of an odd N, get an
// explicit zero skew.
Pose lightSpeedPose(const PoseInput& in, const TurnTerms& m) {
  Pose p = Pose::Base(in.Effect);
  const int32_t half = std::max(1, in.Step.N / 2), k = in.Step.K;
  if (k < half) {
    p.X = in.Effect.X - RoundEven((m.x0 + m.w) / half * (half - k));
  } else if (k < 2 * half) {
    const double r = 2 * half - k;
    p.SkewX = -0.5 * r / half;
    p.X = in.Effect.X + RoundEven(m.w * 0.5 / half * r);
  } else {
    p.SkewX = 0;
  }
  return p;
}

// Grows from scale 0 and fades from −254 to 0 over two full turns: −720 degrees at k = 0, −360 at
// k = n/2. Without Reusing, x1 and y1 first scale the box about its centre, and the turn's offset
// is then applied to that rounded position.
Pose pinwheelPose(const PoseInput& in, const TurnTerms& m) {
  Pose p = Pose::Base(in.Effect);
  const double gx = m.sx * Ratio(m.k, m.n), gy = m.sy * Ratio(m.k, m.n);
  const double degrees = (m.k - m.n) * 720 / m.n, a = degrees * kPi / 180;
  const double left = in.Effect.Left, top = in.Effect.Top, c = std::cos(a), s = std::sin(a);
  p.ScaleX = gx;
  p.ScaleY = gy;
  p.AlphaAdd = -RoundEven(254 * (m.n - m.k) / m.n);
  p.Rotation = degrees;
  if (in.Reusing) {
    p.X = RoundEven(m.x0 - left + gx * left - (gx * m.w * c + gy * m.h * s - m.w) / 2);
    p.Y = RoundEven(m.y0 - top + gy * top - (gy * m.h * c - gx * m.w * s - m.h) / 2);
  } else {
    const double x1 = RoundEven(m.x0 + m.w / 2 - gx * m.w / 2 - left + gx * left);
    const double y1 = RoundEven(m.y0 + m.h / 2 - gy * m.h / 2 - top + gy * top);
    p.X = RoundEven(x1 - left + gx * left - (gx * m.w * c + gy * m.h * s - gx * m.w) / 2);
    p.Y = RoundEven(y1 - top + gy * top + (gx * m.w * s - gy * m.h * c + gy * m.h) / 2);
  }
  return p;
}

// In the first half the box is 1.5 times as wide and 1/18 as tall, centred vertically (h/36 is
// half that height), and slides from x0 − w toward x0 − 3w/4. After that, r falls from 0.5 to 0,
// bringing scale and position back to the base at k = n.
Pose thinLinePose(const PoseInput& in, const TurnTerms& m) {
  Pose p = Pose::Base(in.Effect);
  int32_t half = in.Step.N / 2;
  if (half < 1) half = 2;
  if (in.Step.K < half) {
    p.ScaleX = m.sx + 0.5;
    p.ScaleY = m.sy / 18;
    p.X = in.Effect.X + RoundEven(m.k / m.n * m.w / 2 - m.w);
    p.Y = in.Effect.Y + RoundEven(m.h / 2 - m.h / 36);
  } else {
    const double r = (m.n - m.k) / m.n;
    p.ScaleX = m.sx + r;
    p.ScaleY = m.sy - 15 * r / 18;
    p.X = in.Effect.X + RoundEven(m.w / 2 - (r + 1) * m.w / 2);
    p.Y = in.Effect.Y + RoundEven(m.h / 2 - (1 - 15 * r / 18) * m.h / 2);
  }
  return p;
}

// Turned −90 degrees, the box crosses from X = 0 to the slide's right edge while fading to −100,
// returns to x0 + w while fading to −1, then turns upright as X reaches x0. Frames from 3·third on
// keep the base pose: with N = 10, third = 3, so K = 9 and K = 10.
Pose slingPose(const PoseInput& in, const TurnTerms& m) {
  Pose p = Pose::Base(in.Effect);
  const int32_t third = std::max(1, in.Step.N / 3), k = in.Step.K;
  const double P = third;
  if (k < third) {
    p.Rotation = -90;
    p.AlphaAdd = -RoundEven(255 - 155 * k / P);
    p.X = RoundEven(m.sw / P * k);
  } else if (k < 2 * third) {
    const double r = k - third;
    p.Rotation = -90;
    p.AlphaAdd = -RoundEven(100 - 99 * r / P);
    p.X = RoundEven(m.sw - (m.sw - (m.x0 + m.w)) / P * r);
  } else if (const double r = k - 2 * third; r < P) {
    p.Rotation = -90 * (P - r) / P;
    p.X = in.Effect.X + RoundEven(m.w - r * m.w / P);
  }
  return p;
}

Pose zipPose(const PoseInput& in, const TurnTerms& m) {
  Pose p = Pose::Base(in.Effect);
  // The formulas run over an even count; an odd window ends on that count's last frame.
  const int32_t even = in.Step.N + in.Step.N % 2;
  const int32_t k = in.Step.Last() ? even : in.Step.K;
  // For N = 7: even = 8, P = 4, and the last frame, K = 7, runs as k = 8.
  double P = even / 2;
  if (P < 1) P = 2;
  // cx centres the unscaled box across the slide and cy is y0 + sh/2; from there the first half
  // grows ScaleX by up to 1 and ScaleY by up to 4.
  const double cx = RoundEven((m.sw - m.w) / 2), cy = RoundEven(m.sh / 2 + m.y0);
  if (k <= P) {
    p.ScaleX = m.sx + k / P;
    p.ScaleY = m.sy + 4 * k / P;
    p.AlphaAdd = -RoundEven(255 - 155 * k / P);
    p.X = int32_t(cx) - RoundEven(0.5 * m.w / P * k);
    p.Y = int32_t(cy) - RoundEven(2 * m.h / P * k);
  } else {
    // qx and qy are the first-half position at k = P − 1; the second half moves linearly from
    // there to (x0, y0) at k = even.
    const double qx = cx - RoundEven(0.5 * m.w / P * (P - 1)), qy = cy - RoundEven(2 * m.h / P * (P - 1));
    p.ScaleX = m.sx + (even - k) / P;
    p.ScaleY = m.sy + 4 * (even - k) / P;
    p.AlphaAdd = -RoundEven(100 - 99.0 * k / even);
    p.X = int32_t(qx) + RoundEven((m.x0 - qx) / P * (k - P));
    p.Y = int32_t(qy) + RoundEven((m.y0 - qy) / P * (k - P));
  }
  return p;
}

} // namespace

// Five phases of P frames each take the scale on one axis from 0 to base, back to 0, to about
// −base (mirrored), back to 0 and up to base again; any direction other than 1 or 2 gives the base
// pose. With P = 2 and k = 3: q = 1, s = base/2, shift = size/4.
Pose SwivelPose(const PoseInput& in, double fifth) {
  Pose p = Pose::Base(in.Effect);
  const int code = in.Effect.Direction;
  if (code != 1 && code != 2) return p;
  const double P = fifth > 0 ? fifth : 1, k = in.Step.K;
  const bool vertical = code == 1; // turns about the vertical centre line
  const double base = vertical ? in.Effect.ScaleX : in.Effect.ScaleY;
  const double size = vertical ? in.Effect.Width : in.Effect.Height;
  double q = 0, s = 0, shift = 0;
  if (k <= P) {
    s = k * base / P;
    shift = size / 2 - size / 2 / P * k;
  } else if (k <= 2 * P) {
    q = std::max(0.0, RoundEven(2 * P) - k);
    s = q * base / P;
    shift = size / 2 - size / 2 / P * q;
  } else if (k <= 4 * P) {
    if (k <= 3 * P) q = std::max(0.0, k + 1 - RoundEven(2 * P));
    else q = std::max(0, RoundEven(vertical ? 4 * P - k + 1 : 4 * P - k - 1));
    s = -q * base / P;
    // A negative scale draws the box to the left of, or above, its translation, so the shift adds
    // half the scaled size instead of subtracting it.
    shift = size / 2 + size / 2 / P * q;
  } else {
    q = std::max(0.0, RoundEven(5 * P) - k);
    s = (P - q) * base / P;
    shift = size / 2 / P * q;
  }
  if (vertical) {
    p.ScaleX = s;
    p.X = in.Effect.X + RoundEven(shift);
  } else {
    p.ScaleY = s;
    p.Y = in.Effect.Y + RoundEven(shift);
  }
  return p;
}

std::optional<Pose> TurningEntrancePose(int effectType, const PoseInput& in) {
  const TurnTerms m(in);
  Pose p = Pose::Base(in.Effect);
  switch (effectType) {
  case 19: return SwivelPose(in, m.n / 5);
  case 25: return boomerangPose(in, m);
  case 26: return bouncePose(in, m);
  case 30: return floatPose(in, m);
  case 31: { // grow and turn
    const double r = m.n - m.k;
    p.ScaleX = m.sx * m.k / m.n;
    p.ScaleY = m.sy * m.k / m.n;
    if (r > 0) p.AlphaAdd = -RoundEven(254 * r / m.n);
    p.Rotation = -90 * r / m.n;
    // The phase is the rotation in radians plus π/2, rising to π/2 so that keepCentred ends on
    // (x0, y0).
    keepCentred(p, m, kPi / 2 - r * kPi / (2 * m.n));
    return p;
  }
  case 32: return lightSpeedPose(in, m);
  case 33: return pinwheelPose(in, m);
  case 36: return thinLinePose(in, m);
  case 43: return slingPose(in, m);
  case 44: { // spinner
    const double r = m.n - m.k;
    p.ScaleX = m.sx * m.k / m.n;
    p.ScaleY = m.sy * m.k / m.n;
    p.AlphaAdd = -RoundEven(254 * r / m.n);
    p.Rotation = -r * 360 / m.n;
    keepCentred(p, m, kPi / 2 - 2 * kPi * r / m.n);
    return p;
  }
  case 46: return zipPose(in, m);
  default: return std::nullopt;
  }
}

} // namespace movelle::effects
