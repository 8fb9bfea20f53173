// Record types of text boxes and their extensions, and the text properties of a shape.
#pragma once

#include <cstdint>

namespace movelle::pptfile::rt {

// Record types found by comparing a child record's RecType, as in the Find calls for the
// interactive info and paragraph extension atoms.
inline constexpr uint16_t kStyleTextPropAtom = 4001;
inline constexpr uint16_t kMasterTextPropAtom = 4002;
inline constexpr uint16_t kTextRulerAtom = 4006;
inline constexpr uint16_t kTextSpecialInfoAtom = 4010;
inline constexpr uint16_t kStyleTextProp9Atom = 4012;
inline constexpr uint16_t kOutlineTextProps9Container = 4014;
// In an OutlineTextProps9Container, each of these header atoms names a slide id and a text type
// for the StyleTextProp9Atom that follows it.
inline constexpr uint16_t kOutlineTextPropsHeaderExAtom = 4015;
inline constexpr uint16_t kSlideNumberMCAtom = 4056;
inline constexpr uint16_t kTextInteractiveInfoAtom = 4063;
inline constexpr uint16_t kInteractiveInfoAtom = 4083;
inline constexpr uint16_t kDateTimeMCAtom = 4087;
inline constexpr uint16_t kGenericDateMCAtom = 4088;
inline constexpr uint16_t kHeaderMCAtom = 4089;
inline constexpr uint16_t kFooterMCAtom = 4090;
inline constexpr uint16_t kRtfDateTimeMCAtom = 4117;

} // namespace movelle::pptfile::rt

namespace movelle::pptfile::prop {

// Numbers of a shape's text properties, kept in their own namespace apart from the record types.
inline constexpr uint16_t kTextLeft = 129;
inline constexpr uint16_t kTextTop = 130;
inline constexpr uint16_t kTextRight = 131;
inline constexpr uint16_t kTextBottom = 132;
inline constexpr uint16_t kWrapText = 133;
inline constexpr uint16_t kAnchorText = 135;
inline constexpr uint16_t kTextFlow = 136;
inline constexpr uint16_t kFontRotation = 137;
inline constexpr uint16_t kTextDirection = 139;
inline constexpr uint16_t kTextBooleans = 191;

} // namespace movelle::pptfile::prop
