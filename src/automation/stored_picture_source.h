// The Qt-backed picture source the presentation drawing decodes stored bitmap pictures through
// (JPEG, PNG, GIF, TIFF, DIB), keeping each decoded picture for the life of the source so that
// a picture used on many slides is decoded once. Decoded pixels are taken from the picture's
// presentation budget. Pictures that cannot be decoded are remembered as such and left out of
// the drawing.
#pragma once

#include "pptfile/picture_source.h"
#include "platform/picture_decoder.h"

#include <QImage>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace movelle::platform {

class StoredPictureSource : public pptfile::TPictureSource {
public:
  explicit StoredPictureSource(PictureLimits limits = {}) : limits_(limits) {}

  std::shared_ptr<const swf::Image> Decode(const pptfile::TPictureAtom& picture) const override;

  // Why pictures could not be decoded, one line each, in the order they were met; those left out
  // for want of budget are listed by the presentation's budget instead.
  const std::vector<std::string>& Problems() const { return problems_; }

private:
  PictureLimits limits_;
  // Keyed by the picture's identity (shared by store entries naming one picture), which lives
  // as long as its presentation.
  mutable std::map<const void*, std::shared_ptr<const swf::Image>> decoded_;
  mutable std::vector<std::string> problems_;
};

// A QImage as a canvas picture (straight RGBA).
swf::Image toSwfImage(const QImage& image);

} // namespace movelle::platform
