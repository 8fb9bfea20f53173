// A forward-only walk over the records of a byte range of a stream: the children of a container,
// or the top-level records of a stream. Each header read is checked to end inside the range, so
// a child never passes its parent's end.
//
// The usual loop visits each record once and leaves the stream at the current record's data:
//   for (auto e = container.GetEnumerator(); !e.Eof(); e.Next()) use(e.Current());
#pragma once

#include "pptfile/generic_biff.h"

#include <cstdint>

namespace movelle::pptfile {

class TSvStream;

enum class TSearchMode {
  FromFirst = 0,  // search from the first record of the range
  FromNext = 1,   // search from the record after the current one
  WrapAround = 2, // from the next record to the end, then from the first up to where it started
};

class TRecHdEnumerator {
public:
  // The children of Parent, or every top-level record of the stream when Parent is null.
  TRecHdEnumerator(TSvStream& stream, const TGenericBiff* parent);
  // The records in [StartOffset, EndOffset); Depth is the nesting level of those records.
  static TRecHdEnumerator CreateRange(TSvStream& stream, uint64_t endOffset, uint64_t startOffset, int depth);

  const TGenericBiff& Current() const { return current_; }
  TSvStream& Stream() const { return *stream_; }
  uint64_t RangeStart() const { return start_; }
  uint64_t RangeEnd() const { return end_; }

  const TGenericBiff* First();
  // Always throws: the walk only goes forward.
  [[noreturn]] void Prior() const;
  // The following record, or null when the current one was the last.
  const TGenericBiff* Next();
  const TGenericBiff* Last();
  bool Eof() const { return atEnd_; }

  // Find, then position the stream at the found record's data.
  bool SeekTo(uint16_t recType, TSearchMode mode);
  // The first record of that type, or null (the stream position is then unchanged).
  const TGenericBiff* Find(uint16_t recType, TSearchMode mode);
  // Like Find, but unless FirstOnly takes the LAST record of that type; it becomes Current.
  bool Locate(uint16_t recType, TSearchMode mode, bool firstOnly);

private:
  TRecHdEnumerator(TSvStream& stream, uint64_t start, uint64_t end, int depth);
  void readCurrentAt(uint64_t offset);
  bool currentIsLast() const;
  void begin(TSearchMode mode);

  TSvStream* stream_;
  TGenericBiff current_;
  uint64_t start_;
  uint64_t end_;
  int depth_;
  bool atEnd_ = false;
};

} // namespace movelle::pptfile
