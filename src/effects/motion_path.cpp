/*
 * Turns path text into slide points and places an object's centre along them. Parsing drops the
 * command letters, then reads blank-separated numbers until the text ends or an E appears. The
 * numbers alternate between x and y, and each is scaled by the slide size and offset to the
 * object's centre. FollowPath then maps step k of n onto a pair of those points.
 */
#include "effects/motion_path.h"

#include "effects/effect_math.h"
#include "effects/path_numbers.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace movelle::effects {
namespace {

// Every Latin letter but "E"/"e", which end the path and write exponents.
bool isCommandLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) && c != 'E' && c != 'e'; }

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

} // namespace

TMotionPath ParseMotionPath(std::string_view text, const PathFrame& frame, bool autoReverse) {
  std::string rest;
  rest.reserve(text.size());
  for (char c : text)
    if (!isCommandLetter(c)) rest += c;

  std::vector<int32_t> xs, ys;
  size_t at = 0;
  for (;;) {
    while (at < rest.size() && isBlank(rest[at])) ++at;
    if (at >= rest.size() || rest[at] == 'E' || rest[at] == 'e') break;
    size_t end = at;
    while (end < rest.size() && !isBlank(rest[end])) ++end;
    const std::string_view token(rest.data() + at, end - at);
    at = end;
    const std::optional<double> value = ParsePathNumber(token);
    if (!value) throw PathError("motion path: \"" + std::string(token) + "\" is not a number");
    if (xs.size() == ys.size()) {
      if (int32_t(xs.size()) >= kMaxPathPoints) throw PathError("motion path: more than 100000 points");
      // With SlideWidth 960, Width 100 and X 200, the value 0.25 becomes 240 + 50 + 200 = 490.
      xs.push_back(RoundEven(*value * frame.SlideWidth + frame.Width / 2.0 + frame.X));
    } else {
      ys.push_back(RoundEven(*value * frame.SlideHeight + frame.Height / 2.0 + frame.Y));
    }
  }
  TMotionPath path;
  path.Parsed = true;
  for (size_t i = 0; i < xs.size(); ++i) path.Points.push_back({xs[i], i < ys.size() ? ys[i] : 0});
  if (autoReverse && path.Points.size() > 1)
    for (size_t i = path.Points.size() - 1; i-- > 0;) path.Points.push_back(path.Points[i]);
  return path;
}

TPathPoint FollowPath(const TMotionPath& path, int32_t k, int32_t n) {
  const int64_t points = path.Count();
  if (points < 2) throw PathError("motion path: a path needs two points");
  n = std::max(1, n);
  k = std::clamp(k, 0, n);
  int64_t perSegment = 1, stride = 1, segment = 0, step = 1;
  // With fewer points than steps, each pair gets n/points steps and k is interpolated between
  // them. With 4 points and n = 10, perSegment is 2, and k = 5 lands halfway from point 2 to point
  // 3.
  if (points < n) {
    perSegment = std::max<int64_t>(1, n / points);
    segment = k / perSegment;
    step = k % perSegment;
  } else {
    stride = (points + n - 1) / n;
    segment = int64_t(k) * stride;
  }
  int64_t from = segment, to = segment + stride;
  // Past the end, the last two points are used with t = 1, which yields the final point.
  if (to >= points) {
    from = points - 2;
    to = points - 1;
    perSegment = 1;
    step = 1;
  }
  const TPathPoint a = path.Points[size_t(from)], b = path.Points[size_t(to)];
  const double t = double(step) / double(perSegment);
  return {RoundEven(a.X + (b.X - a.X) * t), RoundEven(a.Y + (b.Y - a.Y) * t)};
}

} // namespace movelle::effects
