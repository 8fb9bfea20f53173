// Look-ups of the value records of the automation interface (tags by name, scheme colours by
// number).
#include "automation/automation_error.h"
#include "automation/automation_slide.h"

#include "pptfile/tags.h"

namespace movelle::platform::automation {

std::u16string TagList::Item(std::u16string_view name) const {
  pptfile::TTags tags;
  for (const auto& [tagName, value] : Items) tags.Add({tagName, value});
  return tags.Value(name);
}

uint32_t ColorSchemeInfo::Color(int index) const {
  if (index < 1 || index > static_cast<int>(Colors.size()))
    throw AutomationError("ColorScheme", "Colors", "no scheme colour " + std::to_string(index));
  return Colors[static_cast<size_t>(index - 1)];
}

} // namespace movelle::platform::automation
