/*
 * Maps a shape type to its text-effect preset number through a table of type runs. It then fills a
 * TTextEffect from the geometry-text properties: the strings from the stream, size and spacing as
 * 16.16 fixed values, and the style flags from single bits of one boolean property.
 */
#include "pptfile/geometry_text_effect.h"

#include "pptfile/shape_properties.h"

namespace movelle::pptfile {

namespace {

constexpr uint32_t kTextUnicode = 192, kTextSize = 195, kTextSpacing = 196, kTextFont = 197, kTextBooleans = 255;

// Runs of shape types (first, last) and the preset of the first; presets rise with the types.
struct PresetRun {
  uint16_t First, Last;
  uint8_t Preset;
};
constexpr PresetRun kRuns[] = {
    {137, 153, 2}, {154, 155, 39}, {156, 173, 21}, {174, 175, 19}, {25, 25, 2}, {26, 26, 2},
    {27, 27, 9},   {30, 30, 9},    {28, 28, 21},   {29, 29, 11},   {31, 31, 7},
};

} // namespace

uint8_t TextEffectPresetOfType(uint16_t shapeType) {
  for (const PresetRun& run : kRuns)
    if (shapeType >= run.First && shapeType <= run.Last) return static_cast<uint8_t>(run.Preset + (shapeType - run.First));
  return 1;
}

TTextEffect TextEffectOf(const TDffPropSet& properties, TSvStream* stream, uint16_t shapeType) {
  TTextEffect effect;
  effect.Preset = TextEffectPresetOfType(shapeType);
  if (stream) {
    effect.Text = properties.ComplexString(kTextUnicode, *stream);
    effect.FontName = properties.ComplexString(kTextFont, *stream);
  }
  // Dividing by 65536 reads the value as 16.16 fixed point, so a stored 2359296 gives 36 points.
  // An absent size or spacing keeps its default.
  if (properties.IsPresent(kTextSize)) effect.Size = properties.GetValue(kTextSize) / 65536.0;
  if (properties.IsPresent(kTextSpacing)) effect.Spacing = properties.GetValue(kTextSpacing) / 65536.0;
  const uint32_t flags = properties.GetUnsigned(kTextBooleans);
  auto bit = [flags](int n) { return ((flags >> n) & 1u) != 0; };
  effect.Vertical = bit(13);
  effect.Kern = bit(12);
  effect.Normalize = bit(7);
  effect.Bold = bit(5);
  effect.Italic = bit(4);
  effect.Underline = bit(3);
  effect.Shadow = bit(2);
  return effect;
}

} // namespace movelle::pptfile
