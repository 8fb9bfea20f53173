// TTextRange: a shape's text rebuilt as SWF sprites, kept by unit (paragraphs, words or lines,
// runs or letters) so that the animation planning can show the text whole, by paragraph, by
// word or by letter. All coordinates are pixels on the slide (1 point = 1 pixel).
#pragma once

#include <string>
#include <vector>

namespace movelle::swf {
class TFlashMovie;
class TFlashSprite;
} // namespace movelle::swf

namespace movelle::engine {

// One run piece or letter.
struct TTextChar {
  swf::TFlashSprite* Visual = nullptr; // the run sprite, owned by the movie
  int Index = 0;                       // running number over the shape, from 1
  float ShapeLeft = 0, ShapeTop = 0;   // relative to the shape's left and top
  float Left = 0, Top = 0, Width = 0, Height = 0;
  std::u16string Text;
  int Paragraph = 0; // index into TTextRange::Paras
  int Word = -1;     // index into TTextRange::Words, -1 when the piece belongs to no word or line
};

// One word (word-and-letter decomposition) or line (line-and-run decomposition).
struct TTextWord {
  swf::TFlashSprite* Sprite = nullptr; // null when the line's runs sit in the paragraph sprite
  float Left = 0, Top = 0, Width = 0, Height = 0;
  int Index = 0; // from 1, within its paragraph
  std::u16string Text;
  int Paragraph = 0;
};

struct TTextPara {
  swf::TFlashSprite* Sprite = nullptr;
  float Left = 0, Top = 0, Width = 0, Height = 0;
  int Index = 0; // from 1
  std::u16string Text;
  float BulletLeft = 0;
  std::vector<int> Chars; // indices into TTextRange::Chars
  std::vector<int> Words; // indices into TTextRange::Words
};

struct TTextRange {
  std::vector<TTextChar> Chars;
  std::vector<TTextPara> Paras;
  std::vector<TTextWord> Words;
  // The assembled sprite of a text of several paragraphs; null for one paragraph.
  swf::TFlashSprite* Sprite = nullptr;
  float Left = 0, Top = 0, Width = 0, Height = 0;
  float BulletLeft = 0;
  swf::TFlashMovie* Movie = nullptr;

  // What shows the whole text: the assembled sprite, or the only paragraph's sprite.
  swf::TFlashSprite* Visual() const { return Sprite ? Sprite : (Paras.size() == 1 ? Paras.front().Sprite : nullptr); }
  bool Empty() const { return Visual() == nullptr; }
};

} // namespace movelle::engine
