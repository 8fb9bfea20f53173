/*
 * Turns a movie body into a flat list of tags and back again. LoadFromBytes or LoadFromFile fills
 * the header and body and clears any old tag list. ReadBody then walks the body with walkTags,
 * recording each tag's offset, frame and, when asked, its decoded object. MakeStream builds a body
 * from that list again. Each sprite is walked a second time for its inner tags, which land in
 * SubTags. Broken tag framing throws SwfError, while a malformed tag body only yields an error
 * object from DecodeTag.
 */
#include "swf/format/swf_reader.h"

#include "swf/format/bit_reader.h"
#include "swf/format/swf_error.h"
#include "swf/format/tag_header.h"

#include <cmath>
#include <fstream>
#include <iterator>

namespace movelle::swf {

namespace {

// Walks the tags of `bytes` (a body or a sprite's control tags). `base` is the offset of
// `bytes` within the movie body, for the positions recorded.
std::vector<TSWFTagInfo> walkTags(std::span<const uint8_t> bytes, size_t base, const TSWFReadOptions& options,
                                  const TagContext& context, bool reportProgress) {
  std::vector<TSWFTagInfo> tags;
  BitReader r(bytes);
  uint32_t frame = 1;
  // Each pass reads one header and skips its body, so the loop ends when the last body reaches the
  // end of the bytes.
  while (!r.AtEnd()) {
    if (reportProgress && options.Progress)
      options.Progress(static_cast<int>(std::lround(100.0 * r.Position() / bytes.size())), ProgressKind::ReadingTags);
    TSWFTagInfo info;
    info.Position = base + r.Position();
    TagHeader h;
    // A header cut short is reported again with its offset within the movie body, which the
    // reader's own error does not give.
    try {
      h = ReadTagHeader(r);
    } catch (const SwfError&) {
      throw SwfError("truncated tag header at offset " + std::to_string(info.Position));
    }
    info.TagCode = h.Code;
    info.Length = h.Length;
    info.LongHeader = h.LongHeader;
    info.FrameNumber = frame;
    // Checked before the skip, so a length past the end fails with the tag's name and both sizes
    // rather than with a short read.
    if (h.Length > r.Remaining())
      throw SwfError("tag " + TagName(h.Code) + " at offset " + std::to_string(info.Position) + " claims " +
                     std::to_string(h.Length) + " bytes but only " + std::to_string(r.Remaining()) + " remain");
    size_t bodyStart = r.Position();
    auto body = bytes.subspan(bodyStart, h.Length);
    r.Skip(h.Length);
    // OnParseTag is asked only when ParseTags is on. Returning false leaves TagObject empty, and
    // MakeStream then copies the tag's bytes as read.
    bool parse = options.ParseTags && (!options.OnParseTag || options.OnParseTag(info));
    if (parse) info.TagObject = DecodeTag(h.Code, body, h.LongHeader, context);
    // The first four bytes of a sprite body are its identifier and frame count, and its control
    // tags follow. The inner walk has InsideSprite set, so a sprite within it is not walked; it
    // also reports no progress and counts its frames from 1 again.
    if (h.Code == 39 && !context.InsideSprite && h.Length >= 4) {
      TagContext inner = context;
      inner.InsideSprite = true;
      try {
        info.SubTags = walkTags(body.subspan(4), base + bodyStart + 4, options, inner, false);
      } catch (const SwfError&) {
        // The sprite's own object (an error tag when broken) already tells what is wrong.
      }
    }
    // Frames are counted by ShowFrame tags, so the tags after the nth ShowFrame stand in frame
    // n+1.
    if (h.Code == 1) ++frame;
    tags.push_back(std::move(info));
  }
  return tags;
}

} // namespace

void TSWFStreamReader::LoadFromBytes(std::span<const uint8_t> file) {
  TSWFLoaded loaded = LoadSwf(file);
  header_ = loaded.Header;
  body_ = std::move(loaded.Body);
  // The tag list belongs to the old body, so ReadBody has to run again after each load.
  tags_.clear();
}

void TSWFStreamReader::LoadFromFile(const std::filesystem::path& path) {
  const std::string name = path.string();
  std::error_code ec;
  uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) throw SwfError(name + ": cannot read the file (" + ec.message() + ")");
  // kMaxSwfFileSize is 256 << 20, which is 268435456 bytes. The size is checked before any byte is
  // read.
  if (size > kMaxSwfFileSize) throw SwfError(name + ": file larger than " + std::to_string(kMaxSwfFileSize) + " bytes");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SwfError(name + ": cannot open the file");
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  try {
    LoadFromBytes(bytes);
  } catch (const SwfError& e) {
    throw SwfError(name + ": " + e.what());
  }
}

void TSWFStreamReader::ReadBody(const TSWFReadOptions& options) {
  TagContext context;
  context.Version = header_.Version;
  context.DecodeActions = options.ParseActions;
  tags_ = walkTags(body_, 0, options, context, true);
}

std::vector<uint8_t> TSWFStreamReader::MakeStream(const ProgressCallback& progress) const {
  std::vector<uint8_t> out;
  BitWriter w(out);
  TagContext context;
  context.Version = header_.Version;
  for (size_t i = 0; i < tags_.size(); ++i) {
    // Progress counts the tags done: with 4 tags it reports 25, 50, 75 and 100.
    if (progress) progress(static_cast<int>(std::lround(100.0 * (i + 1) / tags_.size())), ProgressKind::EncodingObjects);
    const TSWFTagInfo& info = tags_[i];
    if (info.TagObject) {
      WriteTag(w, *info.TagObject, context);
    } else {
      // Position points at the tag header, so the copy spans the 6-byte long or 2-byte short
      // header plus the body, exactly as read.
      size_t size = (info.LongHeader ? 6 : 2) + info.Length;
      w.WriteBytes(std::span<const uint8_t>(body_).subspan(info.Position, size));
    }
  }
  return out;
}

} // namespace movelle::swf
