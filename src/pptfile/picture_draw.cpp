#include "pptfile/picture_draw.h"

#include "pptfile/blip.h"
#include "pptfile/draw_flags.h"
#include "pptfile/picture_format.h"
#include "pptfile/picture_recolour.h"
#include "pptfile/picture_source.h"
#include "pptfile/picture_store.h"
#include "swf/metafile/metafile_error.h"
#include "swf/metafile/metafile_player.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace movelle::pptfile {

namespace {

// A tiled picture is repeated at most this many times per side (a tiny picture over a page
// would otherwise cost millions of draw calls).
constexpr int kMaxTilesPerSide = 64;

bool isMetafile(const TPictureAtom& atom) {
  return atom.PictureType() == kPictureEmf || atom.PictureType() == kPictureWmf;
}

// Plays a metafile into `destination`; a damaged one draws what it can.
bool playStoredMetafile(swf::DrawCanvas& canvas, const TPictureAtom& atom, const swf::RectD& destination) {
  const std::vector<uint8_t>& data = atom.Data();
  if (data.empty()) return false;
  try {
    swf::playMetafile(data.data(), data.size(), canvas, destination);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// The picture's size in user units at which it is tiled: metafiles by their frame in points,
// bitmaps by their pixels.
std::optional<swf::PointD> naturalSize(const TPictureAtom& atom, const swf::Image* image) {
  if (image) return swf::PointD{double(image->width), double(image->height)};
  try {
    const auto& data = atom.Data();
    const swf::MetafileInfo info = swf::readMetafileInfo(data.data(), data.size());
    const double w = info.widthMm * 72 / 25.4, h = info.heightMm * 72 / 25.4;
    if (w >= 1 && h >= 1) return swf::PointD{w, h};
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

std::shared_ptr<const swf::Image> decoded(const TPictureAtom& atom, const TPictureSource* pictures) {
  if (!pictures || isMetafile(atom)) return nullptr;
  auto image = pictures->Decode(atom);
  return image && !image->empty() ? image : nullptr;
}

// Draws the part of the picture that the crop fractions keep into `box`. Negative crops extend
// the picture with empty space, so the source is clamped to the picture and the destination
// shrunk to match.
void drawCroppedImage(swf::DrawCanvas& canvas, const swf::Image& image, const TPictureFormat& f,
                      const swf::RectD& box) {
  const double w = image.width, h = image.height;
  const swf::RectD source{w * f.CropLeft, h * f.CropTop, w - w * f.CropRight, h - h * f.CropBottom};
  if (source.width() <= 0 || source.height() <= 0) return;
  const swf::RectD kept{std::max(source.left, 0.0), std::max(source.top, 0.0), std::min(source.right, w),
                        std::min(source.bottom, h)};
  if (kept.width() <= 0 || kept.height() <= 0) return;
  const double sx = box.width() / source.width(), sy = box.height() / source.height();
  const swf::RectD destination{box.left + (kept.left - source.left) * sx, box.top + (kept.top - source.top) * sy,
                               box.left + (kept.right - source.left) * sx, box.top + (kept.bottom - source.top) * sy};
  canvas.drawImage(image, kept, destination);
}

// A cropped metafile: the whole frame is placed so that the kept part fills `box`, clipped.
void playCroppedMetafile(swf::DrawCanvas& canvas, const TPictureAtom& atom, const TPictureFormat& f,
                         const swf::RectD& box) {
  const double keptX = 1.0 - f.CropLeft - f.CropRight, keptY = 1.0 - f.CropTop - f.CropBottom;
  if (keptX <= 1e-6 || keptY <= 1e-6) return;
  const double fullW = box.width() / keptX, fullH = box.height() / keptY;
  const swf::RectD frame{box.left - f.CropLeft * fullW, box.top - f.CropTop * fullH,
                         box.left - f.CropLeft * fullW + fullW, box.top - f.CropTop * fullH + fullH};
  canvas.save();
  swf::DrawPath clip;
  clip.addRectangle(box);
  canvas.clip(clip, swf::FillRule::NonZero, swf::ClipOp::Intersect);
  playStoredMetafile(canvas, atom, frame);
  canvas.restore();
}

bool hasCrop(const TPictureFormat& f) {
  return f.CropLeft != 0 || f.CropTop != 0 || f.CropRight != 0 || f.CropBottom != 0;
}

} // namespace

const TPictureAtom* PictureOf(const TPictureFormat& format, const TPictureCollection& store) {
  return format.PictureIndex < 0 ? nullptr : store.Find(format.PictureIndex);
}

bool DrawPicture(swf::DrawCanvas& canvas, const TPictureFormat& format, const TPictureCollection& store,
                 const swf::RectD& box, uint32_t flags, const TPictureSource* pictures) {
  const TPictureAtom* atom = PictureOf(format, store);
  if (!atom || box.width() <= 0 || box.height() <= 0) return false;
  if (isMetafile(*atom)) {
    if (atom->Data().empty()) return false;
    if (flags & draw_flag::kMask) {
      swf::DrawPath whole;
      whole.addRectangle(box);
      canvas.fillPath(whole, swf::Brush::solid(swf::makeRgba(255, 255, 255)), swf::FillRule::NonZero);
      return true;
    }
    if (hasCrop(format))
      playCroppedMetafile(canvas, *atom, format, box);
    else
      playStoredMetafile(canvas, *atom, box);
    return true;
  }
  const auto image = decoded(*atom, pictures);
  if (!image) return false;
  if (flags & draw_flag::kMask)
    drawCroppedImage(canvas, PictureMask(*image, format), format, box);
  else if (NeedsRecolour(format))
    drawCroppedImage(canvas, RecolouredPicture(*image, format), format, box);
  else
    drawCroppedImage(canvas, *image, format, box);
  return true;
}

bool StretchPicture(swf::DrawCanvas& canvas, const TPictureAtom& picture, const swf::RectD& box,
                    const TPictureSource* pictures) {
  if (isMetafile(picture)) return playStoredMetafile(canvas, picture, box);
  const auto image = decoded(picture, pictures);
  if (!image) return false;
  canvas.drawImage(*image, {0, 0, double(image->width), double(image->height)}, box);
  return true;
}

bool TilePicture(swf::DrawCanvas& canvas, const TPictureAtom& picture, const swf::RectD& box,
                 const TPictureSource* pictures) {
  const auto image = decoded(picture, pictures);
  if (!image && !isMetafile(picture)) return false;
  const auto size = naturalSize(picture, image.get());
  if (!size) return false;
  // Rows and columns: one when the picture covers the box, else enough to cover it.
  const auto count = [](double extent, double tile) {
    if (tile >= extent) return 1;
    return static_cast<int>(std::min<double>(std::nearbyint(extent / tile) + 1, kMaxTilesPerSide));
  };
  const int rows = count(box.height(), size->y), columns = count(box.width(), size->x);
  canvas.save();
  swf::DrawPath clip;
  clip.addRectangle(box);
  canvas.clip(clip, swf::FillRule::NonZero, swf::ClipOp::Intersect);
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      const swf::RectD cell{box.left + column * size->x, box.top + row * size->y, box.left + (column + 1) * size->x,
                            box.top + (row + 1) * size->y};
      if (image)
        canvas.drawImage(*image, {0, 0, size->x, size->y}, cell);
      else
        playStoredMetafile(canvas, picture, cell);
    }
  canvas.restore();
  return true;
}

} // namespace movelle::pptfile
