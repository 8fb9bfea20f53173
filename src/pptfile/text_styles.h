// The text styles of a master: per text type (0 title, 1 body, 2 notes, 4 other, 5 centre body,
// 6 centre title, 7 half body, 8 quarter body) a style with a ruler and one paragraph format per
// indent level. The document's default style (from the Environment) fills the slot of its own
// type; a master's TextMasterStyleAtoms fill theirs.
#pragma once

#include "pptfile/text_paragraph.h"
#include "pptfile/text_ruler.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace movelle::pptfile {

class TPresentation;
class TSlide;
class TGenericBiff;

struct TTextStyleLevel {
  uint16_t Level = 0;   // 0-based indent level
  TParagraph Paragraph; // the level's paragraph and character format (one run)
};

struct TTextStyle {
  uint16_t TextType = 0;
  TTextRuler Ruler;
  std::vector<TTextStyleLevel> Levels;
  // The paragraph of that level (the level number as stored, else the position); null when the
  // style has no such level.
  const TParagraph* LevelParagraph(uint32_t level) const;
};

// The document-wide text defaults of the Environment: the default paragraph (its paragraph and
// character exceptions) and the default text style.
struct TDocumentTextDefaults {
  TParagraph DefaultParagraph;
  std::shared_ptr<const TTextStyle> DefaultStyle; // null when the document has none

  // Throws ReadError when the records are damaged.
  static TDocumentTextDefaults Read(const TPresentation& presentation);
  // One TextMasterStyleAtom; its first level starts from Base's first level (else from
  // BaseParagraph), every later level from the level before it. Throws ReadError when the
  // record is damaged.
  static TTextStyle ReadStyle(const TGenericBiff& textMasterStyleAtom, const TPresentation& presentation,
                              const TTextStyle* base, const TParagraph& baseParagraph);
};

class TTextStyles {
public:
  static constexpr size_t kSlotCount = 9;

  // The styles of a master: the document default style first, then each TextMasterStyleAtom
  // child of the master's container. A damaged style record is left out and described in
  // Problems; the other styles are still read.
  static TTextStyles Read(const TSlide& master, std::vector<std::string>& problems);

  // The style for a text type: its own slot; else title types try 0 then 6, body types 1, 5, 7,
  // 8 in that order; anything still without a style takes slot 4. Null when even that is empty.
  const TTextStyle* StyleFor(uint32_t textType) const;
  const TTextStyle* Slot(size_t index) const { return index < kSlotCount ? slots_[index].get() : nullptr; }
  const TParagraph& DefaultParagraph() const { return defaults_.DefaultParagraph; }

  // Sets a slot (shared, so the document default style can stand in several lists).
  void SetSlot(size_t index, std::shared_ptr<const TTextStyle> style);
  void SetDefaults(TDocumentTextDefaults defaults) { defaults_ = std::move(defaults); }
  const TDocumentTextDefaults& Defaults() const { return defaults_; }

private:
  std::array<std::shared_ptr<const TTextStyle>, kSlotCount> slots_{};
  TDocumentTextDefaults defaults_;
};

} // namespace movelle::pptfile
