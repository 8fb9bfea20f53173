/*
 * Decides whether a picture shape's stored JPEG can go into the movie byte for byte and, if so,
 * returns its bytes and size. StoredJpegShownAsItIs gathers every property that changes the look
 * into a TPictureLook, tests it with ShowsStoredJpegAsItIs, then reads the JPEG header to refuse
 * kinds a movie player cannot decode. Every refusal returns nothing, so the caller draws the
 * picture the usual way.
 */
#include "engine/stored_jpeg.h"

#include "pptfile/blip.h"
#include "pptfile/picture_atom.h"
#include "pptfile/picture_draw.h"
#include "pptfile/picture_format.h"
#include "pptfile/picture_recolour.h"
#include "pptfile/presentation.h"
#include "pptfile/shape.h"
#include "pptfile/slide.h"
#include "swf/media/jpeg_reader.h"
#include "swf/format/swf_error.h"

namespace movelle::engine {

bool ShowsStoredJpegAsItIs(const TPictureLook& look) {
  // Every listed property must be at its neutral value; any crop edge, any rotation or any fill
  // transparency above 0 refuses the JPEG.
  return look.PictureType == pptfile::kPictureJpeg && !look.Cropped && !look.Recoloured && !look.TransparentColour &&
         look.FillTransparency == 0 && look.Rotation == 0 && !look.Flipped && !look.Outlined && !look.Shadowed;
}

std::optional<TStoredJpeg> StoredJpegShownAsItIs(const pptfile::TShape& shape, bool outlined,
                                                 double fillTransparency) {
  if (!shape.PictureFormat) return std::nullopt;
  const pptfile::TPictureFormat& format = *shape.PictureFormat;
  // The picture is looked up in the presentation's picture store; a shape whose picture is not
  // found gives nothing.
  const pptfile::TPictureAtom* atom = pptfile::PictureOf(format, shape.Slide().Presentation().PictureStore());
  if (!atom) return std::nullopt;
  const TPictureLook look{
      .PictureType = atom->PictureType(),
      .Cropped = format.CropLeft != 0 || format.CropTop != 0 || format.CropRight != 0 || format.CropBottom != 0,
      .Recoloured = pptfile::NeedsRecolour(format),
      .TransparentColour = format.HasTransparentColor,
      .FillTransparency = fillTransparency,
      .Rotation = shape.Rotation,
      .Flipped = shape.FlipH() || shape.FlipV(),
      .Outlined = outlined,
      .Shadowed = shape.ShadowFormat.has_value(),
  };
  if (!ShowsStoredJpegAsItIs(look)) return std::nullopt;
  const std::vector<uint8_t>& bytes = atom->Data();
  // Empty picture data is refused before the header is read.
  if (bytes.empty()) return std::nullopt;
  try {
    // Only the header is read here; the returned bytes are the stored data unchanged.
    const swf::JpegInfo info = swf::readJpegInfo(bytes);
    // A movie player decodes grey and colour JPEGs of the usual Huffman kinds only.
    if ((info.components != 1 && info.components != 3) || info.arithmetic || info.lossless || info.precision != 8)
      return std::nullopt;
    return TStoredJpeg{bytes, info.width, info.height};
  } catch (const swf::SwfError&) {
    return std::nullopt; // a damaged JPEG is drawn (or refused) by the usual picture path
  }
}

} // namespace movelle::engine
