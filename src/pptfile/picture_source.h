// How the drawing gets pixels of stored bitmap pictures (JPEG, PNG, GIF, TIFF, DIB). The reader
// itself decodes none of them: the caller hands in a decoder (the platform's is Qt-backed).
// Metafiles need no decoder; they are played straight onto the canvas.
#pragma once

#include "swf/canvas/draw_canvas.h"

#include <memory>

namespace movelle::pptfile {

class TPictureAtom;
class TTextLayoutSource;

class TPictureSource {
public:
  virtual ~TPictureSource() = default;
  // The decoded picture, or null when it cannot be decoded (the shape is then drawn without it).
  virtual std::shared_ptr<const swf::Image> Decode(const TPictureAtom& picture) const = 0;
  // The caller's text layout, handed in along with the pictures; null draws text frames in the
  // simple form.
  virtual const TTextLayoutSource* TextLayouts() const { return nullptr; }
};

} // namespace movelle::pptfile
