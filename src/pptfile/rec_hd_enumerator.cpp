/*
 * Walks the record headers of one range of a stream, one nesting level at a time, forward only.
 * The constructor checks the depth and the range, then reads the first header. Next steps to each
 * record's end offset, and every header read must end inside the range. Find and Locate search by
 * record type, and when nothing matches they put the stream back where it was.
 */
#include "pptfile/rec_hd_enumerator.h"

#include "pptfile/read_error.h"
#include "pptfile/reader_limits.h"
#include "pptfile/sv_stream.h"

#include <cstdio>
#include <optional>

namespace movelle::pptfile {

namespace {

// Builds the message for a record that overruns its container, giving its type in hex, its offset
// and the stream name.
std::string describeRecord(const TGenericBiff& header, const std::string& streamName) {
  char text[64];
  std::snprintf(text, sizeof text, "record 0x%04X at offset %llu", header.RecType,
                static_cast<unsigned long long>(header.Offset));
  return text + (" of the \"" + streamName + "\" stream");
}

} // namespace

// With a parent, walks the parent's data one level deeper; without one, walks the whole stream at
// depth 0.
TRecHdEnumerator::TRecHdEnumerator(TSvStream& stream, const TGenericBiff* parent)
    : TRecHdEnumerator(stream, parent ? parent->DataOffset() : 0, parent ? parent->EndOffset() : stream.Size(),
                       parent ? parent->Depth + 1 : 0) {}

// Takes the end before the start, the reverse of the constructor it calls.
TRecHdEnumerator TRecHdEnumerator::CreateRange(TSvStream& stream, uint64_t endOffset, uint64_t startOffset, int depth) {
  return TRecHdEnumerator(stream, startOffset, endOffset, depth);
}

TRecHdEnumerator::TRecHdEnumerator(TSvStream& stream, uint64_t start, uint64_t end, int depth)
    : stream_(&stream), start_(start), end_(end), depth_(depth) {
  if (depth_ > limits::kMaxRecordNesting) throw ReadError("records are nested too deeply");
  if (end_ > stream.Size() || start_ > end_)
    throw ReadError("a record range lies outside the \"" + stream.Name() + "\" stream");
  First();
}

void TRecHdEnumerator::readCurrentAt(uint64_t offset) {
  stream_->Seek(offset);
  current_.ReadHeader(*stream_);
  current_.Depth = depth_;
  // Failing here keeps callers from reading past their container.
  if (current_.EndOffset() > end_) throw ReadError(describeRecord(current_, stream_->Name()) + " runs past the end of its container");
}

// A trailing gap too small for a header ends the walk instead of failing.
bool TRecHdEnumerator::currentIsLast() const { return end_ < current_.EndOffset() + TGenericBiff::kHeaderSize; }

const TGenericBiff* TRecHdEnumerator::First() {
  current_ = TGenericBiff::CreateEmpty();
  if (end_ - start_ < TGenericBiff::kHeaderSize) {
    // An empty range (or a gap too small for a header) has no records.
    atEnd_ = true;
    stream_->Seek(start_);
    return nullptr;
  }
  readCurrentAt(start_);
  atEnd_ = false;
  return &current_;
}

void TRecHdEnumerator::Prior() const { throw ReadError("TRecHdEnumerator Can't backforward"); }

const TGenericBiff* TRecHdEnumerator::Next() {
  if (atEnd_) return nullptr;
  if (currentIsLast()) {
    atEnd_ = true;
    return nullptr;
  }
  readCurrentAt(current_.EndOffset());
  return &current_;
}

// Leaves the stream at the data of the final record; a finished walk gives null.
const TGenericBiff* TRecHdEnumerator::Last() {
  if (atEnd_) return nullptr;
  while (!currentIsLast()) Next();
  current_.SeekToData();
  return &current_;
}

// Any mode but FromFirst starts after the current record.
void TRecHdEnumerator::begin(TSearchMode mode) {
  if (mode == TSearchMode::FromFirst)
    First();
  else
    Next();
}

bool TRecHdEnumerator::SeekTo(uint16_t recType, TSearchMode mode) {
  const TGenericBiff* found = Find(recType, mode);
  if (found) found->SeekToData();
  return found != nullptr;
}

const TGenericBiff* TRecHdEnumerator::Find(uint16_t recType, TSearchMode mode) {
  // The wrap pass covers records that start before the stream position the caller left, not before
  // the current record.
  const uint64_t origin = stream_->Position();
  begin(mode);
  for (; !atEnd_; Next())
    if (current_.RecType == recType) return &current_;
  if (mode == TSearchMode::WrapAround) {
    for (First(); !atEnd_ && current_.Offset < origin; Next())
      if (current_.RecType == recType) return &current_;
  }
  stream_->Seek(origin);
  return nullptr;
}

// Without firstOnly, the forward pass keeps its last match, and the wrap pass runs only if that
// pass found none. The winner is read again so that it becomes current.
bool TRecHdEnumerator::Locate(uint16_t recType, TSearchMode mode, bool firstOnly) {
  const uint64_t origin = stream_->Position();
  std::optional<uint64_t> found;
  begin(mode);
  for (; !atEnd_; Next()) {
    if (current_.RecType != recType) continue;
    found = current_.Offset;
    if (firstOnly) break;
  }
  if (!found && !firstOnly && mode == TSearchMode::WrapAround) {
    for (First(); !atEnd_ && current_.Offset < origin; Next())
      if (current_.RecType == recType) {
        found = current_.Offset;
        break;
      }
  }
  if (!found) {
    stream_->Seek(origin);
    return false;
  }
  readCurrentAt(*found);
  atEnd_ = false;
  return true;
}

} // namespace movelle::pptfile
