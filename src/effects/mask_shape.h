// Turns mask outlines into a shape character of the movie. An identical shape already in the
// movie is used again, so a masked effect that repeats a frame's mask adds no new character.
#pragma once

#include "effects/mask_figures.h"

namespace movelle::swf {
class TFlashMovie;
class TFlashShape;
} // namespace movelle::swf

namespace movelle::effects {

// The outlines drawn with the pen origin shifted by (−left, −top), so that they line up with
// the target's own drawing; none when the outlines enclose nothing.
swf::TFlashShape* MaskShape(swf::TFlashMovie& movie, const MaskFigures& mask, int32_t left, int32_t top);

} // namespace movelle::effects
