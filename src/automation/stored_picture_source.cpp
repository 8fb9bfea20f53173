/*
 * Decodes each stored picture at most once per identity and converts it to packed straight RGBA
 * for the canvas. While decoding, pixels are reserved against the picture's presentation budget. A
 * picture with no data, or one that fails to decode, is cached as null, so later requests get null
 * without another try.
 */
#include "automation/stored_picture_source.h"

#include "pptfile/picture_atom.h"

#include <cstring>

namespace movelle::platform {

swf::Image toSwfImage(const QImage& image) {
  swf::Image out;
  if (image.isNull()) return out;
  const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
  out.width = rgba.width();
  out.height = rgba.height();
  out.pixels.resize(size_t(out.width) * size_t(out.height));
  // Each row is copied separately through constScanLine, width times four bytes, so the output
  // rows are packed with no stride.
  for (int y = 0; y < out.height; ++y)
    std::memcpy(out.pixels.data() + size_t(y) * size_t(out.width), rgba.constScanLine(y), size_t(out.width) * 4);
  return out;
}

std::shared_ptr<const swf::Image> StoredPictureSource::Decode(const pptfile::TPictureAtom& picture) const {
  if (const auto found = decoded_.find(picture.Identity()); found != decoded_.end()) return found->second;
  std::shared_ptr<const swf::Image> image;
  const std::vector<uint8_t>& data = picture.Data();
  if (data.empty()) {
    problems_.push_back("a stored picture has no data: " + picture.Problem());
  } else {
    PictureLimits limits = limits_;
    uint64_t reserved = 0; // by this decoding, over all its frames
    bool refusedByBudget = false; // then the budget has the line already
    // The decoder calls this once per frame. The budget is passed the running total for the whole
    // decode, not just this frame's count. A refusal is remembered so that the error it causes is
    // not listed twice.
    limits.reservePixels = [&](uint64_t pixels) {
      reserved += pixels;
      auto refused = picture.TakeDecodedPixels(reserved);
      refusedByBudget = refused.has_value();
      return refused;
    };
    try {
      image = std::make_shared<const swf::Image>(
          toSwfImage(decodePicture(picture.PictureType(), picture.Extension(), data, limits)));
    } catch (const PictureDecodeError& e) {
      if (!refusedByBudget) problems_.push_back(std::string("a stored picture cannot be decoded: ") + e.what());
    }
  }
  decoded_.emplace(picture.Identity(), image);
  return image;
}

} // namespace movelle::platform
