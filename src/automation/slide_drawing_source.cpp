#include "automation/slide_drawing_source.h"

#include "automation/automation_file_layout.h"
#include "automation/automation_headers_footers.h"
#include "automation/automation_pasted_placeholder.h"
#include "automation/automation_type_maps.h"

#include "pptfile/presentation.h"
#include "pptfile/shape.h"
#include "pptfile/slide.h"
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
    // Horizontal values lose the box's left edge and vertical values lose its top, while widths
    // and heights are kept. Pieces keep left and right edges instead of a width.
    out.Left = line.Bounds.Left - boxLeft;
    out.Top = line.Bounds.Top - boxTop;
    out.Width = line.Bounds.Width;
    out.Height = line.Bounds.Height;
    out.Baseline = line.Baseline - boxTop;
    out.Edges.reserve(line.Edges.size());
    for (float edge : line.Edges) out.Edges.push_back(edge - boxLeft);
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

// PowerPoint's placeholder type of the shape; 0 for a shape that is no placeholder.
int placeholderTypeOf(const pptfile::TShape& shape) {
  return shape.PlaceHolder ? automation::PlaceholderTypeOf(shape.PlaceHolder->PlaceholderType) : 0;
}

// The header and footer settings shown on the slide (or notes page). Throws when they are damaged.
automation::HeadersFootersInfo settingsOn(const pptfile::TSlide& slide) {
  return automation::ShownHeadersFooters(slide, slide.Presentation(), slide.ListKind() == pptfile::TSlides::kNotes);
}

} // namespace

SlideDrawingSource::SlideDrawingSource(PictureLimits limits) : StoredPictureSource(limits) {}

SlideDrawingSource::~SlideDrawingSource() = default;

std::shared_ptr<const pptfile::TLaidOutText> SlideDrawingSource::Layout(const pptfile::TTextFrame& frame) const {
  // The first lookup inserts an empty slot, which the check below treats as not yet laid out.
  LaidOut& slot = laidOut_[&frame];
  // The cache is keyed by the frame's address and is checked only against the text. A layout
  // therefore stays valid while the same frame keeps the same characters.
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

const pptfile::TTextFrame* SlideDrawingSource::ShownOn(const pptfile::TTextFrame& frame,
                                                      const pptfile::TSlide& slide) const {
  auto found = shown_.find({&frame, &slide});
  // A cached null is returned as is, so a frame with nothing to substitute, or whose settings
  // failed to read, is never rebuilt for that slide.
  if (found != shown_.end()) return found->second.get();
  std::unique_ptr<pptfile::TTextFrame> shown;
  try {
    pptfile::TShape& shape = frame.Shape();
    const int type = placeholderTypeOf(shape);
    const bool item = automation::IsHeaderFooterItem(type);
    // Header and footer placeholders take the pasted-placeholder text, and other frames with
    // fields have their fields filled. Frames with neither stay null, meaning the stored text is
    // drawn.
    if (item || !frame.Fields.empty()) {
      const automation::FieldValues values =
          automation::FieldValuesOf(settingsOn(slide), automation::SlideNumberOf(slide, slide.Presentation()));
      shown = std::make_unique<pptfile::TTextFrame>(item ? automation::PastedPlaceholderText(shape, type, values)
                                                         : automation::FillFields(frame, values));
    }
  } catch (const std::exception&) {
    // Damaged header and footer settings: the text shows as the master holds it.
  }
  return (shown_[{&frame, &slide}] = std::move(shown)).get();
}

bool SlideDrawingSource::ShowsHeaderFooterItem(const pptfile::TShape& placeholder, const pptfile::TSlide& slide) const {
  const int type = placeholderTypeOf(placeholder);
  if (!placeholder.TextFrame || !automation::IsHeaderFooterItem(type)) return false;
  try {
    // Settings that hide the item, or that cannot be read, keep the placeholder off the slide.
    if (!automation::ShowsHeaderFooterItem(type, settingsOn(slide))) return false;
  } catch (const std::exception&) {
    return false;
  }
  const pptfile::TTextFrame* shown = ShownOn(*placeholder.TextFrame, slide);
  // The decision is made on the text the slide shows, which falls back to the stored text when
  // ShownOn has no substitute.
  return automation::KeepsHeaderFooterItem(type, shown ? shown->Text : placeholder.TextFrame->Text);
}

} // namespace movelle::platform
