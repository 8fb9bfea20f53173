// Pictures as movie content: an image definition loaded from a picture file (JPEG embedded as
// it is, BMP decoded, PNG and other formats decoded with their alpha) and the rectangle that
// shows it as a bitmap fill.
#pragma once

#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

namespace movelle::swf {
class TFlashImage;
class TFlashMovie;
class TFlashShape;
} // namespace movelle::swf

namespace movelle::engine {

// Loads formats other than JPEG and BMP for TFlashImage::LoadFromFile. The colours are kept
// straight: the image definition premultiplies them by their alpha once, when it is written.
void LoadPictureWithAlpha(swf::TFlashImage& image, const std::string& path);
// The same for a picture in memory.
void LoadImageWithAlpha(swf::TFlashImage& image, const QImage& picture);

// A new image of the movie from the file.
swf::TFlashImage& AddImage(swf::TFlashMovie& movie, const std::string& path);

// A new image of the movie holding a JPEG file's bytes as they are.
swf::TFlashImage& AddJpegImage(swf::TFlashMovie& movie, std::vector<uint8_t> bytes, uint16_t width, uint16_t height);

// A rectangle 0, 0, width, height (pixels) filled with the image stretched over it.
swf::TFlashShape& AddImageShape(swf::TFlashMovie& movie, swf::TFlashImage& image, int width, int height);

} // namespace movelle::engine
