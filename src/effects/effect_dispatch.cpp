/*
 * Turns a stored animation's effect type, direction and amount into an EffectChoice and runs the
 * chosen generator. ChooseEffect handles the newer model's type-and-direction pairs, and sends
 * motion-path behaviours to their own family. ChooseEntryEffect2000 maps the 2000 model's single
 * entry value through a table of value ranges. Both give a generator type, a generator-specific
 * direction code and duration changes. Types without a generator keep the default choice, which
 * the code treats as the generic fade. RunEffect applies the choice to a copy of the effect record
 * and calls the entrance or exit generator.
 */
#include "effects/effect_dispatch.h"

#include "effects/effect_generators.h"
#include "effects/effect_math.h"

#include <array>
#include <cmath>
#include <utility>

namespace movelle::effects {
namespace {

// The entrance and exit types with a generator of their own; all others fade.
bool hasGenerator(int type) {
  // Type 10 is absent because the fade is what every type without a generator gets anyway.
  switch (type) {
  case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 11: case 12: case 13: case 14:
  case 15: case 16: case 17: case 18: case 19: case 20: case 21: case 22: case 23: case 25: case 26: case 28:
  case 29: case 30: case 31: case 32: case 33: case 34: case 36: case 39: case 40: case 42: case 43: case 44:
  case 45: case 46: case 47: case 48: case 49: case 50: case 53: return true;
  default: return false;
  }
}

using DirectionMap = std::initializer_list<std::pair<int, int>>;

// The first matching pair wins; a direction not in the map gives code 0.
int lookUp(DirectionMap map, int direction) {
  for (auto [from, to] : map)
    if (from == direction) return to;
  return 0;
}

struct EntryEffectRow {
  // A row covers First to Last inclusive, and Codes is indexed by the value minus First; rows
  // written with {} give code 0.
  int First, Last, Type;
  std::array<int, 8> Codes; // per value from First on
};

// The 2000 object model's entry effect values.
constexpr EntryEffectRow kEntryEffects[] = {
    {257, 257, 1, {}},
    {769, 770, 3, {1, 2}},
    {1025, 1026, 5, {1, 2}},
    {2305, 2306, 14, {1, 2}},
    {2565, 2568, 18, {2, 3, 1, 4}},
    {2817, 2820, 22, {4, 1, 2, 3}},
    {3073, 3074, 4, {2, 1}},
    {3329, 3336, 2, {3, 4, 1, 2, 5, 6, 7, 8}},
    {3337, 3340, 12, {2, 1, 4, 3}},
    {3341, 3344, 7, {3, 4, 1, 2}},
    {3345, 3350, 23, {1, 3, 4, 6, 2, 5}},
    {3351, 3351, 50, {}},
    {3356, 3356, 19, {1}},
    {3585, 3588, 16, {3, 1, 4, 2}},
    {3841, 3843, 11, {}},
};

} // namespace

int DirectionCode(int effectType, int direction, float amount) {
  switch (effectType) {
  case 2:
  // Fly and crawl share one map: direction 1 gives code 4, and direction 5 is not mapped and gives
  // 0.
  case 7: return lookUp({{1, 4}, {2, 1}, {3, 2}, {4, 3}, {6, 5}, {7, 6}, {8, 8}, {9, 7}}, direction);
  case 3:
  case 5:
  case 14:
  case 19: return lookUp({{16, 1}, {17, 2}}, direction);
  case 4:
  case 6:
  case 8:
  case 13: return lookUp({{19, 1}, {20, 2}}, direction);
  case 12:
  case 22: return lookUp({{1, 3}, {2, 4}, {3, 1}, {4, 2}}, direction);
  case 16: return lookUp({{23, 1}, {25, 2}, {24, 3}, {26, 4}}, direction);
  case 17: return lookUp({{16, 1}, {3, 2}, {4, 3}, {1, 4}, {2, 5}}, direction);
  case 18: return lookUp({{9, 1}, {6, 2}, {7, 3}, {8, 4}}, direction);
  case 21: {
    // Wheel takes its spoke count from `amount` rather than from `direction`. A non-finite amount
    // gives 0, an amount of 8 gives 8, and 5 gives 0.
    const int spokes = std::isfinite(amount) ? RoundEven(amount) : 0;
    return spokes == 1 || spokes == 2 || spokes == 3 || spokes == 4 || spokes == 8 ? spokes : 0;
  }
  // Zoom maps two directions to the same code: 30 and 33 give 2, and 31 and 34 give 5.
  case 23: return lookUp({{19, 1}, {30, 2}, {33, 2}, {29, 3}, {20, 4}, {31, 5}, {34, 5}, {32, 6}}, direction);
  default: return 0;
  }
}

EffectChoice ChooseEffect(std::optional<int> effectType, bool exit, int direction, float amount, bool firstIsMotion) {
  // With no stored type, the effect is a fade (10).
  const int type = effectType.value_or(10);
  EffectChoice choice;
  choice.Family = exit ? EffectFamily::Exit : EffectFamily::Entrance;
  // Type 0 or 86 to 149 becomes a motion path only when the first behaviour is a motion. Otherwise
  // it falls through, finds no generator, and fades.
  if ((type == 0 || (type >= 86 && type <= 149)) && firstIsMotion) {
    choice.Family = EffectFamily::MotionPath;
    choice.Type = type;
    return choice;
  }
  // The choice returns with only its family set.
  if (!hasGenerator(type)) return choice; // the generic fade
  choice.Type = type;
  choice.Code = DirectionCode(type, direction, amount);
  // Crawl (type 7) runs one second longer than stored; the 2000 table gives it the same extra
  // second.
  if (type == 7) choice.ExtraDuration = 1.0f;
  return choice;
}

EffectChoice ChooseEntryEffect2000(int entryEffect) {
  EffectChoice choice;
  for (const auto& row : kEntryEffects) {
    if (entryEffect < row.First || entryEffect > row.Last) continue;
    // For example, 3331 lies in the fly row 3329 to 3336, so index 2 gives type 2 with code 1.
    const int index = entryEffect - row.First;
    choice.Type = row.Type;
    choice.Code = row.Codes[size_t(index)];
    if (row.Type == 7) choice.ExtraDuration = 1.0f;
    // Flash-once's speed is in the value: 3841, 3842 and 3843 give 0.5, 1.0 and 1.5 s.
    if (row.Type == 11) choice.Duration = 0.5f * float(index + 1);
    return choice;
  }
  // A value in no row returns the default choice, the fade.
  return choice;
}

// `effect` is a copy, so the changes below never reach the caller's record. A motion path returns
// null without running any generator.
swf::TFlashPlaceObject* RunEffect(const EffectChoice& choice, TAnEffect effect) {
  if (choice.Family == EffectFamily::MotionPath) return nullptr;
  effect.Direction = choice.Code;
  // A set Duration replaces the stored one before ExtraDuration is added, so a 2 s crawl becomes 3
  // s.
  if (choice.Duration) effect.Duration = *choice.Duration;
  effect.Duration += choice.ExtraDuration;
  int type = choice.Type;
  // A box narrower or shorter than 1 px turns dissolve into appear.
  if (type == 9 && (effect.Width < 1 || effect.Height < 1)) type = 1; // nothing to dissolve
  return choice.Family == EffectFamily::Exit ? GenerateExit(type, effect) : GenerateEntrance(type, effect);
}

} // namespace movelle::effects
