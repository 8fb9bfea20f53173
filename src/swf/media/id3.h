// ID3 tags of MP3 files: version 1 (the last 128 bytes) and version 2 (a header at the start).
// The sound reader needs the version 2 size to find the first audio frame and the version 1 tag
// to know where the audio ends; the text fields are kept for display.
#pragma once

#include "swf/media/media_source.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace movelle::swf {

struct Id3v1Tag {
  std::uint8_t minorVersion = 0; // 0 for ID3v1.0, 1 for ID3v1.1 (with a track number)
  std::string title, artist, album, year, comment; // UTF-8, trailing blanks removed
  std::uint8_t track = 0;
  std::uint8_t genreIndex = 255;
  std::string genre; // name from the 148-entry list, empty for an unknown index
};

struct Id3v2Tag {
  std::uint8_t majorVersion = 0; // 2, 3 or 4
  std::uint8_t revision = 0;
  std::uint8_t flags = 0;
  std::uint64_t size = 0; // bytes from the tag start to the first byte after it (header, footer included)
  std::string title, artist, album, track, year, genre, comment; // UTF-8
};

constexpr std::size_t kId3v1Bytes = 128;

// The name of a genre of the ID3v1 list; empty beyond its 148 entries.
std::string_view id3v1GenreName(std::uint8_t index);

// The tag in the 128 bytes that end at `end`, when they start with "TAG".
std::optional<Id3v1Tag> readId3v1(ByteSource& source, std::uint64_t end);
// The tag that starts at `offset`, when it starts with "ID3". Throws SwfError when the header is
// malformed or the tag runs past the end of the source; frames it cannot read are skipped.
std::optional<Id3v2Tag> readId3v2(ByteSource& source, std::uint64_t offset = 0);

} // namespace movelle::swf
