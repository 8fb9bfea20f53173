/*
 * Translates the file reader's stored interactive information into PowerPoint-style action
 * settings. ActionSettingsOf maps the click and mouse-over actions separately through
 * ActionSettingOf. That function takes the action number from ActionTypeOf, the sound from the
 * presentation's sound list and the hyperlink from the shared FileContext.
 */
#include "platform/automation_actions_map.h"

#include "platform/automation_enums.h"
#include "platform/automation_file_context.h"

#include "pptfile/presentation.h"

namespace movelle::platform::automation {

namespace {

using pptfile::TInteractiveInfo;

// ppActionType by stored jump (index).
constexpr int kJumpActions[] = {action_type::kNone,          action_type::kNextSlide, action_type::kPreviousSlide,
                                action_type::kFirstSlide,    action_type::kLastSlide, action_type::kLastSlideViewed,
                                action_type::kEndShow};

} // namespace

int ActionTypeOf(const TInteractiveInfo& info) {
  switch (info.ActionKind) {
  case TInteractiveInfo::Macro: return action_type::kRunMacro;
  case TInteractiveInfo::RunProgram: return action_type::kRunProgram;
  case TInteractiveInfo::Jump:
    // Jump kinds index kJumpActions directly (0 is none, 1 is next slide, up to 6 for end show);
    // any larger value maps to no action.
    return info.JumpKind < std::size(kJumpActions) ? kJumpActions[info.JumpKind] : action_type::kNone;
  case TInteractiveInfo::Hyperlink: return action_type::kHyperlink;
  case TInteractiveInfo::OleAction: return action_type::kOleVerb;
  case TInteractiveInfo::Media: return action_type::kPlay;
  case TInteractiveInfo::CustomShow: return action_type::kNamedSlideShow;
  default: return action_type::kNone;
  }
}

ActionSettingInfo ActionSettingOf(const TInteractiveInfo& info, const FileContext& context) {
  ActionSettingInfo setting;
  setting.Action = ActionTypeOf(info);
  // Bit 0 of the stored flags marks an animated action.
  setting.AnimateAction = (info.Flags & 0x01) != 0;
  // An id of 0 means no sound or hyperlink; an id that is not found leaves the field empty.
  if (info.SoundIdRef != 0)
    if (const auto* sound = context.Presentation().Sounds().FindById(info.SoundIdRef)) setting.SoundName = sound->SoundName;
  if (info.HyperlinkIdRef != 0) {
    if (const auto* link = context.FindHyperlink(info.HyperlinkIdRef)) {
      setting.Hyperlink = {link->Address, link->SubAddress, link->FriendlyName};
      // A program to run is stored as the hyperlink's target.
      if (setting.Action == action_type::kRunProgram) setting.Run = link->Address;
    }
  }
  // For a macro, the macro name sets Run even when a hyperlink was also stored.
  if (setting.Action == action_type::kRunMacro) setting.Run = info.MacroName;
  return setting;
}

ActionSettingsInfo ActionSettingsOf(const pptfile::TShapeInteractions& interactions, const FileContext& context) {
  ActionSettingsInfo settings;
  // An absent click or mouse-over action leaves that setting default-constructed.
  if (interactions.Click) settings.Click = ActionSettingOf(*interactions.Click, context);
  if (interactions.Over) settings.Over = ActionSettingOf(*interactions.Over, context);
  return settings;
}

} // namespace movelle::platform::automation
