/*
 * Recognises the field atoms of a text box by record type and decodes one into a TTextField. Every
 * field starts with a 32-bit character position. DateTime adds a format index byte, and
 * RtfDateTime adds a zero-terminated 8-bit format string of up to 128 bytes.
 */
#include "pptfile/text_fields.h"

#include "pptfile/text_byte_reader.h"
#include "pptfile/text_record_types.h"

#include <algorithm>
#include <optional>

namespace movelle::pptfile {

namespace {

constexpr size_t kRtfFormatBytes = 128;

std::optional<TTextFieldKind> kindOf(uint16_t recType) {
  switch (recType) {
  case rt::kSlideNumberMCAtom: return TTextFieldKind::SlideNumber;
  case rt::kDateTimeMCAtom: return TTextFieldKind::DateTime;
  case rt::kGenericDateMCAtom: return TTextFieldKind::GenericDate;
  case rt::kHeaderMCAtom: return TTextFieldKind::Header;
  case rt::kFooterMCAtom: return TTextFieldKind::Footer;
  case rt::kRtfDateTimeMCAtom: return TTextFieldKind::RtfDateTime;
  default: return std::nullopt;
  }
}

} // namespace

bool IsTextFieldRecord(uint16_t recType) { return kindOf(recType).has_value(); }

TTextField ReadTextField(uint16_t recType, std::span<const uint8_t> bytes) {
  TTextField field;
  // A record type that is not a field atom is read as a slide number field.
  field.Kind = kindOf(recType).value_or(TTextFieldKind::SlideNumber);
  TTextByteReader in(bytes, "a text field");
  field.Position = in.DWord();
  if (field.Kind == TTextFieldKind::DateTime) field.FormatIndex = in.Byte();
  if (field.Kind == TTextFieldKind::RtfDateTime) {
    // A zero-terminated 8-bit format string in a fixed block.
    const size_t length = std::min(kRtfFormatBytes, in.Remaining());
    for (size_t i = 0; i < length; ++i) {
      const uint8_t c = in.Byte();
      if (c == 0) break;
      field.Format.push_back(static_cast<char16_t>(c));
    }
  }
  return field;
}

} // namespace movelle::pptfile
