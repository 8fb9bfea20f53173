// A picture shape's stored JPEG carried into the movie as it is (no second lossy encoding), when
// nothing about the shape changes how the picture looks: no crop, recolouring, transparent
// colour, transparency, rotation, flip, outline or shadow.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace movelle::pptfile {
class TShape;
}

namespace movelle::engine {

// What of a picture shape can change how its stored picture looks.
struct TPictureLook {
  uint16_t PictureType = 0; // the stored picture's type (5 JPEG)
  bool Cropped = false;
  bool Recoloured = false;         // colour mode, brightness, contrast or gamma
  bool TransparentColour = false;  // one colour made transparent
  double FillTransparency = 0;
  double Rotation = 0;
  bool Flipped = false;
  bool Outlined = false;
  bool Shadowed = false;
};

// Whether the stored picture shows as it is: a JPEG that nothing changes.
bool ShowsStoredJpegAsItIs(const TPictureLook& look);

struct TStoredJpeg {
  std::vector<uint8_t> Bytes;
  uint16_t Width = 0, Height = 0;
};

// The stored JPEG of a picture shape that shows it as it is; nothing when the shape changes the
// picture, or the JPEG is damaged or of a kind a movie cannot show (CMYK, arithmetic, lossless).
std::optional<TStoredJpeg> StoredJpegShownAsItIs(const pptfile::TShape& shape, bool outlined,
                                                 double fillTransparency);

} // namespace movelle::engine
