/*
 * Turns shape outlines into dashes by walking every edge with DashWalker, which emits straight
 * pieces while a dash is drawn and moves while it is skipped. DashedRecords replays the records,
 * turning each style change into an outline record at the current pen point and feeding edges to
 * the walker. The walker's dash position carries over from one edge and sub-path to the next.
 * Curves are flattened into short straight stretches, so the dashed part holds straight edges
 * only. When the shape has fills and ends at its sub-path start, an undashed copy of the records
 * without line style comes first to draw the fill.
 */
#include "swf/movie/flash_line_style.h"

#include "swf/format/overloaded.h"

#include <algorithm>
#include <cmath>

namespace movelle::swf {
namespace {

// Walks edges piece by piece along the pattern, keeping its state from one edge to the next.
class DashWalker {
public:
  // The walker starts by drawing the first entry. The caller has already checked that some entry
  // is non-zero, which length and nextEntry rely on.
  DashWalker(const TFlashLineStyle& pattern, std::vector<TSWFShapeRecord>& out) : pattern_(pattern), out_(out) {
    remaining_ = length(0);
  }

  void moveTo(int64_t x, int64_t y) {
    x_ = x;
    y_ = y;
  }

  // A straight stretch from the walker's point by (dx, dy).
  void straight(int64_t dx, int64_t dy) {
    // Each piece's end is computed from the edge start in proportion to the distance done, so
    // rounding does not accumulate and the last piece ends exactly at start+(dx, dy). Example with
    // entries {5, 3}, meaning 100 twips drawn and 60 skipped: a 250-twip edge is drawn to 100,
    // moved to 160 and drawn to 250. That leaves 10 twips of the dash for the next edge.
    const int64_t total = std::llround(std::hypot(double(dx), double(dy)));
    if (total == 0) {
      if (drawing_ && (dx != 0 || dy != 0)) emitLine(x_ + dx, y_ + dy);
      else moveAbsolute(x_ + dx, y_ + dy);
      return;
    }
    const int64_t startX = x_, startY = y_;
    int64_t done = 0;
    while (done < total) {
      const int64_t piece = std::min(remaining_, total - done);
      done += piece;
      const int64_t px = startX + std::llround(double(dx) * double(done) / double(total));
      const int64_t py = startY + std::llround(double(dy) * double(done) / double(total));
      if (drawing_) emitLine(px, py);
      else moveAbsolute(px, py);
      remaining_ -= piece;
      if (remaining_ == 0) nextEntry();
    }
  }

  // A quadratic curve, walked as short straight stretches along its length.
  void curve(int64_t cdx, int64_t cdy, int64_t adx, int64_t ady) {
    const double length = std::hypot(double(cdx), double(cdy)) + std::hypot(double(adx), double(ady));
    // The step count follows the control polygon length at one step per 60 twips, kept between 4
    // and 64: legs of 300 and 400 twips give 11 steps.
    const int steps = std::clamp(static_cast<int>(length / 60), 4, 64);
    const double x0 = double(x_), y0 = double(y_), cx = x0 + cdx, cy = y0 + cdy, ax = cx + adx, ay = cy + ady;
    int64_t lastX = x_, lastY = y_;
    for (int i = 1; i <= steps; ++i) {
      const double t = double(i) / steps, u = 1 - t;
      const int64_t px = std::llround(u * u * x0 + 2 * u * t * cx + t * t * ax);
      const int64_t py = std::llround(u * u * y0 + 2 * u * t * cy + t * t * ay);
      // Deltas are taken from the previous rounded point, so the stretches add up to the curve's
      // exact end.
      straight(px - lastX, py - lastY);
      lastX = px;
      lastY = py;
    }
  }

private:
  // Pattern entries are pixels, and times 20 gives twips. The index wraps so the pattern repeats.
  int64_t length(size_t k) const { return int64_t(pattern_.Items[k % pattern_.Items.size()]) * 20; }

  void nextEntry() {
    // Zero-length entries only flip the state; the pattern has a non-zero entry (checked first).
    do {
      index_ = (index_ + 1) % pattern_.Items.size();
      drawing_ = !drawing_;
      remaining_ = length(index_);
    } while (remaining_ == 0);
  }

  void emitLine(int64_t x, int64_t y) {
    // Edges are relative to the walker's point, which then moves to the end.
    out_.push_back(TSWFStraightEdgeRecord{static_cast<int32_t>(x - x_), static_cast<int32_t>(y - y_)});
    x_ = x;
    y_ = y;
  }

  void moveAbsolute(int64_t x, int64_t y) {
    // Consecutive moves share one style change record: the last record's target is overwritten
    // instead of adding a new record.
    if (out_.empty() || !std::holds_alternative<TSWFStyleChangeRecord>(out_.back()))
      out_.push_back(TSWFStyleChangeRecord{});
    std::get<TSWFStyleChangeRecord>(out_.back()).SetMoveTo(static_cast<int32_t>(x), static_cast<int32_t>(y));
    x_ = x;
    y_ = y;
  }

  const TFlashLineStyle& pattern_;
  std::vector<TSWFShapeRecord>& out_;
  size_t index_ = 0;
  bool drawing_ = true;
  int64_t remaining_ = 0;
  int64_t x_ = 0, y_ = 0;
};

// Follows the pen through the records and compares its end with the start of the last move-to, so
// edges before that move do not matter. With no move-to at all, the start is the origin.
bool endsAtSubPathStart(const std::vector<TSWFShapeRecord>& records) {
  int64_t x = 0, y = 0, startX = 0, startY = 0;
  for (const auto& record : records) {
    std::visit(Overloaded{[&](const TSWFStyleChangeRecord& r) {
                            if (!r.StateMoveTo) return;
                            x = startX = r.MoveX;
                            y = startY = r.MoveY;
                          },
                          [&](const TSWFStraightEdgeRecord& e) {
                            x += e.DeltaX;
                            y += e.DeltaY;
                          },
                          [&](const TSWFCurvedEdgeRecord& e) {
                            x += int64_t(e.ControlDeltaX) + e.AnchorDeltaX;
                            y += int64_t(e.ControlDeltaY) + e.AnchorDeltaY;
                          },
                          [](const TSWFEndShapeRecord&) {}},
               record);
  }
  return x == startX && y == startY;
}

} // namespace

std::vector<TSWFShapeRecord> DashedRecords(const std::vector<TSWFShapeRecord>& records,
                                           const TFlashLineStyle& pattern, bool hasFills) {
  // A pattern with no non-zero entry, including an empty one, could never advance the walker, so
  // the records are returned unchanged.
  if (std::none_of(pattern.Items.begin(), pattern.Items.end(), [](uint8_t v) { return v != 0; })) return records;

  std::vector<TSWFShapeRecord> out;
  if (hasFills && endsAtSubPathStart(records)) {
    // The fill without outline first.
    for (const auto& record : records) {
      // End records are left out of the fill copy, so it is followed directly by the outline
      // records.
      if (std::holds_alternative<TSWFEndShapeRecord>(record)) continue;
      if (auto* style = std::get_if<TSWFStyleChangeRecord>(&record)) {
        TSWFStyleChangeRecord copy = *style;
        copy.SetLineStyle(0);
        out.push_back(copy);
      } else {
        out.push_back(record);
      }
    }
  }

  DashWalker walker(pattern, out);
  // The pen position is tracked here as well, so each outline record can move to where the
  // original path stands even when the style change had no move.
  int64_t x = 0, y = 0;
  uint32_t lineStyle = 0;
  for (const auto& record : records) {
    std::visit(Overloaded{[&](const TSWFStyleChangeRecord& r) {
                            // The line style persists across style changes that do not set one.
                            if (r.StateLineStyle) lineStyle = r.LineStyle;
                            if (r.StateMoveTo) {
                              x = r.MoveX;
                              y = r.MoveY;
                            }
                            // The outline alone: the line style, no fill, starting where the
                            // original stands.
                            TSWFStyleChangeRecord outline;
                            // New style arrays are carried over so the style indices stay valid.
                            outline.NewFillStyles = r.NewFillStyles;
                            outline.NewLineStyles = r.NewLineStyles;
                            outline.StateNewStyles = r.StateNewStyles;
                            const uint32_t fill = r.StateFillStyle0 ? r.FillStyle0 : 0;
                            outline.SetFillStyle0(fill);
                            outline.SetFillStyle1(fill);
                            outline.SetLineStyle(lineStyle);
                            outline.SetMoveTo(static_cast<int32_t>(x), static_cast<int32_t>(y));
                            out.push_back(outline);
                            // Only the walker's point moves; its dash position goes on from the
                            // previous sub-path.
                            walker.moveTo(x, y);
                          },
                          [&](const TSWFStraightEdgeRecord& e) {
                            walker.straight(e.DeltaX, e.DeltaY);
                            x += e.DeltaX;
                            y += e.DeltaY;
                          },
                          [&](const TSWFCurvedEdgeRecord& e) {
                            walker.curve(e.ControlDeltaX, e.ControlDeltaY, e.AnchorDeltaX, e.AnchorDeltaY);
                            x += int64_t(e.ControlDeltaX) + e.AnchorDeltaX;
                            y += int64_t(e.ControlDeltaY) + e.AnchorDeltaY;
                          },
                          [](const TSWFEndShapeRecord&) {}},
               record);
  }
  return out;
}

} // namespace movelle::swf
