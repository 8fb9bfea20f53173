// Programmable tags (name and value) of a presentation, slide or shape. A binary tag's value is
// "$" and the hexadecimal stream offset of its data blob, so that it can be opened later.
#pragma once

#include "pptfile/generic_biff.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace movelle::pptfile {

class TSvStream;

struct TTagItem {
  std::u16string Name;
  std::u16string Value;
};

class TTags {
public:
  TTags() = default;
  // The tags of a ProgTags container.
  static TTags Read(TSvStream& stream, const TGenericBiff& progTags);

  const std::vector<TTagItem>& Items() const { return items_; }
  size_t Count() const { return items_.size(); }
  void Add(TTagItem item) { items_.push_back(std::move(item)); }

  // The value of the first tag of that name (ignoring case), else empty.
  std::u16string Value(std::u16string_view name) const;
  // That value as an integer ("$" introduces hexadecimal); -1 when empty or not a number.
  int64_t ValueAsInt(std::u16string_view name) const;
  // Forgets the stream once the file has been closed; binary tags can no longer be opened.
  void DetachStream() { stream_ = nullptr; }
  // The header of the binary tag's data blob, read from the stream; nothing for a missing tag.
  std::optional<TGenericBiff> OpenBinaryTag(std::u16string_view name) const;

private:
  TSvStream* stream_ = nullptr; // not owned; the stream the tags were read from
  std::vector<TTagItem> items_;
};

// Parses "123" or "$1A2B" as a non-negative integer; -1 when it is not such a number.
int64_t ParseTagInteger(std::u16string_view text);

} // namespace movelle::pptfile
