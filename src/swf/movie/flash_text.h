// A text in a movie: a static text (DefineText, glyphs of a TFlashFont) or an edit text
// (DefineEditText).
#pragma once

#include "swf/movie/flash_font.h"
#include "swf/movie/flash_object.h"

#include <optional>
#include <string>
#include <vector>

namespace movelle::swf {

class TFlashText : public TFlashVisualObject {
public:
  // A line anchored at (x, y), the top-left of the text for left alignment (units); the bounds
  // follow the text's extent.
  TFlashText(TFlashFont& font, std::u16string text, int32_t x, int32_t y, PackedColor color);
  // Text in the font's code page.
  TFlashText(TFlashFont& font, std::string_view text8, int32_t x, int32_t y, PackedColor color);
  // A text in a given rectangle (units).
  TFlashText(TFlashFont& font, std::u16string text, TSWFRect rect, PackedColor color);

  TFlashFont& Font() const { return *font_; }
  const std::u16string& WideText() const { return text_; }

  TSWFRGBA Color;
  bool HasColor = true;
  int32_t Height = 0; // twips; 0 takes the font's size
  bool HTML = false, UseOutlines = false, AutoSize = false, Border = false, Multiline = false, NoSelect = false,
       Password = false, ReadOnly = false, WordWrap = false;
  int32_t LetterSpacing = 0; // twips added to every advance
  // Advances in twips, one per character of the text; when given they are written as they are
  // instead of the font's advances and the letter spacing (characters past the end use those).
  std::vector<int32_t> GlyphAdvances;
  std::optional<uint16_t> MaxLength;
  std::string VariableName;
  TSWFMatrix Matrix;

  // Written as an edit text.
  void SetDynamic(bool dynamic);
  bool Dynamic() const { return dynamic_; }
  // 0 left, 1 right, 2 and 3 centre; setting it or a margin asks for layout.
  void SetAlign(uint8_t align);
  void SetLeading(int16_t v);
  void SetLeftMargin(uint16_t v);
  void SetRightMargin(uint16_t v);
  void SetIndent(uint16_t v);
  bool HasLayout() const { return layout_.has_value(); }

  int MinVersion() const override { return dynamic_ ? 4 : 3; }
  void Emit(std::vector<TSWFTag>& out, int version) const override;

  // The bounds as written, in twips.
  TSWFRect TextBounds() const;

private:
  TSWFEditTextLayout& layout();
  int32_t heightTwips() const;
  // Advances of the text's glyphs at Height, in twips, spacing included.
  std::vector<int32_t> advances() const;
  TSWFTag staticText() const;
  TSWFTag editText(int version) const;

  TFlashFont* font_; // not owned
  std::u16string text_;
  bool dynamic_ = false;
  bool autoBounds_ = true;
  int32_t pointX_ = 0, pointY_ = 0; // units
  TSWFRect rect_;                   // units, when not autoBounds_
  std::optional<TSWFEditTextLayout> layout_;
};

} // namespace movelle::swf
