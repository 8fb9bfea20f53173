/*
 * Tests the ID3 readers on tags built byte by byte. readId3v1 reads the last 128 bytes of a source
 * of a given size. readId3v2 reads a tag at the start of a MemorySource and decodes text frames of
 * versions 2.2 to 2.4 into title, artist, genre, comment and year. The helpers frame, text, tag
 * and concat assemble frames and headers with plain or synchsafe sizes. Malformed headers must
 * throw SwfError with a reason, while a source without a tag gives an empty result.
 */
#include "swf/media/id3.h"

#include "media_test_support.h"

#include <gtest/gtest.h>

namespace movelle::swf {
namespace {

using test::putBe;
using test::putText;

// Builds 128 bytes: TAG, then 30 each for title, artist and album, 4 for year and 28 for comment.
// A zero byte, the track byte and the genre byte follow, which is the version 1.1 layout when the
// track byte is nonzero.
std::vector<std::uint8_t> id3v1(const std::string& title, std::uint8_t trackByte, std::uint8_t genre) {
  std::vector<std::uint8_t> tag{'T', 'A', 'G'};
  auto field = [&](const std::string& text, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) tag.push_back(i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
  };
  field(title, 30);
  // The trailing spaces must be trimmed, since the reader returns Artist.
  field("Artist  ", 30);
  field("Album", 30);
  field("1999", 4);
  field("Comment", 28);
  tag.push_back(0);
  tag.push_back(trackByte);
  tag.push_back(genre);
  return tag;
}

TEST(Id3v1, ReadsTheLast128Bytes) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> tag;
    std::string title;
    std::uint8_t minorVersion, track;
    std::string genre;
  };
  // Genre 17 is Rock, 147 is the last list entry, and 148 lies past the list, giving an empty
  // genre. A zero track byte makes the tag version 1.0, and a Latin-1 title must come back as
  // UTF-8.
  const Case cases[] = {
      {"version 1.1 with a track", id3v1("Song", 7, 17), "Song", 1, 7, "Rock"},
      {"version 1.0 without", id3v1("Song", 0, 0), "Song", 0, 0, "Blues"},
      {"Latin-1 title, last genre", id3v1("Caf\xE9", 1, 147), "Caf\xC3\xA9", 1, 1, "Synthpop"},
      {"unknown genre", id3v1("", 1, 148), "", 1, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fifty filler bytes before the tag check that the reader starts 128 bytes before the given
    // size, not at the start.
    std::vector<std::uint8_t> file(50, 0xAA);
    file.insert(file.end(), c.tag.begin(), c.tag.end());
    MemorySource source(file);
    const auto tag = readId3v1(source, file.size());
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->title, c.title);
    EXPECT_EQ(tag->artist, "Artist");
    EXPECT_EQ(tag->year, "1999");
    EXPECT_EQ(tag->comment, "Comment");
    EXPECT_EQ(tag->minorVersion, c.minorVersion);
    EXPECT_EQ(tag->track, c.track);
    EXPECT_EQ(tag->genre, c.genre);
  }
  // Zeros lack the TAG marker, and a size of 100 is too short for a tag.
  std::vector<std::uint8_t> noTag(200, 0);
  MemorySource source(noTag);
  EXPECT_FALSE(readId3v1(source, noTag.size()));
  EXPECT_FALSE(readId3v1(source, 100)); // fewer than 128 bytes
}

// One frame of a version 2.3 / 2.4 tag.
std::vector<std::uint8_t> frame(const std::string& id, const std::vector<std::uint8_t>& content, int version,
                                std::uint16_t flags = 0) {
  std::vector<std::uint8_t> out;
  putText(out, id);
  // Version 2.4 frame sizes keep seven bits per byte with the top bit clear, so 200 becomes 0, 0,
  // 1, 72.
  if (version == 4) { // synchsafe size
    const std::size_t n = content.size();
    out.insert(out.end(), {std::uint8_t(n >> 21 & 0x7F), std::uint8_t(n >> 14 & 0x7F), std::uint8_t(n >> 7 & 0x7F), std::uint8_t(n & 0x7F)});
  } else {
    // Version 2.3 frame sizes are plain 32-bit big-endian numbers.
    putBe(out, content.size(), 4);
  }
  // Two flag bytes complete the 10-byte frame header.
  putBe(out, flags, 2);
  out.insert(out.end(), content.begin(), content.end());
  return out;
}

// The first byte of a text frame names its encoding: 0 Latin-1, 1 UTF-16 with byte order mark, 2
// UTF-16 big-endian, 3 UTF-8.
std::vector<std::uint8_t> text(std::uint8_t encoding, const std::vector<std::uint8_t>& bytes) {
  std::vector<std::uint8_t> out{encoding};
  out.insert(out.end(), bytes.begin(), bytes.end());
  return out;
}
std::vector<std::uint8_t> ascii(const std::string& s) { return {s.begin(), s.end()}; }

// The ten-byte header holds ID3, the major version, revision 0, the flags and the synchsafe size
// of body plus padding. That size excludes the header, though the reader's reported size includes
// it.
std::vector<std::uint8_t> tag(int version, std::uint8_t flags, const std::vector<std::uint8_t>& body, std::size_t padding = 0) {
  std::vector<std::uint8_t> out{'I', 'D', '3', std::uint8_t(version), 0, flags};
  const std::size_t n = body.size() + padding;
  out.insert(out.end(), {std::uint8_t(n >> 21 & 0x7F), std::uint8_t(n >> 14 & 0x7F), std::uint8_t(n >> 7 & 0x7F), std::uint8_t(n & 0x7F)});
  out.insert(out.end(), body.begin(), body.end());
  out.insert(out.end(), padding, 0);
  return out;
}

std::vector<std::uint8_t> concat(std::initializer_list<std::vector<std::uint8_t>> parts) {
  std::vector<std::uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(Id3v2, ReadsSizeAndTextFramesOfEachVersion) {
  const auto utf16le = std::vector<std::uint8_t>{0xFF, 0xFE, 'H', 0, 0xE9, 0, 0x3D, 0xD8, 0x00, 0xDE, 0, 0}; // "Hé😀"
  const auto utf16be = std::vector<std::uint8_t>{0, 'A', 0, 'B'};
  // Encoding 0, language eng, a NUL-terminated description, then the text that becomes the
  // comment.
  const auto comment = concat({{0}, ascii("eng"), ascii("desc"), {0}, ascii("Nice")});
  std::vector<std::uint8_t> v22;
  // Version 2.2 frames have three-letter ids and three-byte sizes, and the + 1 counts the encoding
  // byte pushed before the text.
  for (auto [id, value] : {std::pair{"TT2", "Old"}, std::pair{"TP1", "Band"}}) {
    putText(v22, id);
    putBe(v22, std::string(value).size() + 1, 3);
    v22.push_back(0);
    putText(v22, value);
  }
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::uint8_t version;
    std::uint64_t size;
    std::string title, artist, genre, comment, year;
  };
  // The 4000 padding bytes and the 100000-byte picture frame must be skipped by size. The 2.3
  // frame flagged 0x0080 is left out, so the title stays empty while the artist is read. (17)
  // refers to genre number 17.
  const Case cases[] = {
      {"version 2.3, Latin-1 and numeric genre",
       tag(3, 0, concat({frame("TIT2", text(0, ascii("Title")), 3), frame("TCON", text(0, ascii("(17)")), 3),
                         frame("COMM", comment, 3), frame("TYER", text(0, ascii("2001")), 3)}), 4000),
       3, 0, "Title", "", "Rock", "Nice", "2001"},
      {"version 2.3, UTF-16 with byte order mark",
       tag(3, 0, concat({frame("TIT2", text(1, utf16le), 3), frame("TPE1", text(2, utf16be), 3)})),
       3, 0, "H\xC3\xA9\xF0\x9F\x98\x80", "AB", "", "", ""},
      {"version 2.4, UTF-8, synchsafe frame sizes, recording time",
       tag(4, 0, concat({frame("TIT2", text(3, ascii("\xC3\xBC" "ber")), 4), frame("TDRC", text(3, ascii("2020-01-02")), 4),
                         frame("TCON", text(3, ascii("Jazz")), 4)})),
       4, 0, "\xC3\xBC" "ber", "", "Jazz", "", "2020-01-02"},
      {"version 2.2, three-letter frames", tag(2, 0, v22, 10), 2, 0, "Old", "Band", "", "", ""},
      {"picture frame skipped", tag(3, 0, concat({frame("APIC", std::vector<std::uint8_t>(100000, 1), 3), frame("TIT2", text(0, ascii("After")), 3)})),
       3, 0, "After", "", "", "", ""},
      {"compressed frame skipped", tag(3, 0, concat({frame("TIT2", text(0, ascii("Packed")), 3, 0x0080), frame("TPE1", text(0, ascii("Plain")), 3)})),
       3, 0, "", "Plain", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemorySource source(c.bytes);
    const auto t = readId3v2(source);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->majorVersion, c.version);
    // The reported size covers the whole tag, header and padding included.
    EXPECT_EQ(t->size, c.bytes.size());
    EXPECT_EQ(t->title, c.title);
    EXPECT_EQ(t->artist, c.artist);
    EXPECT_EQ(t->genre, c.genre);
    EXPECT_EQ(t->comment, c.comment);
    EXPECT_EQ(t->year, c.year);
  }
}

TEST(Id3v2, UndoesUnsynchronisationAndSkipsExtendedHeaderAndFooter) {
  // Tag-level unsynchronisation (version 2.3): every FF is followed by an inserted 00.
  auto body = frame("TIT2", text(0, {'a', 0xFF, 'b'}), 3);
  std::vector<std::uint8_t> stuffed;
  for (std::uint8_t b : body) {
    stuffed.push_back(b);
    if (b == 0xFF) stuffed.push_back(0);
  }
  // Flag 0x80 marks the whole tag as unsynchronised.
  auto unsync = tag(3, 0x80, stuffed);
  MemorySource unsyncSource(unsync);
  EXPECT_EQ(readId3v2(unsyncSource)->title, "a\xC3\xBF" "b");

  // Version 2.3 extended header: its size field does not count itself.
  auto extended = tag(3, 0x40, concat({{0, 0, 0, 6, 0, 0, 0, 0, 0, 0}, frame("TIT2", text(0, ascii("X")), 3)}));
  // Flag 0x40 adds an extended header: a 4-byte size of 6 and six more bytes, ten in all, before
  // the first frame.
  MemorySource extendedSource(extended);
  EXPECT_EQ(readId3v2(extendedSource)->title, "X");

  // Version 2.4 footer: ten more bytes after the body.
  auto withFooter = tag(4, 0x10, frame("TIT2", text(3, ascii("F")), 4));
  // Flag 0x10 adds a ten-byte footer of 3DI, version, revision, flags and size, which the reported
  // tag size must include.
  withFooter.insert(withFooter.end(), {'3', 'D', 'I', 4, 0, 0x10, 0, 0, 0, 0});
  withFooter.insert(withFooter.end(), 20, 0xAB); // audio follows
  MemorySource footerSource(withFooter);
  const auto t = readId3v2(footerSource);
  EXPECT_EQ(t->size, withFooter.size() - 20);
  EXPECT_EQ(t->title, "F");
}

TEST(Id3v2, RefusesMalformedHeaders) {
  // The header declares 127 padding bytes, but the buffer is cut to 60 bytes.
  auto cutTag = tag(3, 0, {}, 0x7F);
  cutTag.resize(60);
  test::expectEachRefused<SwfError>({
      {"header cut short", {'I', 'D', '3', 3, 0}, "truncated ID3v2 tag header"},
      {"size not synchsafe", {'I', 'D', '3', 3, 0, 0, 0, 0, 0x80, 0}, "not a synchsafe number"},
      {"tag past the end", cutTag, "runs past the end"},
      {"version 2.5", {'I', 'D', '3', 5, 0, 0, 0, 0, 0, 0}, "unsupported ID3v2 version 2.5"},
  }, [](const auto& bytes) {
    MemorySource source(bytes);
    readId3v2(source);
  });
  // A wrong marker means no tag rather than an error.
  std::vector<std::uint8_t> none{'I', 'D', '4'};
  MemorySource source(none);
  EXPECT_FALSE(readId3v2(source));
}

} // namespace
} // namespace movelle::swf
