// How the drawing gets a text frame's laid-out lines. Laying text out needs the fonts' metrics,
// which the reader does not read: the caller hands in a layout source (the platform's measures
// text in the installed metric-compatible fonts). Without one, frames are drawn in a simple form.
// The source also tells what a master's texts and header and footer items show on a slide.
//
// Positions are in points relative to the top-left corner of the shape's unrotated box; text
// positions are 0-based in the frame's text.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace movelle::pptfile {

class TShape;
class TSlide;
class TTextFrame;

// A part of one run on one line: its characters and where they start and end.
struct TLaidOutPiece {
  size_t Start = 0, Length = 0;
  double Left = 0, Right = 0;
  // The installed font the run was measured in (UTF-8); empty when the run's own font is used.
  std::string Face;
};

struct TLaidOutLine {
  size_t Start = 0, Length = 0; // with the spaces and the break that end it
  double Left = 0, Top = 0, Width = 0, Height = 0;
  double Baseline = 0;
  // Left edge of each character, then the right edge of the last (Length + 1 values).
  std::vector<double> Edges;
  std::vector<TLaidOutPiece> Pieces;
  // The first line of a paragraph with a bullet: where the bullet starts.
  bool HasBullet = false;
  double BulletLeft = 0;
};

struct TLaidOutText {
  std::vector<TLaidOutLine> Lines;
  // Every run and bullet is drawn at this share of its stored size: a placeholder's text that
  // was shrunk to fit its box.
  double FontScale = 1;
  // The text the lines were laid out for when it is not the frame's own: a master's text shown on
  // a slide, its fields reading that slide's values.
  const TTextFrame* ShownFrame = nullptr;
};

class TTextLayoutSource {
public:
  virtual ~TTextLayoutSource() = default;
  // The frame's lines; null when the frame cannot be laid out (it is then drawn in the simple
  // form). The result stays valid as long as the source.
  virtual std::shared_ptr<const TLaidOutText> Layout(const TTextFrame& frame) const = 0;

  // A master's text as it shows on Slide: its fields (slide number, date, header, footer) read
  // the slide's values, and a date, footer or slide-number placeholder reads its item. Null when
  // the text shows as it is. The frame stays valid as long as the source.
  virtual const TTextFrame* ShownOn(const TTextFrame& frame, const TSlide& slide) const {
    (void)frame, (void)slide;
    return nullptr;
  }
  // Whether a master's placeholder shows on Slide: a date, footer or slide-number item that the
  // slide's header and footer settings show; never any other placeholder.
  virtual bool ShowsHeaderFooterItem(const TShape& placeholder, const TSlide& slide) const {
    (void)placeholder, (void)slide;
    return false;
  }
};

} // namespace movelle::pptfile
