/*
 * Turns a stored text or shape action into PowerPoint-style action settings. ActionTypeOf maps the
 * stored action kind to a ppActionType number, sending jumps through a lookup table.
 * ActionSettingOf adds the sound name and the hyperlink fields, each looked up by id through the
 * FileContext. ActionSettingsOf does this for both the click and the pointer-over action. An id of
 * 0, or an id that finds nothing, leaves that field empty.
 */
#include "automation/automation_actions_map.h"

#include "automation/automation_enums.h"
#include "automation/automation_file_context.h"

#include "pptfile/presentation.h"

namespace movelle::platform::automation {

namespace {

namespace stored = pptfile::interactive_action;

// ppActionType by stored jump (index).
constexpr int kJumpActions[] = {action_type::kNone,          action_type::kNextSlide, action_type::kPreviousSlide,
                                action_type::kFirstSlide,    action_type::kLastSlide, action_type::kLastSlideViewed,
                                action_type::kEndShow};

} // namespace

int ActionTypeOf(const pptfile::TTextLink& info) {
  switch (info.Action) {
  case stored::Macro: return action_type::kRunMacro;
  case stored::RunProgram: return action_type::kRunProgram;
  case stored::Jump:
    // Stored jumps index the table. Jump 3 gives kFirstSlide; 7 or more, outside the table, gives
    // kNone.
    return info.Jump < std::size(kJumpActions) ? kJumpActions[info.Jump] : action_type::kNone;
  case stored::Hyperlink: return action_type::kHyperlink;
  case stored::OleAction: return action_type::kOleVerb;
  case stored::Media: return action_type::kPlay;
  case stored::CustomShow: return action_type::kNamedSlideShow;
  default: return action_type::kNone;
  }
}

ActionSettingInfo ActionSettingOf(const pptfile::TTextLink& info, const FileContext& context) {
  ActionSettingInfo setting;
  setting.Action = ActionTypeOf(info);
  // A sound id of 0 means no sound. An id the presentation does not hold leaves SoundName empty.
  if (info.SoundId != 0)
    if (const auto* sound = context.Presentation().Sounds().FindById(info.SoundId)) setting.SoundName = sound->SoundName;
  if (info.HyperLinkId != 0) {
    if (const auto* link = context.FindHyperlink(info.HyperLinkId)) {
      // TextToDisplay is taken from the hyperlink's FriendlyName.
      setting.Hyperlink = {link->Address, link->SubAddress, link->FriendlyName};
      // A program to run is stored as the hyperlink's target.
      if (setting.Action == action_type::kRunProgram) setting.Run = link->Address;
    }
  }
  return setting;
}

ActionSettingsInfo ActionSettingsOf(const pptfile::TShapeInteractions& interactions, const FileContext& context) {
  ActionSettingsInfo settings;
  // An absent interaction keeps the default setting, whose Action is 0 (kNone).
  if (interactions.Click) settings.Click = ActionSettingOf(*interactions.Click, context);
  if (interactions.Over) settings.Over = ActionSettingOf(*interactions.Over, context);
  return settings;
}

} // namespace movelle::platform::automation
