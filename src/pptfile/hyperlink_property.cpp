#include "pptfile/hyperlink_property.h"

#include "pptfile/compound_file.h"
#include "pptfile/little_endian.h"
#include "pptfile/property_set.h"
#include "pptfile/read_error.h"
#include "pptfile/reader_limits.h"
#include "pptfile/sv_stream.h"
#include "text/utf.h"

namespace movelle::pptfile {

namespace {

constexpr uint32_t kVariantsPerLink = 6;
constexpr char16_t kHlinksName[] = u"_PID_HLINKS";

// Reads typed values from a span; any read past its end makes ok false.
struct VariantReader {
  std::span<const uint8_t> bytes;
  size_t at = 0;
  bool ok = true;

  uint32_t dword() {
    if (!ok || bytes.size() - at < 4) {
      ok = false;
      return 0;
    }
    const uint32_t value = loadU32(bytes.data() + at);
    at += 4;
    return value;
  }
  // A VT_LPWSTR value: its length in characters, terminator included, then the characters,
  // padded to 4 bytes.
  std::u16string text() {
    const uint64_t byteCount = uint64_t{dword()} * 2;
    if (!ok || byteCount > bytes.size() - at) {
      ok = false;
      return {};
    }
    std::u16string value = text::utf16leToText(bytes.data() + at, size_t(byteCount));
    if (const auto zero = value.find(u'\0'); zero != std::u16string::npos) value.resize(zero);
    at += size_t(byteCount);
    at += (4 - at % 4) % 4;
    if (at > bytes.size()) ok = false;
    return value;
  }
  // A variant that must be of `type`; its text when it is a string.
  std::u16string variant(uint32_t type) {
    if (dword() != type) ok = false;
    if (!ok) return {};
    if (type == kVtLpwstr) return text();
    dword();
    return {};
  }
};

} // namespace

std::vector<THlinkEntry> DecodeHlinks(std::span<const uint8_t> property) {
  std::vector<THlinkEntry> entries;
  VariantReader blob{property};
  if (blob.dword() != kVtBlob) return entries;
  const uint32_t size = blob.dword();
  if (!blob.ok || size > property.size() - blob.at) return entries;
  VariantReader read{property.subspan(blob.at, size)};
  const uint32_t count = read.dword();
  // Each variant takes at least 8 bytes, so a count beyond the blob is refused before looping.
  if (!read.ok || count % kVariantsPerLink != 0 || count > read.bytes.size() / 8) return entries;
  for (uint32_t link = 0; link < count / kVariantsPerLink && entries.size() < limits::kMaxListItems; ++link) {
    for (int i = 0; i < 4; ++i) read.variant(kVtI4); // hash, application data, shape id, info
    THlinkEntry entry;
    entry.Address = read.variant(kVtLpwstr);
    entry.Location = read.variant(kVtLpwstr);
    if (!read.ok) return {};
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::vector<THlinkEntry> ReadHlinks(const CompoundFile& storage) {
  try {
    auto stream = storage.openStream(kDocumentSummaryStreamName);
    if (!stream) return {};
    TSvStream reader(std::move(*stream));
    const TpptDocProperty properties = TpptDocProperty::Read(reader);
    const TpptSectionList* section = properties.FindSection(kUserDefinedPropertiesFormat);
    const TPropEntry* hlinks = section ? section->FindByName(kHlinksName) : nullptr;
    return hlinks ? DecodeHlinks(hlinks->Bytes) : std::vector<THlinkEntry>{};
  } catch (const ReadError&) {
    return {}; // damaged properties add no addresses
  }
}

} // namespace movelle::pptfile
