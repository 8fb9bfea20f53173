/*
 * Reads the programmable tags of a ProgTags container into name and value pairs and looks up
 * values by name. A binary tag's value is its blob header's offset, written as "$" and hexadecimal
 * digits. ParseTagInteger reads that form back, so OpenBinaryTag can later seek the stored stream
 * to the blob.
 */
#include "pptfile/tags.h"

#include "pptfile/read_error.h"
#include "pptfile/rec_hd_enumerator.h"
#include "pptfile/record_types.h"
#include "pptfile/reader_limits.h"
#include "pptfile/sv_stream.h"

#include <cstdio>

namespace movelle::pptfile {

namespace {

// Folds ASCII letters only; other characters compare unchanged.
char16_t lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

bool equalIgnoringCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

std::u16string hexOffset(uint64_t offset) {
  char text[24];
  // Offset 6700 becomes "$1A2C".
  std::snprintf(text, sizeof text, "$%llX", static_cast<unsigned long long>(offset));
  return std::u16string(text, text + std::char_traits<char>::length(text));
}

} // namespace

int64_t ParseTagInteger(std::u16string_view text) {
  int base = 10;
  if (!text.empty() && text[0] == u'$') {
    base = 16;
    text.remove_prefix(1);
  }
  // At most 15 digits keep the value far below the int64 limit in both bases (16^15 is 2^60), so
  // -1 stays free to mean "not a number".
  if (text.empty() || text.size() > 15) return -1;
  int64_t value = 0;
  for (char16_t c : text) {
    int digit;
    if (c >= u'0' && c <= u'9')
      digit = c - u'0';
    else if (base == 16 && lower(c) >= u'a' && lower(c) <= u'f')
      digit = lower(c) - u'a' + 10;
    else
      return -1;
    value = value * base + digit;
  }
  return value;
}

TTags TTags::Read(TSvStream& stream, const TGenericBiff& progTags) {
  TTags tags;
  tags.stream_ = &stream;
  for (auto tagList = progTags.GetEnumerator(); !tagList.Eof(); tagList.Next()) {
    const TGenericBiff tag = tagList.Current();
    // Other children, and tags that are not containers, are skipped.
    if ((tag.RecType != rt::kProgStringTag && tag.RecType != rt::kProgBinaryTag) || !tag.IsContainer()) continue;
    if (tags.items_.size() >= limits::kMaxListItems) throw ReadError("too many tags");
    TTagItem item;
    int texts = 0;
    for (auto parts = tag.GetEnumerator(); !parts.Eof(); parts.Next()) {
      const TGenericBiff part = parts.Current();
      if (part.IsTextAtom()) {
        // The first text atom is the name, and a string tag's second is its value; any further
        // texts are ignored.
        if (texts == 0)
          item.Name = stream.ReadRecordText(part);
        else if (texts == 1 && tag.RecType == rt::kProgStringTag)
          item.Value = stream.ReadRecordText(part);
        ++texts;
      } else if (part.RecType == rt::kBinaryTagDataBlob && tag.RecType == rt::kProgBinaryTag) {
        item.Value = hexOffset(part.Offset);
      }
    }
    tags.items_.push_back(std::move(item));
  }
  return tags;
}

std::u16string TTags::Value(std::u16string_view name) const {
  for (const auto& item : items_)
    if (equalIgnoringCase(item.Name, name)) return item.Value;
  return {};
}

int64_t TTags::ValueAsInt(std::u16string_view name) const { return ParseTagInteger(Value(name)); }

std::optional<TGenericBiff> TTags::OpenBinaryTag(std::u16string_view name) const {
  const int64_t offset = ValueAsInt(name);
  if (offset < 0 || !stream_) return std::nullopt;
  // Moves the shared stream's position even though the method is const.
  stream_->Seek(static_cast<uint64_t>(offset));
  TGenericBiff header = TGenericBiff::Create(*stream_);
  // A header whose record would end past the stream throws instead of returning a blob that cannot
  // be read.
  if (header.EndOffset() > stream_->Size()) throw ReadError("a binary tag runs past the end of the document stream");
  return header;
}

} // namespace movelle::pptfile
