// Fields in a text: slide number, date and time (with the format chosen), header and footer.
// Each stands at one character position of the frame's text.
#pragma once

#include <cstdint>
#include <string>

namespace movelle::pptfile {

enum class TTextFieldKind : uint8_t { SlideNumber, DateTime, GenericDate, Header, Footer, RtfDateTime };

struct TTextField {
  TTextFieldKind Kind = TTextFieldKind::SlideNumber;
  uint32_t Position = 0;    // 0-based position in the frame's text
  uint8_t FormatIndex = 0;  // DateTime: the date/time format chosen (0 to 12)
  std::u16string Format;    // RtfDateTime: the format string
};

} // namespace movelle::pptfile

#include <span>

namespace movelle::pptfile {

// Whether a record of a text box is one of the field atoms.
bool IsTextFieldRecord(uint16_t recType);
// The field a field atom's bytes describe. Throws ReadError when they are too short.
TTextField ReadTextField(uint16_t recType, std::span<const uint8_t> bytes);

} // namespace movelle::pptfile
