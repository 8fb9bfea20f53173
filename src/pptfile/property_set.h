// Property-set streams (the summary and document summary information of a compound file): a
// list of sections, each a list of typed properties and the names of its user-defined ones.
// Only what the reader needs is decoded: string properties, in each section's own code page.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace movelle::pptfile {

class TSvStream;

using TFormatId = std::array<uint8_t, 16>; // a GUID as stored (first three fields little-endian)

// Property types (VARENUM values) read outside this reader.
inline constexpr uint32_t kVtI4 = 3;
inline constexpr uint32_t kVtLpwstr = 31;
inline constexpr uint32_t kVtBlob = 65;

// The streams of a compound file that hold property sets.
inline constexpr char16_t kSummaryStreamName[] = u"\x05SummaryInformation";
inline constexpr char16_t kDocumentSummaryStreamName[] = u"\x05" u"DocumentSummaryInformation";

// The section of the summary information stream, and its string properties.
inline constexpr TFormatId kSummaryInformationFormat = {0xE0, 0x85, 0x9F, 0xF2, 0xF9, 0x4F, 0x68, 0x10,
                                                        0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9};
inline constexpr uint32_t kPidTitle = 2;
inline constexpr uint32_t kPidSubject = 3;
inline constexpr uint32_t kPidAuthor = 4;
// The first section of the document summary information stream, and its string properties.
inline constexpr TFormatId kDocumentSummaryInformationFormat = {0x02, 0xD5, 0xCD, 0xD5, 0x9C, 0x2E, 0x1B, 0x10,
                                                                0x93, 0x97, 0x08, 0x00, 0x2B, 0x2C, 0xF9, 0xAE};
inline constexpr uint32_t kPidManager = 14;
inline constexpr uint32_t kPidCompany = 15;
// The second section of the document summary information stream: properties named by the
// section's dictionary.
inline constexpr TFormatId kUserDefinedPropertiesFormat = {0x05, 0xD5, 0xCD, 0xD5, 0x9C, 0x2E, 0x1B, 0x10,
                                                           0x93, 0x97, 0x08, 0x00, 0x2B, 0x2C, 0xF9, 0xAE};

struct TPropEntry {
  uint32_t PropertyId = 0;
  uint16_t CodePage = 0;
  std::vector<uint8_t> Bytes; // from the property's 32-bit type on
};

class TpptSectionList {
public:
  static constexpr uint16_t kDefaultCodePage = 1252;

  TFormatId FormatId{};
  uint16_t CodePage = kDefaultCodePage;

  // Stores an entry, replacing one with the same id; entries stay ordered by id.
  void Put(TPropEntry entry);
  const std::vector<TPropEntry>& Entries() const { return entries_; }
  const TPropEntry* Find(uint32_t propertyId) const;
  // The property the section's dictionary names so; null when none is.
  const TPropEntry* FindByName(const std::u16string& name) const;
  void SetName(uint32_t propertyId, std::u16string name) { names_.emplace_back(propertyId, std::move(name)); }
  // A string property (types 8, 30, 31) trimmed of surrounding spaces and control characters;
  // Default when absent or not a string.
  std::u16string GetString(uint32_t propertyId, const std::u16string& defaultValue = {}) const;

private:
  std::vector<TPropEntry> entries_;
  std::vector<std::pair<uint32_t, std::u16string>> names_; // from the dictionary (property 0)
};

class TpptDocProperty {
public:
  uint16_t ByteOrder = 0;
  uint16_t Version = 0;
  uint32_t SystemId = 0;
  TFormatId ClassId{};

  // Reads the header and every section. A stream with another byte order has no sections;
  // a damaged section or property throws ReadError.
  static TpptDocProperty Read(TSvStream& stream);

  const std::vector<TpptSectionList>& Sections() const { return sections_; }
  const TpptSectionList* FindSection(const TFormatId& formatId) const;

private:
  std::vector<TpptSectionList> sections_;
};

} // namespace movelle::pptfile
