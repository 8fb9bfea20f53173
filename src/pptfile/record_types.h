// Record type numbers of the presentation binary format and of Office Drawing, as published.
#pragma once

#include <cstdint>

namespace movelle::pptfile::rt {

// Each constant is compared with the 16-bit record type of a record header, as in the switch
// statements that walk a container's children.
inline constexpr uint16_t kDocument = 1000;
inline constexpr uint16_t kDocumentAtom = 1001;
inline constexpr uint16_t kEndDocumentAtom = 1002;
inline constexpr uint16_t kSlide = 1006;
inline constexpr uint16_t kSlideAtom = 1007;
inline constexpr uint16_t kNotes = 1008;
inline constexpr uint16_t kNotesAtom = 1009;
inline constexpr uint16_t kEnvironment = 1010;
inline constexpr uint16_t kSlidePersistAtom = 1011;
inline constexpr uint16_t kMainMaster = 1016;
inline constexpr uint16_t kExObjList = 1033;
inline constexpr uint16_t kDrawingGroup = 1035;
inline constexpr uint16_t kPPDrawing = 1036;
inline constexpr uint16_t kList = 2000;
inline constexpr uint16_t kFontCollection = 2005;
inline constexpr uint16_t kSoundCollection = 2020;
inline constexpr uint16_t kOutlineTextRefAtom = 3998;
inline constexpr uint16_t kTextHeaderAtom = 3999;
inline constexpr uint16_t kTextCharsAtom = 4000;
inline constexpr uint16_t kTextMasterStyleAtom = 4003;
inline constexpr uint16_t kTextCharFormatExceptionAtom = 4004;
inline constexpr uint16_t kTextParagraphFormatExceptionAtom = 4005;
inline constexpr uint16_t kTextBytesAtom = 4008;
inline constexpr uint16_t kTextSpecialInfoDefaultAtom = 4009;
inline constexpr uint16_t kFontEntityAtom = 4023;
inline constexpr uint16_t kFontEmbedDataBlob = 4024;
inline constexpr uint16_t kCString = 4026;
inline constexpr uint16_t kHandout = 4041;
inline constexpr uint16_t kExHyperlinkAtom = 4051;
inline constexpr uint16_t kExHyperlink = 4055;
inline constexpr uint16_t kSlideListWithText = 4080;
inline constexpr uint16_t kUserEditAtom = 4085;
inline constexpr uint16_t kCurrentUserAtom = 4086;
inline constexpr uint16_t kProgTags = 5000;
inline constexpr uint16_t kProgStringTag = 5001;
inline constexpr uint16_t kProgBinaryTag = 5002;
inline constexpr uint16_t kBinaryTagDataBlob = 5003;
inline constexpr uint16_t kPersistDirectoryAtom = 6002;
// Marks encryption data in the stream.
inline constexpr uint16_t kCryptSession10Container = 12052;
inline constexpr uint16_t kTimeVariant = 0xF142;

// Office Drawing records.
inline constexpr uint16_t kOfficeArtDggContainer = 0xF000;
// Office Drawing record types start at 0xF000; this is the drawing container of one slide.
inline constexpr uint16_t kOfficeArtDgContainer = 0xF002;
// Holds a shape's own text records; TShape collects every one of them into ClientTextboxes for its
// text frame.
inline constexpr uint16_t kOfficeArtClientTextbox = 0xF00D;

} // namespace movelle::pptfile::rt
