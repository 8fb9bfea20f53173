// A shape's or text run's stored interactive information as PowerPoint's action settings: the
// action type in ppActionType numbering, the hyperlink's address and sub-address from their
// own fields, the program or macro, and the sound played with the action.
#pragma once

#include "platform/automation_action.h"

#include "pptfile/shape_interactions.h"

namespace movelle::platform::automation {

class FileContext;

// ppActionType of a stored action and jump.
int ActionTypeOf(const pptfile::TInteractiveInfo& info);
ActionSettingInfo ActionSettingOf(const pptfile::TInteractiveInfo& info, const FileContext& context);
ActionSettingsInfo ActionSettingsOf(const pptfile::TShapeInteractions& interactions, const FileContext& context);

} // namespace movelle::platform::automation
