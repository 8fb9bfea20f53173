/*
 * Builds a shape's text frame. Create first copies the layout of the master shape's frame, then
 * overrides it with text properties from the shape's own property tables. It then walks the client
 * text box records to collect the text, its type, the formatting atoms, link ranges and fields;
 * for a placeholder that holds an outline text reference, the walk follows it into the slide's
 * text group. Paragraphs come from the style runs, else the master runs, else the whole text, each
 * inheriting per indent level through the inherited lambda. Read errors in either try block go to
 * ReadProblem, which keeps only the first, and whatever was read before the error is kept.
 */
#include "pptfile/text_frame.h"

#include "pptfile/master.h"
#include "pptfile/presentation.h"
#include "pptfile/read_error.h"
#include "pptfile/rec_hd_enumerator.h"
#include "pptfile/record_types.h"
#include "pptfile/shape.h"
#include "pptfile/slide.h"
#include "pptfile/sv_stream.h"
#include "pptfile/text_byte_reader.h"
#include "pptfile/text_format_apply.h"
#include "pptfile/text_format_codec.h"
#include "pptfile/text_numbering.h"
#include "pptfile/text_record_types.h"
#include "pptfile/text_runs.h"
#include "pptfile/text_styles.h"
#include "pptfile/units.h"

#include <optional>

namespace movelle::pptfile {

namespace {

// The wrap property's value for no wrapping; any other value leaves word wrap on.
constexpr uint32_t kNoWrap = 2;
constexpr uint32_t kFitShapeToTextBit = 0x2;
constexpr uint32_t kFitTextToShapeBit = 0x4;
// The link list and the field list are each capped at 65536 entries; records beyond the cap are
// ignored.
constexpr size_t kMaxFramesLinks = 1 << 16; // links or fields of one text

// What the walk over a text box's records found (first of each kind, as the frame keeps).
struct FoundRecords {
  // Each text atom overwrites this, so the last one seen wins; the other atoms keep the first.
  std::optional<std::u16string> Text;
  // Stays kNone when no TextHeaderAtom belongs to the walk.
  uint32_t TextType = text_type::kNone;
  std::optional<std::vector<uint8_t>> Runs;       // StyleTextPropAtom
  std::optional<std::vector<uint8_t>> MasterRuns; // MasterTextPropAtom: counts and levels only
  std::optional<std::vector<uint8_t>> Ruler;
  std::optional<std::vector<uint8_t>> SpecInfo;
  // An InteractiveInfo action not yet paired with a range; the next TextInteractiveInfoAtom
  // completes it, and a later InteractiveInfo replaces it.
  std::optional<TTextLink> PendingLink;
  std::vector<TTextLink> Links;
  std::vector<TTextField> Fields;
};

// Picks the list matching the slide's kind (masters, notes pages or slides) and returns the entry
// at the slide's Index, or null when Index is past the list's end.
const TSlideListEntry* slideListEntry(const TSlide& slide) {
  const TPresentation& presentation = slide.Presentation();
  const TSlides& list = slide.ListKind() == TSlides::kMasters ? presentation.Masters()
                        : slide.ListKind() == TSlides::kNotes ? presentation.NotesPages()
                                                              : presentation.Slides();
  return slide.Index < list.Count() ? &list.Item(slide.Index) : nullptr;
}

// Declared ahead because walkTextRecords and readOutlineText call each other.
void walkTextRecords(TRecHdEnumerator records, std::optional<uint32_t> wantedHeader, const TShape& shape,
                     FoundRecords& found);

// The text of an older file's placeholder stands in the slide's text group: the Index-th text
// of the group (counted by its TextHeaderAtoms).
void readOutlineText(const TGenericBiff& reference, const TShape& shape, FoundRecords& found) {
  // The index is read before the placeholder check, so a record too short to hold a DWord throws
  // ReadError even for a shape that is not a placeholder.
  const std::vector<uint8_t> bytes = ReadRecordBytes(reference);
  TTextByteReader in(bytes, "an outline text reference");
  const uint32_t index = in.DWord();
  if (!shape.PlaceHolder) return;
  const TSlideListEntry* entry = slideListEntry(shape.Slide());
  // Nothing is searched when the entry is missing, its text group range is empty or its record has
  // no stream.
  if (!entry || entry->TextGroupEnd <= entry->TextGroupStart || !entry->Record.Stream) return;
  // The index is 0-based: with index 2, only the records after the third TextHeaderAtom of the
  // group and before the next header are taken.
  walkTextRecords(entry->TextGroup(), index, shape, found);
}

void walkTextRecords(TRecHdEnumerator records, std::optional<uint32_t> wantedHeader, const TShape& shape,
                     FoundRecords& found) {
  // Without a wanted header every record belongs; with one, nothing belongs until the matching
  // header is reached.
  bool belongs = !wantedHeader;
  uint32_t headersSeen = 0;
  for (; !records.Eof(); records.Next()) {
    const TGenericBiff record = records.Current();
    if (record.RecType == rt::kTextHeaderAtom) {
      // Each header switches belonging on or off, so a text's records end at the next header.
      if (wantedHeader) belongs = headersSeen++ == *wantedHeader;
      if (!belongs) continue;
      const std::vector<uint8_t> bytes = ReadRecordBytes(record);
      TTextByteReader in(bytes, "a text header");
      found.TextType = in.DWord();
      continue;
    }
    if (record.RecType == rt::kOutlineTextRefAtom) {
      // The nested walk always passes a wanted header, so a reference inside a text group is
      // skipped and the recursion stops after one level.
      if (!wantedHeader) readOutlineText(record, shape, found); // a text group never refers further
      continue;
    }
    if (!belongs) continue;
    switch (record.RecType) {
    case rt::kTextCharsAtom:
    case rt::kTextBytesAtom: found.Text = records.Stream().ReadRecordText(record); break;
    case rt::kStyleTextPropAtom:
      if (!found.Runs) found.Runs = ReadRecordBytes(record);
      break;
    case rt::kMasterTextPropAtom:
      if (!found.MasterRuns) found.MasterRuns = ReadRecordBytes(record);
      break;
    case rt::kTextRulerAtom:
      if (!found.Ruler) found.Ruler = ReadRecordBytes(record);
      break;
    case rt::kTextSpecialInfoAtom:
      if (!found.SpecInfo) found.SpecInfo = ReadRecordBytes(record);
      break;
    case rt::kInteractiveInfo: found.PendingLink = ReadTextLinkAction(record); break;
    case rt::kTextInteractiveInfoAtom:
      // A range atom with no pending action is dropped, and each action is used for one range only
      // because it is reset once stored.
      if (found.PendingLink && found.Links.size() < kMaxFramesLinks) {
        ReadTextLinkRange(ReadRecordBytes(record), *found.PendingLink);
        found.Links.push_back(*found.PendingLink);
        found.PendingLink.reset();
      }
      break;
    default:
      if (IsTextFieldRecord(record.RecType) && found.Fields.size() < kMaxFramesLinks)
        found.Fields.push_back(ReadTextField(record.RecType, ReadRecordBytes(record)));
      break;
    }
  }
}

// Keeps only the first problem reported; an empty message leaves the slot open.
void note(std::string& problem, const std::string& what) {
  if (problem.empty()) problem = what;
}

} // namespace

std::unique_ptr<TTextFrame> TTextFrame::Create(TShape& shape, const std::vector<TGenericBiff>& clientTextboxes) {
  auto frame = std::make_unique<TTextFrame>(shape);
  TTextFrame& f = *frame;
  const TShape* masterShape = shape.GetMasterShape();
  const TTextFrame* masterFrame = masterShape ? masterShape->TextFrame.get() : nullptr;
  // Without a master frame the layout starts from the member defaults.
  if (masterFrame) {
    f.LeftMargin = masterFrame->LeftMargin;
    f.TopMargin = masterFrame->TopMargin;
    f.RightMargin = masterFrame->RightMargin;
    f.BottomMargin = masterFrame->BottomMargin;
    f.WordWrap = masterFrame->WordWrap;
    f.AnchorText = masterFrame->AnchorText;
    f.FitShapeToText = masterFrame->FitShapeToText;
    f.FitTextToShape = masterFrame->FitTextToShape;
    f.TextDirection = masterFrame->TextDirection;
    f.FontDirection = masterFrame->FontDirection;
    f.TextFlow = masterFrame->TextFlow;
  }
  const TDffPropSet& p = shape.Properties;
  // Only the shape's own tables change the frame (a placeholder keeps what its master's frame
  // says otherwise): the drawing group's defaults, "no wrap" in some files, are what PowerPoint
  // gives shapes drawn later, not the stored shapes'.
  const auto given = [&](uint16_t id) { return shape.OwnTablesGiveTextProperty(id); };
  // Margins are stored in EMUs and converted to points: 91440 EMUs become 7.2 points, the default
  // left margin.
  const auto length = [&](uint16_t id, float& target) {
    if (given(id)) target = EmuToPoints(p.GetValue(id));
  };
  length(prop::kTextLeft, f.LeftMargin);
  length(prop::kTextTop, f.TopMargin);
  length(prop::kTextRight, f.RightMargin);
  length(prop::kTextBottom, f.BottomMargin);
  if (given(prop::kWrapText)) f.WordWrap = p.GetUnsigned(prop::kWrapText, 0) != kNoWrap;
  if (given(prop::kAnchorText)) f.AnchorText = p.GetUnsigned(prop::kAnchorText, 0);
  // Tested with IsPresent rather than the own-tables check, and both fit flags are replaced
  // together from the one value.
  if (p.IsPresent(prop::kTextBooleans)) {
    const uint32_t booleans = p.GetUnsigned(prop::kTextBooleans, 0);
    f.FitShapeToText = (booleans & kFitShapeToTextBit) != 0;
    f.FitTextToShape = (booleans & kFitTextToShapeBit) != 0;
  }
  if (given(prop::kTextDirection)) f.TextDirection = p.GetUnsigned(prop::kTextDirection, 0);
  if (given(prop::kFontRotation)) f.FontDirection = p.GetUnsigned(prop::kFontRotation, 0);
  if (given(prop::kTextFlow)) f.TextFlow = p.GetUnsigned(prop::kTextFlow, 0);

  FoundRecords found;
  // A damaged record stops the walk, but the text and atoms already stored in found are still used
  // below.
  try {
    for (const TGenericBiff& box : clientTextboxes)
      if (box.IsContainer()) walkTextRecords(box.GetEnumerator(), std::nullopt, shape, found);
  } catch (const ReadError& error) {
    note(f.ReadProblem, error.what());
  }
  f.Text = found.Text.value_or(std::u16string());
  f.TextType = found.TextType;
  // HasText is false for an empty text as well as for a missing one.
  f.HasText = !f.Text.empty();
  // A non-empty title or centre title text becomes the slide's title; a later such frame on the
  // same slide replaces it.
  if (f.HasText && (f.TextType == text_type::kTitle || f.TextType == text_type::kCenterTitle))
    shape.Slide().Title = f.Text;

  const TTextStyles* styles = f.Styles();
  const uint32_t textType = f.TextType;
  // Centre body and centre title text that finds no format of its own type (only a master shape
  // or style of another type, or the document default) takes the centre types' own default:
  // centred, without bullets. Its paragraph records may still say otherwise.
  const bool centreType = textType == text_type::kCenterBody || textType == text_type::kCenterTitle;
  // For an indent level, the lambda looks first for the master frame's paragraph at that level,
  // then the master text style of this type, then the styles' default paragraph. ownType records
  // whether the format found came from the same text type; for a centre type where it did not, the
  // format is replaced by a centred, bulletless copy.
  const TInheritedParagraph inherited = [&f, masterFrame, styles, textType,
                                         centreType](uint32_t level) -> const TParagraph* {
    const TParagraph* found = nullptr;
    bool ownType = false;
    if (masterFrame)
      for (const TParagraph& paragraph : masterFrame->Paragraphs)
        if (paragraph.IndentLevel == level) {
          found = &paragraph;
          ownType = masterFrame->TextType == textType;
          break;
        }
    // Only types up to kQuarterBody are looked up in the styles, so kOther and kNone go straight
    // to the default paragraph.
    if (!found && styles && textType <= text_type::kQuarterBody)
      if (const TTextStyle* style = styles->StyleFor(textType)) {
        found = style->LevelParagraph(level);
        ownType = found && style->TextType == textType;
      }
    if (!found && styles) found = &styles->DefaultParagraph();
    // For example, a centre title at level 0 whose master frame is a plain title gets
    // centredBase(0, that paragraph): alignment 2 and no bullet.
    return centreType && !ownType ? f.centredBase(level, found) : found;
  };
  const TFontCollection& fonts = shape.Slide().Presentation().Fonts();
  // Style runs come first. Master runs, which hold only counts and levels, are used only when the
  // style runs give no paragraphs, and the whole text is the last resort.
  if (found.Runs) {
    std::string problem;
    f.Paragraphs = ReadStyleTextRuns(*found.Runs, f.Text, inherited, fonts, problem);
    note(f.ReadProblem, problem);
  }
  if (f.Paragraphs.empty() && found.MasterRuns) f.Paragraphs = ReadMasterTextRuns(*found.MasterRuns, f.Text, inherited);
  if (f.Paragraphs.empty()) f.Paragraphs = WholeTextParagraphs(f.Text, inherited);

  // A failure here keeps the paragraphs already built and whatever ruler or language runs were
  // read before it.
  try {
    if (found.Ruler) {
      TTextByteReader in(*found.Ruler, "the text ruler");
      f.Ruler = TTextRuler::FromValues(ReadRulerValues(in));
    }
    if (found.SpecInfo) f.SpecInfos = ReadSpecialInfoRuns(*found.SpecInfo);
    ApplyParagraphExtensions(FindParagraphExtensions(shape, f.TextType), f.Paragraphs);
  } catch (const ReadError& error) {
    note(f.ReadProblem, error.what());
  }
  f.Links = std::move(found.Links);
  const THyperLinks& hyperLinks = shape.Slide().Presentation().HyperLinks();
  // Each link's target is looked up by its id among the presentation's hyperlinks.
  for (TTextLink& link : f.Links) link.Link = hyperLinks.FindById(link.HyperLinkId);
  f.Fields = std::move(found.Fields);
  // Colours are resolved against the slide only after every paragraph has been built and extended.
  for (TParagraph& paragraph : f.Paragraphs) ResolveTextColors(shape.Slide(), paragraph);
  return frame;
}

// Cached per level: the first call for a level stores the copy, and later calls return it and
// ignore their found argument. The deque grows only at the back, so pointers handed out earlier
// stay valid.
const TParagraph* TTextFrame::centredBase(uint32_t level, const TParagraph* found) {
  for (const auto& [cachedLevel, paragraph] : centredBases_)
    if (cachedLevel == level) return &paragraph;
  TParagraph centred = found ? *found : TParagraph();
  // The copy's Inherited still points at the original format, so the chain continues past it.
  centred.Inherited = found;
  centred.Alignment = 2;
  centred.HasBullet = false;
  return &centredBases_.emplace_back(level, std::move(centred)).second;
}

// A master slide's frame uses the master's own styles; any other slide uses its master's, or null
// when it has none.
const TTextStyles* TTextFrame::Styles() const {
  const TSlide& slide = shape_->Slide();
  if (slide.ListKind() == TSlides::kMasters) return static_cast<const TMaster&>(slide).TextStyles();
  const TMaster* master = slide.Master();
  return master ? master->TextStyles() : nullptr;
}

TTextRuler TTextFrame::GetRuler() const {
  if (Ruler) return *Ruler;
  if (const TShape* master = shape_->GetMasterShape(); master && master->TextFrame && master->TextFrame->Ruler)
    return *master->TextFrame->Ruler;
  // Falls back to the text style of the frame's type; a type with no style, such as kNone, gives a
  // default ruler.
  if (const TTextStyles* styles = Styles())
    if (const TTextStyle* style = styles->StyleFor(TextType)) return style->Ruler;
  return TTextRuler();
}

// Example: for "a\r\nb", position 3 counts one break because the \n right after the \r is skipped,
// giving paragraph 2. Positions past the end are clamped to the last character.
size_t ParagraphIndexOf(const std::u16string& text, size_t position) {
  // An empty text counts as one paragraph.
  if (text.empty()) return 1;
  const size_t last = std::min(position, text.size() - 1);
  size_t breaks = 0;
  for (size_t i = 0; i <= last; ++i) {
    const char16_t c = text[i];
    if (c == u'\r' || (c == u'\n' && (i == 0 || text[i - 1] != u'\r'))) ++breaks;
  }
  return 1 + breaks;
}

} // namespace movelle::pptfile
