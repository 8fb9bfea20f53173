// A picture shape's pixel adjustments applied to its decoded picture: the transparent colour,
// the colour mode (greyscale, black and white, washout) and brightness and contrast.
#pragma once

#include "swf/canvas/draw_canvas.h"

namespace movelle::pptfile {

struct TPictureFormat;

// Whether the picture's pixels must change before it is drawn.
bool NeedsRecolour(const TPictureFormat& format);

// The picture with the shape's adjustments applied.
swf::Image RecolouredPicture(const swf::Image& image, const TPictureFormat& format);

// The picture as a mask: opaque pixels white, transparent ones (alpha 0 or the transparent
// colour) left clear.
swf::Image PictureMask(const swf::Image& image, const TPictureFormat& format);

} // namespace movelle::pptfile
