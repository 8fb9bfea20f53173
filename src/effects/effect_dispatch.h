// From PowerPoint's description of an effect to the generator that draws it: the 2002/2003
// effect type with its exit flag and direction, or the 2000 entry effect value.
#pragma once

#include "effects/an_effect.h"

#include <optional>

namespace movelle::effects {

enum class EffectFamily { Entrance, Exit, MotionPath };

struct EffectChoice {
  EffectFamily Family = EffectFamily::Entrance;
  int Type = 10;       // the generator's effect type (10: the generic fade)
  int Code = 0;        // the generator's direction code
  float ExtraDuration = 0;              // seconds added to the effect's duration (crawl)
  std::optional<float> Duration;        // a duration the effect value fixes (flash once)
};

// effectType: PowerPoint's effect type number, or none when it could not be read (taken as fade).
// direction: PowerPoint's direction value; amount: the effect amount (wheel's spokes);
// firstIsMotion: the effect's first behaviour is a motion (custom and preset path types).
EffectChoice ChooseEffect(std::optional<int> effectType, bool exit, int direction, float amount, bool firstIsMotion);
// The entry effect values of the 2000 object model (entrances only).
EffectChoice ChooseEntryEffect2000(int entryEffect);

// The generator's direction code for PowerPoint's direction value (0 when the type has no
// such direction).
int DirectionCode(int effectType, int direction, float amount);

// Runs the chosen generator on the effect (direction code and duration set from the choice).
// Motion paths belong to the path generator and are not drawn here (none is returned).
swf::TFlashPlaceObject* RunEffect(const EffectChoice& choice, TAnEffect effect);

} // namespace movelle::effects
