// Names from a file made into file names: never a path, never a dot segment, limited length,
// one extension, unique within a run.
#include "pptfile/safe_file_name.h"

#include <gtest/gtest.h>

namespace movelle::pptfile {
namespace {

// The cases cover path separators and control characters becoming underscores and surrounding dots
// and spaces being trimmed. A stem of only dots or nothing falls back to "Sound7". An extension
// without a dot is accepted; one holding a path or too long is replaced by "wav". ".MID" becomes
// lower case. A stem already ending in the extension gets no second one.
TEST(SafeFileName, NamesFromTheFileStayOneComponent) {
  const struct {
    std::u16string stem;
    std::u16string extension;
    std::string expected;
  } cases[] = {
      {u"Chime", u".wav", "Chime.wav"},
      {u"Chime.WAV", u".wav", "Chime.WAV"},
      {u"../../etc/passwd", u".wav", "_.._etc_passwd.wav"},
      {u"..", u".wav", "Sound7.wav"},
      {u"...", u"", "Sound7.wav"},
      {u"C:\\Windows\\ding", u"wav", "C__Windows_ding.wav"},
      {u" .hidden. ", u".mp3", "hidden.mp3"},
      {u"a\nb\x01" u"c", u".wav", "a_b_c.wav"},
      {u"Glocke – Ton", u".wav", "Glocke – Ton.wav"},
      {u"song", u"../x", "song.wav"},
      {u"song", u".averyveryverylongext", "song.wav"},
      {u"", u".MID", "Sound7.mid"},
      {std::u16string(300, u'ä'), u".wav", std::string(100, '\0') + ".wav"}, // checked below
  };
  for (const auto& c : cases) {
    const std::string name = SafeFileName(c.stem, c.extension, "Sound7", "wav");
    // Each 'ä' is two UTF-8 bytes, so the 100-byte stem holds exactly 50 whole characters, and its
    // first two bytes are one 'ä'.
    if (c.stem.size() == 300) {
      EXPECT_EQ(name.size(), 100u + 4) << "cut at a character boundary within the limit";
      EXPECT_EQ(name.substr(0, 2), "ä");
      continue;
    }
    EXPECT_EQ(name, c.expected);
  }
}

// Each call adds its result to taken. A collision in any letter case gets the next number before
// the extension, or at the end when there is no extension.
TEST(SafeFileName, UniqueNamesIgnoreCase) {
  std::set<std::string> taken;
  EXPECT_EQ(UniqueFileName("a.wav", taken), "a.wav");
  EXPECT_EQ(UniqueFileName("A.WAV", taken), "A-2.WAV");
  EXPECT_EQ(UniqueFileName("a.wav", taken), "a-3.wav");
  EXPECT_EQ(UniqueFileName("noext", taken), "noext");
  EXPECT_EQ(UniqueFileName("noext", taken), "noext-2");
}

} // namespace
} // namespace movelle::pptfile
