#include "pptfile/property_set.h"

#include "pptfile/little_endian.h"
#include "pptfile/read_error.h"
#include "pptfile/reader_limits.h"
#include "pptfile/sv_stream.h"
#include "text/code_page.h"
#include "text/utf.h"

#include <algorithm>

namespace movelle::pptfile {

namespace {

constexpr uint32_t kVectorFlag = 0x1000;
constexpr uint32_t kTypeI2 = 2;
constexpr uint32_t kTypeBstr = 8;
constexpr uint32_t kTypeVariant = 12;
constexpr uint32_t kTypeLpstr = 30;

// The stored size of one element of a property type at the stream's position, or 0 for a type
// this reader does not know.
uint64_t elementSize(TSvStream& stream, uint32_t type) {
  switch (type) {
  case 2: case 11: case 18: return 2;
  case 3: case 4: case 9: case 10: return 4;
  case 5: case 6: case 7: case 20: case 21: case 64: return 8;
  case 17: return 1;
  case 8: case 30: case 65: case 70: case 71: return 4 + uint64_t{stream.ReadDWord()};
  case 31: return 4 + 2 * uint64_t{stream.ReadDWord()};
  default: return 0;
  }
}

// The stored size of the property at the stream's position, from its type on; 0 when its type
// is unknown or it does not fit in the stream.
uint64_t storedPropertySize(TSvStream& stream) {
  const uint64_t start = stream.Position();
  const uint32_t type = stream.ReadDWord();
  uint64_t count = 1;
  uint64_t size = 4;
  if (type & kVectorFlag) {
    count = stream.ReadDWord();
    size = 8;
  }
  const uint32_t elementType = type & ~kVectorFlag;
  for (uint64_t i = 0; i < count; ++i) {
    // Each element takes at least one byte, so a count beyond the stream ends the walk here.
    if (start + size >= stream.Size()) return 0;
    stream.Seek(start + size);
    uint32_t storedType = elementType;
    if (elementType == kTypeVariant) {
      storedType = stream.ReadDWord();
      size += 4;
    }
    const uint64_t element = elementSize(stream, storedType);
    if (element == 0) return 0;
    size += element;
  }
  return start + size <= stream.Size() ? size : 0;
}

uint64_t propertySize(TSvStream& stream) {
  try {
    return storedPropertySize(stream);
  } catch (const ReadError&) {
    return 0; // a damaged property is skipped like an unknown one
  }
}

std::u16string trimmed(const std::u16string& text) {
  const auto isSpace = [](char16_t c) { return c <= 0x20; };
  const auto first = std::find_if_not(text.begin(), text.end(), isSpace);
  const auto last = std::find_if_not(text.rbegin(), text.rend(), isSpace).base();
  return first < last ? std::u16string(first, last) : std::u16string();
}

std::u16string untilZero(std::u16string text) {
  const auto zero = text.find(u'\0');
  if (zero != std::u16string::npos) text.resize(zero);
  return text;
}

// The dictionary (property 0): a count, then per entry the id, the length of the name in
// characters with its terminator, and the name in the section's code page (UTF-16 with code page
// 1200, each entry then padded to 4 bytes).
void readDictionary(TSvStream& stream, uint64_t at, TpptSectionList& section) {
  constexpr uint16_t kUnicodeCodePage = 1200;
  stream.Seek(at);
  const uint32_t count = stream.ReadDWord();
  if (count > limits::kMaxPropertiesPerSection) throw ReadError("a property dictionary claims too many names");
  const bool unicode = section.CodePage == kUnicodeCodePage;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t id = stream.ReadDWord();
    const uint64_t bytes = uint64_t{stream.ReadDWord()} * (unicode ? 2 : 1);
    if (bytes > stream.Size() - stream.Position()) throw ReadError("a property name runs past its stream");
    const std::vector<uint8_t> name = stream.ReadBytes(static_cast<size_t>(bytes));
    section.SetName(id, untilZero(unicode ? text::utf16leToText(name.data(), name.size())
                                          : text::decodeWindowsCodePage(name.data(), name.size(), section.CodePage)));
    if (unicode && bytes % 4 != 0) stream.Seek(stream.Position() + 4 - bytes % 4);
  }
}

TpptSectionList readSection(TSvStream& stream, const TFormatId& formatId, uint64_t sectionOffset) {
  TpptSectionList section;
  section.FormatId = formatId;
  stream.Seek(sectionOffset);
  stream.ReadDWord(); // section size
  const uint32_t count = stream.ReadDWord();
  if (count > limits::kMaxPropertiesPerSection) throw ReadError("a property section claims too many properties");
  std::vector<std::pair<uint32_t, uint32_t>> idsAndOffsets;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t id = stream.ReadDWord();
    idsAndOffsets.emplace_back(id, stream.ReadDWord());
  }
  for (const auto& [id, offset] : idsAndOffsets) {
    const uint64_t at = sectionOffset + offset;
    if (id == 0 || at + 4 > stream.Size()) continue; // the dictionary names no string we read
    stream.Seek(at);
    const uint64_t size = propertySize(stream);
    if (size == 0) continue; // a type this reader does not know
    stream.Seek(at);
    TPropEntry entry{id, section.CodePage, stream.ReadBytes(static_cast<size_t>(size))};
    if (id == 1 && loadU32(entry.Bytes.data()) == kTypeI2 && entry.Bytes.size() >= 6)
      section.CodePage = loadU16(entry.Bytes.data() + 4);
    section.Put(std::move(entry));
  }
  // Names last: they are written in the section's code page.
  for (const auto& [id, offset] : idsAndOffsets)
    if (id == 0 && sectionOffset + offset + 4 <= stream.Size()) {
      try {
        readDictionary(stream, sectionOffset + offset, section);
      } catch (const ReadError&) {
        // A damaged dictionary names nothing; the properties stand.
      }
    }
  return section;
}

} // namespace

void TpptSectionList::Put(TPropEntry entry) {
  const auto at = std::lower_bound(entries_.begin(), entries_.end(), entry.PropertyId,
                                   [](const TPropEntry& e, uint32_t id) { return e.PropertyId < id; });
  if (at != entries_.end() && at->PropertyId == entry.PropertyId)
    *at = std::move(entry);
  else
    entries_.insert(at, std::move(entry));
}

const TPropEntry* TpptSectionList::Find(uint32_t propertyId) const {
  for (const auto& entry : entries_)
    if (entry.PropertyId == propertyId) return &entry;
  return nullptr;
}

const TPropEntry* TpptSectionList::FindByName(const std::u16string& name) const {
  for (const auto& [id, entryName] : names_)
    if (entryName == name) return Find(id);
  return nullptr;
}

std::u16string TpptSectionList::GetString(uint32_t propertyId, const std::u16string& defaultValue) const {
  const TPropEntry* entry = Find(propertyId);
  if (!entry || entry->Bytes.size() < 4) return defaultValue;
  const auto& bytes = entry->Bytes;
  const uint32_t type = loadU32(bytes.data());
  if (type == kTypeBstr) return {};
  if ((type != kTypeLpstr && type != kVtLpwstr) || bytes.size() < 8) return defaultValue;
  const uint64_t count = loadU32(bytes.data() + 4);
  const uint64_t available = bytes.size() - 8;
  const uint8_t* text = bytes.data() + 8;
  if (type == kVtLpwstr)
    return trimmed(untilZero(text::utf16leToText(text, static_cast<size_t>(std::min(2 * count, available)))));
  // A code page string: its length counts bytes, terminator included.
  const auto byteCount = static_cast<size_t>(std::min(count, available));
  return trimmed(untilZero(text::decodeWindowsCodePage(text, byteCount, CodePage)));
}

TpptDocProperty TpptDocProperty::Read(TSvStream& stream) {
  TpptDocProperty properties;
  stream.Seek(0);
  properties.ByteOrder = stream.ReadWord();
  properties.Version = stream.ReadWord();
  properties.SystemId = stream.ReadDWord();
  if (properties.ByteOrder != 0xFFFE) return properties;
  stream.Read(properties.ClassId.data(), properties.ClassId.size());
  const uint32_t sectionCount = stream.ReadDWord();
  if (sectionCount > limits::kMaxPropertySections) throw ReadError("a property set claims too many sections");
  std::vector<std::pair<TFormatId, uint32_t>> directory;
  for (uint32_t i = 0; i < sectionCount; ++i) {
    TFormatId formatId;
    stream.Read(formatId.data(), formatId.size());
    directory.emplace_back(formatId, stream.ReadDWord());
  }
  for (const auto& [formatId, offset] : directory)
    properties.sections_.push_back(readSection(stream, formatId, offset));
  return properties;
}

const TpptSectionList* TpptDocProperty::FindSection(const TFormatId& formatId) const {
  for (const auto& section : sections_)
    if (section.FormatId == formatId) return &section;
  return nullptr;
}

} // namespace movelle::pptfile
