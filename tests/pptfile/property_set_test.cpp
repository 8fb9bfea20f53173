// Property-set streams: string properties in each section's code page, later duplicates win,
// unknown types are skipped and damaged counts are refused.
#include "pptfile/property_set.h"
#include "pptfile/read_error.h"
#include "pptfile/sv_stream.h"
#include "text/utf.h"
#include "record_builder.h"

#include <gtest/gtest.h>

#include <utility>

namespace movelle::pptfile {
namespace {

using namespace test;
using Property = std::pair<uint32_t, Bytes>; // id, bytes from the type on

// Type 2 is the property-set format's 16-bit integer; the two zero bytes pad the value to four
// bytes. In the cases it is stored under id 1, where the reader takes the section's code page.
Bytes codePage(uint16_t page) {
  Bytes out = u32s({2});
  appendU16(out, page);
  appendU16(out, 0);
  return out;
}

// Type 30 followed by a byte count, then the text as given. The caller supplies the terminator, so
// the count includes it: {'A', 0} gives 30, 2, 'A', 0, ten bytes in all.
Bytes lpstr(const Bytes& text) { return concat({u32s({30, static_cast<uint32_t>(text.size())}), text}); }

// Type 31 counts characters, not bytes, and includes the terminator. For example, u"Subject" gives
// a count of 8, then 14 text bytes and two zero bytes.
Bytes lpwstr(const std::u16string& text) {
  return concat({u32s({31, static_cast<uint32_t>(text.size() + 1)}), utf16(text), {0, 0}});
}

// Builds a stream with one section. The header is 28 bytes, then the format id at offset 28 and
// the section offset at 44, so the section starts at 48. The damaged-count test relies on these
// offsets.
Bytes propertyStream(const std::vector<Property>& properties, const TFormatId& format = kSummaryInformationFormat) {
  // The section's size field stays 0, followed by the property count.
  Bytes section = u32s({0, static_cast<uint32_t>(properties.size())});
  // Value offsets are relative to the section start: 8 bytes of size and count, plus 8 per
  // id/offset pair. With two properties, the first value starts at 24.
  uint32_t offset = 8 + 8 * static_cast<uint32_t>(properties.size());
  for (const auto& [id, bytes] : properties) {
    appendU32(section, id);
    appendU32(section, offset);
    offset += static_cast<uint32_t>(bytes.size());
  }
  // Values are appended in the same order as the pairs, so each stored offset points at its own
  // value.
  for (const auto& property : properties) section = concat({section, property.second});
  // 0xFE, 0xFF is the byte-order mark 0xFFFE written low byte first, followed by a zero version
  // word.
  Bytes stream = {0xFE, 0xFF, 0, 0};
  appendU32(stream, 0x00020006);
  stream.resize(stream.size() + 16, 0); // class id
  appendU32(stream, 1);
  stream.insert(stream.end(), format.begin(), format.end());
  // 48 = 28 header bytes + 16 format-id bytes + these 4 offset bytes, so the section directly
  // follows.
  appendU32(stream, 48);
  return concat({stream, section});
}

TpptDocProperty readProperties(const Bytes& bytes) {
  TSvStream stream(CompoundStream::fromBytes("properties", bytes));
  return TpptDocProperty::Read(stream);
}

// "<no section>" and "<default>" keep a missing section apart from a missing or non-string
// property in one comparison.
std::u16string stringOf(const std::vector<Property>& properties, uint32_t id) {
  const auto set = readProperties(propertyStream(properties));
  const TpptSectionList* section = set.FindSection(kSummaryInformationFormat);
  return section ? section->GetString(id, u"<default>") : u"<no section>";
}

// 0x101E is the vector flag 0x1000 on type 30. A count of 0x7FFFFFFF or a length of 1000 cannot
// fit in the bytes that follow, so those properties are dropped rather than read.
TEST(PropertySet, StringProperties) {
  const struct {
    const char* name;
    std::vector<Property> properties;
    uint32_t id;
    std::u16string value;
  } cases[] = {
      {"code page 1200 gives UTF-16 text", {{1, codePage(1200)}, {2, lpstr(concat({utf16(u"Title\u4E2D"), {0, 0}}))}}, 2,
       u"Title\u4E2D"},
      {"a length of 7 is six letters and a terminator", {{4, lpstr({'P', 'o', 't', 't', 'e', 'r', 0})}}, 4, u"Potter"},
      {"the default code page is 1252", {{4, lpstr({'J', 0x9A, 'r', 0})}}, 4, u"J\u0161r"},
      {"the section's own code page decodes the text", {{1, codePage(932)}, {4, lpstr({0x93, 0xFA, 0x96, 0x7B, 0})}}, 4,
       u"\u65E5\u672C"},
      {"UTF-16 string type", {{3, lpwstr(u"Subject")}}, 3, u"Subject"},
      {"surrounding spaces and controls are trimmed", {{2, lpstr({' ', 'T', ' ', '\t', 0})}}, 2, u"T"},
      {"a later duplicate wins", {{4, lpstr({'A', 0})}, {4, lpstr({'B', 0})}}, 4, u"B"},
      {"an unsupported type is skipped", {{2, u32s({72, 1, 2})}, {3, lpstr({'S', 0})}}, 3, u"S"},
      {"the property of the unsupported type is absent", {{2, u32s({72, 1, 2})}, {3, lpstr({'S', 0})}}, 2,
       u"<default>"},
      {"a non-string property gives the default", {{4, u32s({3, 42})}}, 4, u"<default>"},
      {"a string longer than its stream is skipped", {{4, u32s({30, 1000, 0x41414141})}}, 4, u"<default>"},
      {"a vector too long for its stream is skipped", {{4, u32s({0x101E, 0x7FFFFFFF, 1, 0})}}, 4, u"<default>"},
  };
  // Both sides are converted to UTF-8, so a mismatch prints as text.
  for (const auto& c : cases) EXPECT_EQ(text::utf16ToUtf8(stringOf(c.properties, c.id)), text::utf16ToUtf8(c.value)) << c.name;
}

TEST(PropertySet, SectionsAreFoundByFormatId) {
  // The lpstr count of 3 covers "Co" and its terminator.
  const auto set = readProperties(propertyStream({{15, lpstr({'C', 'o', 0})}}, kDocumentSummaryInformationFormat));
  EXPECT_EQ(set.FindSection(kSummaryInformationFormat), nullptr);
  ASSERT_NE(set.FindSection(kDocumentSummaryInformationFormat), nullptr);
  EXPECT_EQ(set.FindSection(kDocumentSummaryInformationFormat)->GetString(kPidCompany), u"Co");
}

TEST(PropertySet, OtherByteOrderHasNoSections) {
  Bytes bytes = propertyStream({{4, lpstr({'A', 0})}});
  // Swapping the mark's bytes makes the reader return no sections instead of throwing.
  bytes[0] = 0xFF, bytes[1] = 0xFE;
  EXPECT_TRUE(readProperties(bytes).Sections().empty());
}

TEST(PropertySet, DamagedCountsAreRefused) {
  Bytes manySections = propertyStream({});
  // Bytes 24 and 25 are the low half of the section count, so the stream now claims 65535 sections
  // while holding one.
  manySections[24] = 0xFF, manySections[25] = 0xFF; // section count
  EXPECT_THROW(readProperties(manySections), ReadError);
  Bytes manyProperties = propertyStream({});
  // The property count sits 4 bytes into the section. Setting its first and last bytes gives
  // 0x7F0000FF.
  manyProperties[48 + 4] = 0xFF, manyProperties[48 + 7] = 0x7F; // property count
  EXPECT_THROW(readProperties(manyProperties), ReadError);
  Bytes truncated = propertyStream({{4, lpstr({'A', 0})}});
  // Cutting to 40 bytes ends the stream inside the format id (bytes 28 to 43), before the section
  // offset.
  truncated.resize(40);
  EXPECT_THROW(readProperties(truncated), ReadError);
}

} // namespace
} // namespace movelle::pptfile
