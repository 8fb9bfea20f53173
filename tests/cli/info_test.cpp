// movelle info as a user runs it: slide size, ids and titles, author, slide text in UTF-8,
// JSON, clear errors for files that cannot be read while the others still print, and text from
// the file printed with its control characters escaped.
#include "tests/cli/built_presentations.h"
#include "tests/cli/run_cli.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using movelle::test::runCli;
using ::testing::HasSubstr;
using ::testing::Not;

// Relative to the working directory, as in the other CLI tests.
const std::string kCorpus = "../shared/corpus/ppt/";

TEST(CliInfo, ShowsSlidesSizeTitlesAndAuthor) {
  const auto result = runCli({"info", kCorpus + "basic_test_ppt_file.ppt"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_THAT(result.out, HasSubstr("Slide size: 720 × 540 points"));
  // The newline stops a longer count such as 20 from matching.
  EXPECT_THAT(result.out, HasSubstr("Slides: 2\n"));
  EXPECT_THAT(result.out, HasSubstr("1. id 256: This is a test title\n"));
  EXPECT_THAT(result.out, HasSubstr("2. id 257: This is the title on page 2\n"));
  EXPECT_THAT(result.out, HasSubstr("Author: Hogwarts\n"));
  EXPECT_THAT(result.out, HasSubstr("Fonts: Arial\n"));
  EXPECT_THAT(result.out, HasSubstr("Notes pages: 2\n"));
}

// This file lists its slides as 256, 258, 257, so the output must follow the presentation's slide
// order rather than sort by id.
TEST(CliInfo, ListsSlidesInTheirOrder) {
  const auto result = runCli({"info", kCorpus + "incorrect_slide_order.ppt"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_THAT(result.out, HasSubstr("1. id 256: "));
  EXPECT_THAT(result.out, HasSubstr("2. id 258: "));
  EXPECT_THAT(result.out, HasSubstr("3. id 257: "));
}

TEST(CliInfo, TextComesOutAsWrittenInUtf8) {
  const auto result = runCli({"info", "--text", kCorpus + "bug55902-mixedFontChineseCharacters.ppt"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // Half-width katakana and a character outside the Basic Multilingual Plane, a surrogate pair in
  // UTF-16, must each come out as proper UTF-8.
  for (const char* paragraph : {"Single byte\n", "複数の文字\n", "カタカナ\n", "ﾊﾝｶｸ\n", "表十ソ\n", "表Mixパﾋﾟ𠮟\n"})
    EXPECT_THAT(result.out, HasSubstr(paragraph));
  const auto basic = runCli({"info", "--text", kCorpus + "basic_test_ppt_file.ppt"});
  for (const char* paragraph : {"This is a test subtitle\n", "This is on page 1\n", "It has several blocks of text\n"})
    EXPECT_THAT(basic.out, HasSubstr(paragraph));
}

TEST(CliInfo, UnreadableFilesFailWithTheirReasonWhileOthersPrint) {
  const struct {
    const char* file;
    const char* reason;
  } cases[] = {
      {"Password_Protected-hello.ppt", "encrypted"},
      {"cryptoapi-proc2356.ppt", "encrypted"},
      {"pp40only.ppt", "PowerPoint 95 or older"},
      {"no-such-file.ppt", "cannot open the file"},
  };
  // Each unreadable file is given before a readable one: the run exits 1, the good file's facts
  // still reach stdout, and the bad file's name appears only in the error.
  for (const auto& c : cases) {
    const auto result = runCli({"info", kCorpus + c.file, kCorpus + "basic_test_ppt_file.ppt"});
    EXPECT_EQ(result.exitCode, 1) << c.file;
    EXPECT_THAT(result.err, HasSubstr("movelle info: " + kCorpus + c.file + ": ")) << "the error names the file";
    EXPECT_THAT(result.err, HasSubstr(c.reason));
    EXPECT_THAT(result.out, HasSubstr("This is a test title")) << "the other file still prints";
    EXPECT_THAT(result.out, Not(HasSubstr(c.file)));
  }
}

TEST(CliInfo, NotAPresentationIsAClearError) {
  // A plain text file from the working directory, not a compound file.
  const auto result = runCli({"info", "CMakeLists.txt"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_THAT(result.err, HasSubstr("movelle info: CMakeLists.txt: not a compound file"));
}

// Exit 2 for a usage error, as opposed to 1 for a file that cannot be read.
TEST(CliInfo, NoFileIsAUsageError) { EXPECT_EQ(runCli({"info"}).exitCode, 2); }

TEST(CliInfo, JsonHasTheSameFacts) {
  const auto result = runCli({"info", "--json", "--text", kCorpus + "basic_test_ppt_file.ppt"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // The JSON output is an array with one object per file given.
  const auto document = QJsonDocument::fromJson(QByteArray::fromStdString(result.out));
  ASSERT_TRUE(document.isArray()) << result.out;
  const QJsonObject info = document.array().at(0).toObject();
  EXPECT_EQ(info["slideWidth"].toDouble(), 720);
  EXPECT_EQ(info["slideHeight"].toDouble(), 540);
  const QJsonArray slides = info["slides"].toArray();
  ASSERT_EQ(slides.size(), 2);
  EXPECT_EQ(slides[0].toObject()["id"].toInt(), 256);
  EXPECT_EQ(slides[1].toObject()["title"].toString(), "This is the title on page 2");
  // The first slide's text comes out as two entries.
  EXPECT_EQ(slides[0].toObject()["text"].toArray().size(), 2);
  EXPECT_EQ(info["properties"].toObject()["author"].toString(), "Hogwarts");
  EXPECT_EQ(info["masters"].toArray().size(), 1);
}

// A byte that a terminal acts on instead of showing: ASCII controls but the line end, DEL, and
// the UTF-8 form of C1 controls (0xC2 0x80-0x9F).
bool holdsControlBytes(const std::string& text) {
  // Scans byte by byte. For example, U+009B is encoded as 0xC2 0x9B and is caught by the second
  // test, while "\n" alone of the ASCII controls passes.
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte < 0x20 && byte != '\n') || byte == 0x7F) return true;
    if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F) return true;
  }
  return false;
}

TEST(CliInfo, ControlCharactersFromTheFileArePrintedEscaped) {
  using namespace movelle::pptfile::test;
  const movelle::test::ScratchFolder folder;
  // The title mixes an escape sequence that sets a terminal title and ends in BEL, one that clears
  // the screen, the C1 character U+009B, and U+202E, which reverses how the following text is
  // displayed.
  const std::u16string title = u"\x1b]0;owned\x07\x1b[2JRed\x9b\u202Egnp.exe";
  const std::string file = movelle::test::writePresentation(
      folder.file("title.ppt"), {master(kMasterId)},
      {{256, slide(256, movelle::test::namedRectangle(2, u"\x1b[31mBox")).Container, movelle::test::listTitle(title)}});
  const std::string escaped = "\\x1B]0;owned\\x07\\x1B[2JRed\\u{009B}\\u{202E}gnp.exe";
  const struct {
    std::vector<std::string> args;
    std::string shown;
  } cases[] = {
      {{"info", "--text", "--runs", file}, "1. id 256: " + escaped},
      {{"inspect", file}, "\"\\x1B[31mBox\""},
  };
  for (const auto& c : cases) {
    const auto result = runCli(c.args);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr(c.shown)) << c.args.front();
    // Both streams are checked, since escaping must also cover messages on stderr.
    EXPECT_FALSE(holdsControlBytes(result.out)) << c.args.front() << ": " << result.out;
    EXPECT_FALSE(holdsControlBytes(result.err)) << c.args.front() << ": " << result.err;
  }
}

// The summary stream's name starts with a control byte; a message naming it shows it escaped.
TEST(CliInfo, StreamNamesInMessagesAreEscaped) {
  using namespace movelle::pptfile::test;
  const movelle::test::ScratchFolder folder;
  // Adds a stream whose name begins with byte 0x05 and holds three bytes. The run still exits 0,
  // with a message about the stream on stderr.
  const std::string file = movelle::test::writePresentation(folder.file("summary.ppt"), {master(kMasterId)},
                                                            {slide(256, {})}, {}, {{u"\x05SummaryInformation", {1, 2, 3}}});
  const auto result = runCli({"info", file});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // The 0x05 byte must appear as the four characters \x05.
  EXPECT_THAT(result.err, HasSubstr("\\x05SummaryInformation"));
  EXPECT_FALSE(holdsControlBytes(result.err)) << result.err;
}

} // namespace
