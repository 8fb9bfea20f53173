/*
 * Supplies laid-out text for slide drawing on top of the stored-picture source. Layout runs the
 * file text layout for a frame, moves its lines from slide coordinates to the shape box's corner,
 * and caches the result by frame address. A cached result is reused while the frame's Text is
 * unchanged.
 */
#include "platform/slide_drawing_source.h"

#include "platform/automation_file_layout.h"

#include "pptfile/shape.h"
#include "pptfile/text_frame.h"

namespace movelle::platform {

namespace {

// The layout's lines moved to the shape box's corner, with the families that were measured.
pptfile::TLaidOutText relativeLines(const std::vector<automation::LayoutLine>& lines, double boxLeft, double boxTop,
                                    const SystemTextMeasurer& measurer) {
  pptfile::TLaidOutText text;
  text.Lines.reserve(lines.size());
  for (const automation::LayoutLine& line : lines) {
    pptfile::TLaidOutLine out;
    out.Start = line.Start;
    out.Length = line.Length;
    // Horizontal values subtract boxLeft and vertical ones boxTop: a line at slide x 150 in a box
    // at Left 100 gets Left 50.
    out.Left = line.Bounds.Left - boxLeft;
    out.Top = line.Bounds.Top - boxTop;
    out.Width = line.Bounds.Width;
    out.Height = line.Bounds.Height;
    out.Baseline = line.Baseline - boxTop;
    out.Edges.reserve(line.Edges.size());
    for (float edge : line.Edges) out.Edges.push_back(edge - boxLeft);
    // Each piece keeps its left and right edges, the right edge being left plus width, together
    // with the measured family.
    for (const automation::LayoutPiece& piece : line.Pieces)
      out.Pieces.push_back({piece.Start, piece.Length, piece.Bounds.Left - boxLeft,
                            piece.Bounds.Left + piece.Bounds.Width - boxLeft,
                            measurer.FamilyOf(piece.FontName, piece.Bold, piece.Italic)});
    out.HasBullet = line.HasBullet;
    out.BulletLeft = line.BulletLeft - boxLeft;
    text.Lines.push_back(std::move(out));
  }
  return text;
}

} // namespace

SlideDrawingSource::SlideDrawingSource(PictureLimits limits) : StoredPictureSource(limits) {}

std::shared_ptr<const pptfile::TLaidOutText> SlideDrawingSource::Layout(const pptfile::TTextFrame& frame) const {
  // The first call for a frame creates an empty slot; a later call whose Text differs lays the
  // frame out again.
  LaidOut& slot = laidOut_[&frame];
  if (slot.lines && slot.text == frame.Text) return slot.lines;
  try {
    const pptfile::TShape& shape = frame.Shape();
    const automation::FileTextLayout layout(shape, frame, measurer_);
    auto text = std::make_shared<pptfile::TLaidOutText>(relativeLines(layout.Lines(), shape.Left, shape.Top, measurer_));
    text->FontScale = layout.Fit().FontScale;
    slot = {frame.Text, std::move(text)};
  } catch (const std::exception&) {
    // A frame whose formats cannot be read is drawn in the simple form.
    slot = {};
  }
  return slot.lines;
}

} // namespace movelle::platform
