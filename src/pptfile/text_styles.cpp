/*
 * Builds a master's text styles. The document-wide defaults come first: the default paragraph and
 * character formats, then the text master style read on top of them. Each TextMasterStyleAtom
 * child of the master follows. Every style level begins as a copy of the level above it, or the
 * base style's first level, or the default paragraph, and the record's exceptions are applied over
 * it, so fields left unset are inherited by value. Styles sit in shared slots by text type.
 * StyleFor falls back across related types and finally to slot 4. Read errors are added to the
 * problems list instead of ending the read.
 */
#include "pptfile/text_styles.h"

#include "pptfile/presentation.h"
#include "pptfile/rec_hd_enumerator.h"
#include "pptfile/record_types.h"
#include "pptfile/slide.h"
#include "pptfile/text_byte_reader.h"
#include "pptfile/text_format_apply.h"
#include "pptfile/text_format_codec.h"

#include <initializer_list>

namespace movelle::pptfile {

namespace {

// Text types from 5 on store a level number before each level.
constexpr uint16_t kFirstTypeWithLevelNumbers = 5;

// Returns the first filled slot in the given order; indices are not checked, so each must be below
// kSlotCount.
const TTextStyle* firstOf(const std::array<std::shared_ptr<const TTextStyle>, TTextStyles::kSlotCount>& slots,
                          std::initializer_list<size_t> order) {
  for (size_t index : order)
    if (slots[index]) return slots[index].get();
  return nullptr;
}

void resolveStyleColors(const TSlide& slide, TTextStyle& style) {
  for (auto& level : style.Levels) ResolveTextColors(slide, level.Paragraph);
}

} // namespace

// Matches the stored level number, not the position; when numbers repeat, the first match wins.
const TParagraph* TTextStyle::LevelParagraph(uint32_t level) const {
  for (const auto& entry : Levels)
    if (entry.Level == level) return &entry.Paragraph;
  return nullptr;
}

TTextStyle TDocumentTextDefaults::ReadStyle(const TGenericBiff& atom, const TPresentation& presentation,
                                            const TTextStyle* base, const TParagraph& baseParagraph) {
  const std::vector<uint8_t> bytes = ReadRecordBytes(atom);
  TTextByteReader in(bytes, "the text master style of type " + std::to_string(atom.Instance));
  TTextStyle style;
  style.TextType = atom.Instance;
  // The ruler starts from the base style's ruler, so ruler settings the record leaves out are
  // inherited.
  if (base) style.Ruler = base->Ruler;
  const uint16_t levelCount = in.Word();
  for (uint16_t i = 0; i < levelCount; ++i) {
    TTextStyleLevel level;
    // For example, in type 5 a stored number 2 names the level; in type 1 the third level gets 2
    // from its position.
    level.Level = atom.Instance >= kFirstTypeWithLevelNumbers ? in.Word() : i;
    // A level starts from the level before it in the same style, the first level from the
    // base style's first level, so that what a level leaves unset comes from the one above.
    const TParagraph* inherited = !style.Levels.empty() ? &style.Levels.back().Paragraph
                                  : base                ? base->LevelParagraph(0)
                                                        : nullptr;
    // With no earlier level and no base, the document's default paragraph is copied.
    level.Paragraph = inherited ? *inherited : baseParagraph;
    level.Paragraph.Inherited = nullptr; // the base may not outlive this style
    level.Paragraph.IndentLevel = level.Level;
    // The character exception below goes to the first portion, so one must exist even if the
    // copied paragraph had none.
    if (level.Paragraph.Portions.empty()) level.Paragraph.Portions.emplace_back();
    const TParagraphException pf = ReadParagraphException(in);
    ApplyParagraphException(pf, presentation.Fonts(), level.Paragraph);
    // The same paragraph exception also updates this level's entry in the style's ruler.
    ApplyParagraphExceptionToRuler(pf, level.Level, style.Ruler);
    ApplyCharacterException(ReadCharacterException(in), presentation.Fonts(), level.Paragraph.Portions.front());
    style.Levels.push_back(std::move(level));
  }
  return style;
}

TDocumentTextDefaults TDocumentTextDefaults::Read(const TPresentation& presentation) {
  TDocumentTextDefaults defaults;
  TParagraph& paragraph = defaults.DefaultParagraph;
  // The default paragraph gets one portion so the default character format has somewhere to go.
  paragraph.Portions.emplace_back();
  const TDocumentParts& parts = presentation.DocumentParts();
  // Each part is optional: a missing record, or one without a stream, leaves the defaults as they
  // are.
  if (parts.DefaultParagraphFormat && parts.DefaultParagraphFormat->Stream) {
    const std::vector<uint8_t> bytes = ReadRecordBytes(*parts.DefaultParagraphFormat);
    TTextByteReader in(bytes, "the default paragraph format");
    in.Skip(2); // reserved
    ApplyParagraphException(ReadParagraphException(in), presentation.Fonts(), paragraph);
  }
  if (parts.DefaultCharacterFormat && parts.DefaultCharacterFormat->Stream) {
    const std::vector<uint8_t> bytes = ReadRecordBytes(*parts.DefaultCharacterFormat);
    TTextByteReader in(bytes, "the default character format");
    ApplyCharacterException(ReadCharacterException(in), presentation.Fonts(), paragraph.Portions.front());
  }
  // The default style has no base, so its first level starts from the default paragraph just
  // built.
  if (parts.TextMasterStyle && parts.TextMasterStyle->Stream)
    defaults.DefaultStyle =
        std::make_shared<const TTextStyle>(ReadStyle(*parts.TextMasterStyle, presentation, nullptr, paragraph));
  return defaults;
}

TTextStyles TTextStyles::Read(const TSlide& master, std::vector<std::string>& problems) {
  TTextStyles styles;
  const TPresentation& presentation = master.Presentation();
  try {
    styles.defaults_ = TDocumentTextDefaults::Read(presentation);
  } catch (const ReadError& error) {
    problems.push_back(std::string("the document's default text format could not be read: ") + error.what());
    styles.defaults_ = TDocumentTextDefaults();
    styles.defaults_.DefaultParagraph.Portions.emplace_back();
  }
  // The default style fills the slot of its own text type; a type of 9 or more stays only in the
  // defaults.
  if (const auto& style = styles.defaults_.DefaultStyle; style && style->TextType < kSlotCount)
    styles.slots_[style->TextType] = style;
  // A master without a readable container keeps just the default style.
  if (!master.Record.Stream || !master.Record.IsContainer()) return styles;
  for (auto children = master.Record.GetEnumerator(); !children.Eof(); children.Next()) {
    const TGenericBiff child = children.Current();
    if (child.RecType != rt::kTextMasterStyleAtom || child.Instance >= kSlotCount) continue;
    try {
      // The base is whatever StyleFor finds now, so earlier atoms feed later ones. For example, a
      // type 7 atom read after a type 1 atom inherits from it unless slot 7 is already filled.
      auto style = std::make_shared<TTextStyle>(TDocumentTextDefaults::ReadStyle(
          child, presentation, styles.StyleFor(child.Instance), styles.defaults_.DefaultParagraph));
      resolveStyleColors(master, *style);
      styles.slots_[child.Instance] = std::move(style);
    } catch (const ReadError& error) {
      // The slot keeps its earlier style, which may be the document default.
      problems.push_back(error.what());
    }
  }
  return styles;
}

// Example: type 7 with only slots 1 and 5 filled returns slot 1. Type 3, or any type above 8, goes
// straight to slot 4.
const TTextStyle* TTextStyles::StyleFor(uint32_t textType) const {
  const TTextStyle* style = nullptr;
  switch (textType) {
  case 0:
  case 6: style = firstOf(slots_, {textType, 0, 6}); break;
  case 1:
  case 5:
  case 7:
  case 8: style = firstOf(slots_, {textType, 1, 5, 7, 8}); break;
  // Notes try only their own slot before slot 4.
  case 2: style = slots_[2].get(); break;
  default: break;
  }
  return style ? style : slots_[4].get();
}

// An out-of-range index is ignored.
void TTextStyles::SetSlot(size_t index, std::shared_ptr<const TTextStyle> style) {
  if (index < kSlotCount) slots_[index] = std::move(style);
}

} // namespace movelle::pptfile
