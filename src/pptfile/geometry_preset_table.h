// The DrawingML preset shape definitions as compact text, one per preset name (generated data,
// see scripts/geometry_presets.py; the statements are parsed by geometry_preset_shape.h).
#pragma once

#include <span>
#include <string_view>

namespace movelle::pptfile {

struct TPresetDefinitionText {
  std::string_view Name; // the DrawingML preset name ("rect", "roundRect", ...)
  std::string_view Text;
};

std::span<const TPresetDefinitionText> PresetDefinitions();
// The definition of a preset name; null when there is none.
const TPresetDefinitionText* FindPresetDefinition(std::string_view name);

} // namespace movelle::pptfile
