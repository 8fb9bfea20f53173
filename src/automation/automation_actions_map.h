// Stored actions of a shape or a text range as PowerPoint's action settings: the action type
// in ppActionType numbering, the hyperlink's address and sub-address from their own fields and
// the sound played with the action.
#pragma once

#include "automation/automation_action.h"

#include "pptfile/shape_interactions.h"

namespace movelle::platform::automation {

class FileContext;

// ppActionType of a stored action and jump.
int ActionTypeOf(const pptfile::TTextLink& action);
ActionSettingInfo ActionSettingOf(const pptfile::TTextLink& action, const FileContext& context);
ActionSettingsInfo ActionSettingsOf(const pptfile::TShapeInteractions& interactions, const FileContext& context);

} // namespace movelle::platform::automation
