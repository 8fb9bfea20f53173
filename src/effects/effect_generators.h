// The entrance and exit generators: one call places the object as it looks in the current
// frame of the effect (2002/2003 effect type numbers; Direction holds the generator's code).
#pragma once

#include "effects/an_effect.h"

namespace movelle::effects {

// Each returns the placement it made or changed when its kind hands one on (so that a fade of
// the same object can change it), else none; outside the frame window it does nothing.
swf::TFlashPlaceObject* GenerateEntrance(int effectType, const TAnEffect& effect);
// The entrance played backwards, unless the effect leaves in a way of its own; the object is
// off its depth after the last frame.
swf::TFlashPlaceObject* GenerateExit(int effectType, const TAnEffect& effect);

} // namespace movelle::effects
