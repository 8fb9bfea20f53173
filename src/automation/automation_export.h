// What an Export call of a slide, a background or a shape asks for: the picture format, the
// size in pixels (0 keeps the natural size), and the variants the slide builder needs of a
// shape (without its text, unrotated, with an opaque fill, alone on a helper slide).
#pragma once

#include <string>

namespace movelle::platform::automation {

enum class ImageFormat { Png, Jpeg, Wmf };

struct ExportRequest {
  std::string Path;
  ImageFormat Format = ImageFormat::Png;
  int Width = 0;
  int Height = 0;
};

struct ShapeExportVariant {
  bool WithoutText = false;      // the body only (the duplicate with its text emptied)
  bool WithoutRotation = false;  // drawn at rotation 0
  bool OpaqueFill = false;       // fill transparency set to 0
  bool OnHelperSlide = false;    // the whole slide size with only this shape on it
};

} // namespace movelle::platform::automation
