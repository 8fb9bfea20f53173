// Reading and writing the text formatting exceptions in their published layout. Each field is
// present only when its mask bit says so, and fields this reader does not use still take their
// published sizes, so the fields after them are read from the right place.
#pragma once

#include "pptfile/text_byte_reader.h"
#include "pptfile/text_exceptions.h"

#include <cstdint>
#include <vector>

namespace movelle::pptfile {

TParagraphException ReadParagraphException(TTextByteReader& in);
TCharacterException ReadCharacterException(TTextByteReader& in);
TSpecialInfoException ReadSpecialInfoException(TTextByteReader& in);
TParagraphException9 ReadParagraphException9(TTextByteReader& in);
TRulerValues ReadRulerValues(TTextByteReader& in);

// The writers emit exactly the fields the masks announce (used to build test files and fuzz inputs).
void WriteParagraphException(const TParagraphException& value, std::vector<uint8_t>& out);
void WriteCharacterException(const TCharacterException& value, std::vector<uint8_t>& out);
void WriteSpecialInfoException(const TSpecialInfoException& value, std::vector<uint8_t>& out);
void WriteParagraphException9(const TParagraphException9& value, std::vector<uint8_t>& out);
void WriteRulerValues(const TRulerValues& value, std::vector<uint8_t>& out);

} // namespace movelle::pptfile
