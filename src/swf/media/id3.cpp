/*
 * Reads ID3 tags into plain text fields. Version 1 tags come from the fixed block that ends at a
 * given offset and hold fixed-width Latin-1 fields. Version 2.2, 2.3 and 2.4 tags are parsed in
 * three steps: the header and synchsafe size, then any extended header and tag-level
 * unsynchronisation, then a frame walk. readFrames then passes each suitable text or comment frame
 * to storeFrame, which decodes its encoding byte and text into the matching field of Id3v2Tag.
 * Frames that are too large, compressed, encrypted, or not text-like are skipped by their size.
 */
#include "swf/media/id3.h"

#include "swf/media/byte_cursor.h"
#include "text/utf.h"

#include <algorithm>
#include <array>
#include <vector>

namespace movelle::swf {

namespace {

// Version 1 genre names in index order; id3v1GenreName returns an empty view for indices past the
// end.
constexpr std::array<std::string_view, 148> kGenres = {
    "Blues", "Classic Rock", "Country", "Dance", "Disco", "Funk", "Grunge", "Hip-Hop", "Jazz", "Metal",
    "New Age", "Oldies", "Other", "Pop", "R&B", "Rap", "Reggae", "Rock", "Techno", "Industrial",
    "Alternative", "Ska", "Death Metal", "Pranks", "Soundtrack", "Euro-Techno", "Ambient", "Trip-Hop",
    "Vocal", "Jazz+Funk", "Fusion", "Trance", "Classical", "Instrumental", "Acid", "House", "Game",
    "Sound Clip", "Gospel", "Noise", "AlternRock", "Bass", "Soul", "Punk", "Space", "Meditative",
    "Instrumental Pop", "Instrumental Rock", "Ethnic", "Gothic", "Darkwave", "Techno-Industrial",
    "Electronic", "Pop-Folk", "Eurodance", "Dream", "Southern Rock", "Comedy", "Cult", "Gangsta", "Top 40",
    "Christian Rap", "Pop/Funk", "Jungle", "Native American", "Cabaret", "New Wave", "Psychadelic", "Rave",
    "Showtunes", "Trailer", "Lo-Fi", "Tribal", "Acid Punk", "Acid Jazz", "Polka", "Retro", "Musical",
    "Rock & Roll", "Hard Rock", "Folk", "Folk-Rock", "National Folk", "Swing", "Fast Fusion", "Bebob",
    "Latin", "Revival", "Celtic", "Bluegrass", "Avantgarde", "Gothic Rock", "Progressive Rock",
    "Psychedelic Rock", "Symphonic Rock", "Slow Rock", "Big Band", "Chorus", "Easy Listening", "Acoustic",
    "Humour", "Speech", "Chanson", "Opera", "Chamber Music", "Sonata", "Symphony", "Booty Bass", "Primus",
    "Porn Groove", "Satire", "Slow Jam", "Club", "Tango", "Samba", "Folklore", "Ballad", "Power Ballad",
    "Rhythmic Soul", "Freestyle", "Duet", "Punk Rock", "Drum Solo", "A capella", "Euro-House", "Dance Hall",
    "Goa", "Drum & Bass", "Club-House", "Hardcore", "Terror", "Indie", "BritPop", "Negerpunk", "Polsk Punk",
    "Beat", "Christian Gangsta Rap", "Heavy Metal", "Black Metal", "Crossover", "Contemporary Christian",
    "Christian Rock", "Merengue", "Salsa", "Thrash Metal", "Anime", "JPop", "Synthpop"};

constexpr std::size_t kId3v2HeaderBytes = 10;
// Text frames are short; anything longer is not read (pictures and the like are skipped).
constexpr std::size_t kMaxTextFrameBytes = 64 * 1024;
// A tag whose whole body must be undone from unsynchronisation is read at once up to this size.
constexpr std::uint64_t kMaxUnsynchronisedTagBytes = 4 * 1024 * 1024;

// A Latin-1 byte equals its Unicode code point, so each byte is appended as that character; the
// text stops at the first zero byte.
std::string latin1ToUtf8(std::span<const std::uint8_t> bytes) {
  std::string out;
  for (std::uint8_t b : bytes) {
    if (b == 0) break;
    text::appendUtf8(out, b);
  }
  return out;
}

// UTF-16 text up to its terminator; a byte order mark overrides the encoding's byte order.
std::string utf16FrameText(std::span<const std::uint8_t> bytes, bool bigEndian) {
  // A leading FF FE marks little-endian and FE FF marks big-endian; the mark is dropped from the
  // text.
  if (bytes.size() >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF))) {
    bigEndian = bytes[0] == 0xFE;
    bytes = bytes.subspan(2);
  }
  std::u16string units = bigEndian ? text::utf16beToText(bytes.data(), bytes.size())
                                   : text::utf16leToText(bytes.data(), bytes.size());
  // With no terminator, find returns npos and min keeps every unit.
  units.resize(std::min(units.find(u'\0'), units.size()));
  return text::utf16ToUtf8(units);
}

// Bytes are copied without checking that they form valid UTF-8.
std::string utf8Until0(std::span<const std::uint8_t> bytes) {
  std::string out;
  for (std::uint8_t b : bytes) {
    if (b == 0) break;
    out += static_cast<char>(b);
  }
  return out;
}

// Text in one of the four encodings of version 2 tags.
std::string decodeText(std::uint8_t encoding, std::span<const std::uint8_t> bytes) {
  // Encoding 0 and any unknown value are read as Latin-1.
  switch (encoding) {
  case 1: return utf16FrameText(bytes, false);
  case 2: return utf16FrameText(bytes, true);
  case 3: return utf8Until0(bytes);
  default: return latin1ToUtf8(bytes);
  }
}

// Skips one terminated string (the description of a comment frame) in the given encoding.
std::span<const std::uint8_t> afterTerminatedString(std::uint8_t encoding, std::span<const std::uint8_t> bytes) {
  // In UTF-16 the terminator is a 00 00 pair at an even offset. When no terminator is found, the
  // result is empty, so the comment text comes out empty.
  const bool wide = encoding == 1 || encoding == 2;
  const std::size_t step = wide ? 2 : 1;
  for (std::size_t i = 0; i + step <= bytes.size(); i += step) {
    if (bytes[i] == 0 && (!wide || bytes[i + 1] == 0)) return bytes.subspan(i + step);
  }
  return {};
}

std::string trimRight(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
  return text;
}

// "(17)" and "17" name a genre of the version 1 list.
std::string resolveGenre(const std::string& text) {
  std::string digits = text;
  // The size check above 2 means "()" stays as it is, while "(17)" becomes "17".
  if (digits.size() > 2 && digits.front() == '(' && digits.back() == ')') digits = digits.substr(1, digits.size() - 2);
  // At most three digits keeps stoi in range. Any other text, such as "(17)Rock", is returned
  // unchanged.
  if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string::npos) return text;
  const int index = std::stoi(digits);
  // Indices 256 to 999 and indices past the table keep the original text; "(17)" resolves to
  // "Rock".
  const auto name = index < 256 ? id3v1GenreName(static_cast<std::uint8_t>(index)) : std::string_view{};
  return name.empty() ? text : std::string(name);
}

// Removes the zero byte placed after each FF, so FF 00 E0 becomes FF E0. A final FF with nothing
// after it is kept.
std::vector<std::uint8_t> removeUnsynchronisation(std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t> out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    out.push_back(bytes[i]);
    if (bytes[i] == 0xFF && i + 1 < bytes.size() && bytes[i + 1] == 0) ++i;
  }
  return out;
}

// Each byte gives 7 bits, making a 28-bit value: 00 00 02 01 is 2 × 128 + 1 = 257.
std::uint32_t synchsafe(std::span<const std::uint8_t> b) {
  return (std::uint32_t(b[0] & 0x7F) << 21) | (std::uint32_t(b[1] & 0x7F) << 14) | (std::uint32_t(b[2] & 0x7F) << 7) |
         (b[3] & 0x7F);
}

// Byte 0 of a text frame is its encoding; the rest is the text.
void storeFrame(Id3v2Tag& tag, std::string_view id, std::span<const std::uint8_t> content) {
  if (content.empty()) return;
  const std::uint8_t encoding = content[0];
  const auto text = content.subspan(1);
  auto is = [&](std::string_view three, std::string_view four) { return id == three || id == four; };
  if (is("TT2", "TIT2")) tag.title = decodeText(encoding, text);
  else if (is("TP1", "TPE1")) tag.artist = decodeText(encoding, text);
  else if (is("TAL", "TALB")) tag.album = decodeText(encoding, text);
  else if (is("TRK", "TRCK")) tag.track = decodeText(encoding, text);
  else if (is("TYE", "TYER") || (id == "TDRC" && tag.year.empty())) tag.year = decodeText(encoding, text);
  else if (is("TCO", "TCON")) tag.genre = resolveGenre(decodeText(encoding, text));
  else if (is("COM", "COMM") && tag.comment.empty() && text.size() >= 3)
    tag.comment = decodeText(encoding, afterTerminatedString(encoding, text.subspan(3)));
}

// Walks the frames of a tag body held in `body` (already free of tag-level unsynchronisation).
void readFrames(Id3v2Tag& tag, ByteSource& body, std::uint64_t start, std::uint64_t end) {
  // Version 2.2 frame headers have a 3-character id and a 3-byte size. Later versions add a fourth
  // id character, a 4-byte size and two flag bytes.
  const bool v22 = tag.majorVersion == 2;
  const std::size_t headerBytes = v22 ? 6 : 10;
  std::uint64_t position = start;
  while (position + headerBytes <= end) {
    const auto header = body.readExact(position, headerBytes, "an ID3v2 frame header");
    // A zero byte where an id should start marks the padding after the last frame.
    if (header[0] == 0) break; // padding
    const std::string id(header.begin(), header.begin() + (v22 ? 3 : 4));
    std::uint32_t size = 0;
    std::uint16_t flags = 0;
    if (v22) {
      size = (std::uint32_t(header[3]) << 16) | (header[4] << 8) | header[5];
    } else {
      // Version 2.4 frame sizes are synchsafe; version 2.3 sizes are plain big-endian.
      size = tag.majorVersion == 4 ? synchsafe(header.subspan(4, 4))
                                   : (std::uint32_t(header[4]) << 24) | (header[5] << 16) | (header[6] << 8) | header[7];
      flags = static_cast<std::uint16_t>((header[8] << 8) | header[9]);
    }
    const std::uint64_t contentStart = position + headerBytes;
    // The 64-bit sum cannot wrap, so any frame larger than the remaining body stops the walk.
    if (contentStart + size > end) break; // a frame that overruns the tag ends the walk
    // The position advances before the skip tests, so a skipped frame still moves the walk to the
    // next one.
    position = contentStart + size;
    // Only ids starting with T or C get past this test; storeFrame ignores the ones it does not
    // name.
    if (size == 0 || size > kMaxTextFrameBytes || (id[0] != 'T' && id[0] != 'C')) continue;
    // Compressed or encrypted frames are not decoded.
    const bool packed = tag.majorVersion == 3 ? (flags & 0x00C0) != 0 : tag.majorVersion == 4 && (flags & 0x000C) != 0;
    if (packed) continue;
    auto content = body.readExact(contentStart, size, "an ID3v2 frame");
    // The copy gives data a buffer that can be replaced when frame-level unsynchronisation
    // produces a new one.
    std::vector<std::uint8_t> owned(content.begin(), content.end());
    std::span<const std::uint8_t> data(owned);
    // The min calls stop a frame shorter than its flagged prefix from going past its own end.
    if (tag.majorVersion == 3 && (flags & 0x0020)) data = data.subspan(std::min<std::size_t>(1, data.size())); // group id
    if (tag.majorVersion == 4) {
      if (flags & 0x0040) data = data.subspan(std::min<std::size_t>(1, data.size()));   // group id
      if (flags & 0x0001) data = data.subspan(std::min<std::size_t>(4, data.size()));   // data length
      // The comma operator evaluates the right side first: it builds the new vector from data
      // while data still points into the old owned, then assigns it and re-points data.
      if (flags & 0x0002) owned = removeUnsynchronisation(data), data = owned;
    }
    storeFrame(tag, id, data);
  }
}

} // namespace

std::string_view id3v1GenreName(std::uint8_t index) { return index < kGenres.size() ? kGenres[index] : ""; }

std::optional<Id3v1Tag> readId3v1(ByteSource& source, std::uint64_t end) {
  // An end smaller than one version 1 block cannot hold a tag.
  if (end < kId3v1Bytes) return std::nullopt;
  const auto block = source.read(end - kId3v1Bytes, kId3v1Bytes);
  // read may return fewer bytes than asked; a short block or a missing "TAG" mark means there is
  // no tag.
  if (block.size() < kId3v1Bytes || block[0] != 'T' || block[1] != 'A' || block[2] != 'G') return std::nullopt;
  Id3v1Tag tag;
  // Fixed fields: title at 3, artist at 33, album at 63, year at 93, comment at 97, genre at 127.
  tag.title = trimRight(latin1ToUtf8(block.subspan(3, 30)));
  tag.artist = trimRight(latin1ToUtf8(block.subspan(33, 30)));
  tag.album = trimRight(latin1ToUtf8(block.subspan(63, 30)));
  tag.year = trimRight(latin1ToUtf8(block.subspan(93, 4)));
  // Version 1.1 keeps a track number in the last comment byte, after a zero byte.
  const bool hasTrack = block[125] == 0 && block[126] != 0;
  tag.comment = trimRight(latin1ToUtf8(block.subspan(97, hasTrack ? 28 : 30)));
  tag.minorVersion = hasTrack ? 1 : 0;
  tag.track = hasTrack ? block[126] : 0;
  tag.genreIndex = block[127];
  // A genre index past the table gives an empty genre name.
  tag.genre = std::string(id3v1GenreName(tag.genreIndex));
  return tag;
}

std::optional<Id3v2Tag> readId3v2(ByteSource& source, std::uint64_t offset) {
  const auto header = source.read(offset, kId3v2HeaderBytes);
  if (header.size() < 3 || header[0] != 'I' || header[1] != 'D' || header[2] != '3') return std::nullopt;
  // Once the "ID3" mark is present, a short header is an error rather than a missing tag.
  if (header.size() < kId3v2HeaderBytes) throw SwfError("truncated ID3v2 tag header");
  Id3v2Tag tag;
  tag.majorVersion = header[3];
  tag.revision = header[4];
  tag.flags = header[5];
  if (tag.majorVersion < 2 || tag.majorVersion > 4 || tag.majorVersion == 0xFF || tag.revision == 0xFF)
    throw SwfError("unsupported ID3v2 version 2." + std::to_string(tag.majorVersion));
  const auto sizeBytes = header.subspan(6, 4);
  // A size byte with its high bit set is refused.
  for (std::uint8_t b : sizeBytes)
    if (b & 0x80) throw SwfError("ID3v2 tag size is not a synchsafe number");
  const std::uint64_t bodySize = synchsafe(sizeBytes);
  const bool footer = tag.majorVersion == 4 && (tag.flags & 0x10);
  // The total size counts the header and the body, plus a 10-byte footer when a 2.4 tag flags one.
  tag.size = kId3v2HeaderBytes + bodySize + (footer ? kId3v2HeaderBytes : 0);
  if (offset + tag.size > source.size())
    throw SwfError("ID3v2 tag of " + std::to_string(tag.size) + " bytes runs past the end of the file");

  std::uint64_t bodyStart = offset + kId3v2HeaderBytes;
  const std::uint64_t bodyEnd = bodyStart + bodySize;
  // Version 2.4 marks unsynchronisation per frame, which readFrames handles, so the tag-wide pass
  // runs only below 4.
  const bool unsynchronised = tag.majorVersion < 4 && (tag.flags & 0x80);
  // The tag is returned with its header fields and size but no frame fields.
  if (tag.majorVersion == 2 && (tag.flags & 0x40)) return tag; // compressed version 2.2 tag: size only
  if (unsynchronised) {
    // Bodies above the limit are not read; the tag still carries its size.
    if (bodySize > kMaxUnsynchronisedTagBytes) return tag;
    // Frames are then read from the cleaned copy, with offsets counted from its start.
    const auto raw = removeUnsynchronisation(source.readExact(bodyStart, static_cast<std::size_t>(bodySize), "the ID3v2 tag"));
    MemorySource body(raw);
    std::uint64_t start = 0;
    // The 2.3 extended header size leaves out its own 4 bytes, hence the + 4. In 2.2 the 0x40 flag
    // means compression, which returned above.
    if (tag.majorVersion == 3 && (tag.flags & 0x40)) {
      ByteCursor extended(body.readExact(0, 4, "the ID3v2 extended header"));
      start = 4 + std::uint64_t(extended.u32be("the ID3v2 extended header"));
    }
    readFrames(tag, body, start, raw.size());
    return tag;
  }
  if (tag.flags & 0x40) { // extended header
    const auto sizeField = source.readExact(bodyStart, 4, "the ID3v2 extended header");
    // In 2.4 the synchsafe size includes its own 4 bytes; in 2.3 the plain size does not, so 4 is
    // added.
    const std::uint64_t extendedSize =
        tag.majorVersion == 4 ? synchsafe(sizeField)
                              : 4 + ((std::uint64_t(sizeField[0]) << 24) | (sizeField[1] << 16) | (sizeField[2] << 8) | sizeField[3]);
    bodyStart += extendedSize;
  }
  // Offsets here are positions in source, because this body was read without a cleaned copy.
  readFrames(tag, source, bodyStart, bodyEnd);
  return tag;
}

} // namespace movelle::swf
