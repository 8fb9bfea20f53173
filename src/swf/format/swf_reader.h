// Reads an existing SWF file into its header and a list of tags (with the tags inside sprites),
// parsing each tag into its object when asked. Every failure is a SwfError naming the reason.
#pragma once

#include "swf/format/swf_container.h"
#include "swf/format/tag_codec.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace movelle::swf {

struct TSWFTagInfo {
  uint16_t TagCode = 0;
  uint32_t Length = 0;       // body length
  bool LongHeader = false;
  size_t Position = 0;       // offset of the tag header in the body
  uint32_t FrameNumber = 1;  // 1-based frame in which the tag stands
  std::optional<TSWFTag> TagObject; // when parsed
  std::vector<TSWFTagInfo> SubTags; // the tags of a DefineSprite
};

struct TSWFReadOptions {
  bool ParseTags = true;
  bool ParseActions = true;
  ProgressCallback Progress;
  // Returns false to keep one tag unparsed.
  std::function<bool(const TSWFTagInfo&)> OnParseTag;
};

// Largest file read from disk.
inline constexpr uintmax_t kMaxSwfFileSize = uintmax_t{256} << 20;

class TSWFStreamReader {
public:
  static bool CheckHeader(std::span<const uint8_t> file) { return HasSwfSignature(file); }

  // Loads the header and body; throws SwfError. LoadFromFile puts the file name in the message.
  void LoadFromBytes(std::span<const uint8_t> file);
  void LoadFromFile(const std::filesystem::path& path);
  // Builds the tag list from the body. Throws SwfError when the tag framing is broken; a tag
  // whose body is malformed becomes a TSWFErrorTag instead.
  void ReadBody(const TSWFReadOptions& options = {});

  const TSWFHeader& Header() const { return header_; }
  const std::vector<uint8_t>& Body() const { return body_; }
  const std::vector<TSWFTagInfo>& Tags() const { return tags_; }
  // The body encoded again: parsed tags through their encoders, the others byte for byte.
  std::vector<uint8_t> MakeStream(const ProgressCallback& progress = {}) const;

private:
  TSWFHeader header_;
  std::vector<uint8_t> body_;
  std::vector<TSWFTagInfo> tags_;
};

} // namespace movelle::swf
