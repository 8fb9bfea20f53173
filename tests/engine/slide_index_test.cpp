// The slide index in swfs.xml: UTF-16 with a byte order mark, the size first, one Slide element
// per slide under the first Slides element, texts escaped, and a clear error for a damaged file.
#include "engine/slide_index.h"

#include <QDomDocument>
#include <QFile>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace movelle::engine {
namespace {

class SlideIndex : public ::testing::Test {
protected:
  void SetUp() override {
    // Each test gets its own folder under the system temp directory, named with the process id so
    // that test processes running side by side never share a swfs.xml.
    folder_ = std::filesystem::temp_directory_path() / ("movelle-index-" + std::to_string(getpid()));
    // Clearing first removes anything an earlier run with the same process id left behind, so a
    // test that needs a missing file really starts without one.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    file_ = folder_ / "swfs.xml";
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // The open check uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in
  // functions returning void.
  QByteArray bytes() const {
    QFile file(QString::fromStdString(file_.string()));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
  }
  // The DOM parser gets the raw bytes, byte order mark included, so the tests read the file the
  // way any XML reader would.
  QDomElement root() const {
    QDomDocument document;
    EXPECT_TRUE(document.setContent(bytes()));
    return document.documentElement();
  }

  std::filesystem::path folder_, file_;
};

TEST_F(SlideIndex, AMissingFileIsCreatedAsUtf16WithTheSizeFirst) {
  AppendSlideSize(file_, 960, 540);
  const QByteArray data = bytes();
  // Four bytes are the byte order mark plus one UTF-16 code unit; ASSERT stops the test before
  // data[0] and data[1] could be read out of range.
  ASSERT_GE(data.size(), 4);
  EXPECT_EQ(uint8_t(data[0]), 0xFF);
  EXPECT_EQ(uint8_t(data[1]), 0xFE);
  // The bytes after the mark are decoded as (size - 2) / 2 UTF-16 code units, and the declaration
  // must name utf-16.
  EXPECT_NE(QString::fromUtf16(reinterpret_cast<const char16_t*>(data.constData() + 2), (data.size() - 2) / 2)
                .indexOf("encoding=\"utf-16\""),
            -1);
  const QDomElement swfs = root();
  EXPECT_EQ(swfs.tagName(), "swfs");
  EXPECT_EQ(swfs.firstChildElement().tagName(), "SwfWidth");
  EXPECT_EQ(swfs.firstChildElement("SwfWidth").text(), "960");
  EXPECT_EQ(swfs.firstChildElement("SwfHeight").text(), "540");
  // Only an appended slide brings the Slides element into being.
  EXPECT_TRUE(swfs.firstChildElement("Slides").isNull()); // no slides, no Slides element
}

TEST_F(SlideIndex, EntriesGoInOrderUnderTheExistingConfiguration) {
  // The packaging wrote the player configuration before the conversion.
  {
    // The brace scope closes the stream, so its bytes are on disk before AppendSlideSize reads the
    // file.
    const QString text = "<?xml version=\"1.0\" encoding=\"utf-16\"?><swfs><Player>p.swf</Player></swfs>";
    std::ofstream out(file_, std::ios::binary);
    out.write("\xFF\xFE", 2);
    out.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  }
  AppendSlideSize(file_, 720, 540);
  struct Case {
    TSlideIndexEntry entry;
    QString title, master, wait;
  };
  // The vertical tab is gone from the first title, markup characters in the second come back
  // unchanged, the third title keeps its non-ASCII letters, and the third note keeps its CR LF.
  const Case cases[] = {
      {{1, u"SMaster1.swf", u"Intro\vand more", u"note 1", true}, "Introand more", "SMaster1.swf", "true"},
      {{2, u"", u"A < B & \"C\"", u"", false}, "A < B & \"C\"", "", "false"},
      {{3, u"TMaster2.swf", u"\u00c9t\u00e9 \u65e5\u672c", u"n\r\n3", false}, QString::fromUtf8("Été 日本"), "TMaster2.swf", "false"},
  };
  // Each call reads the file and writes it again, so the entries must appear in call order.
  for (const Case& c : cases) AppendSlideEntry(file_, c.entry);

  const QDomElement swfs = root();
  EXPECT_EQ(swfs.firstChildElement("Player").text(), "p.swf");
  const QDomElement slides = swfs.firstChildElement("Slides");
  ASSERT_FALSE(slides.isNull());
  // The second and third appends reuse the first Slides element instead of adding new ones.
  EXPECT_TRUE(slides.nextSiblingElement("Slides").isNull());
  QDomElement slide = slides.firstChildElement("Slide");
  for (const Case& c : cases) {
    ASSERT_FALSE(slide.isNull());
    EXPECT_EQ(slide.attribute("id").toInt(), c.entry.Id);
    // FileName is derived from Id: entry 2 gives Slide2.swf.
    EXPECT_EQ(slide.firstChildElement("FileName").text(), QString("Slide%1.swf").arg(c.entry.Id));
    EXPECT_EQ(slide.firstChildElement("Master").text(), c.master);
    EXPECT_EQ(slide.firstChildElement("Title").text(), c.title);
    EXPECT_EQ(slide.firstChildElement("Notes").text(), QString::fromStdU16String(c.entry.Notes)); // CR LF survives the round trip
    EXPECT_EQ(slide.firstChildElement("WaitUser").text(), c.wait);
    EXPECT_FALSE(slide.firstChildElement("BackColor").isNull());
    slide = slide.nextSiblingElement("Slide");
  }
  // After the third Slide no sibling is left, so exactly three were written.
  EXPECT_TRUE(slide.isNull());
}

// The one writer of the file, also for the packaging's player configuration: exact bytes.
TEST(SlideIndexBytes, AreUtf16LittleEndianAfterAByteOrderMark) {
  // The empty text gives only the two mark bytes; each code unit then adds two bytes, low byte
  // first, so "<a/>\n" gives 2 + 5 × 2 = 12 bytes, and a surrogate pair takes two units.
  struct Case {
    QString text;
    QByteArray bytes;
  } const cases[] = {
      {"", QByteArray("\xFF\xFE", 2)},
      {"<a/>\n", QByteArray("\xFF\xFE<\0a\0/\0>\0\n\0", 12)},
      {QString::fromUtf8("\xC3\xA9\xE6\x97\xA5"), QByteArray("\xFF\xFE\xE9\x00\xE5\x65", 6)}, // é 日
      {QString::fromUtf8("\xF0\x9F\x98\x80"), QByteArray("\xFF\xFE\x3D\xD8\x00\xDE", 6)},   // a surrogate pair
      {QString(QChar(0xD800)), QByteArray("\xFF\xFE\x00\xD8", 4)}, // a lone surrogate from a title stays as it is
  };
  // Hex strings with spaces make a failing comparison show exactly which byte differs.
  for (const Case& c : cases) EXPECT_EQ(SlideIndexBytes(c.text).toHex(' '), c.bytes.toHex(' ')) << c.text.toStdString();
}

TEST_F(SlideIndex, WritingReplacesTheFileAndNamesItWhenItCannot) {
  { std::ofstream(file_) << "an older and longer configuration"; }
  WriteSlideIndex(file_, "<swfs/>");
  // Comparing the whole file proves that no tail of the longer old text survives.
  EXPECT_EQ(bytes(), SlideIndexBytes("<swfs/>"));
  // The parent of this path is a regular file, so nothing can be created there, and the error has
  // to name the path.
  const std::filesystem::path blocked = file_ / "swfs.xml"; // below a file: no folder to write into
  try {
    WriteSlideIndex(blocked, "<swfs/>");
    FAIL() << "no error for " << blocked;
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find(blocked.string()), std::string::npos) << error.what();
  }
}

TEST_F(SlideIndex, ADamagedFileIsNamedAndLeftAlone) {
  {
    std::ofstream out(file_, std::ios::binary);
    out << "<swfs><unclosed>";
  }
  try {
    AppendSlideSize(file_, 1, 1);
    FAIL() << "a damaged index was accepted";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find(file_.string()), std::string::npos) << error.what();
  }
  // The size is still the 16 bytes written above, so the failed append wrote nothing.
  EXPECT_EQ(std::filesystem::file_size(file_), 16u);
}

} // namespace
} // namespace movelle::engine
