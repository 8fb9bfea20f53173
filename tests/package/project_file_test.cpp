// The project file codec: exact bytes both ways, and files that are not projects.
#include "package/project_file.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using namespace movelle::package;

std::string repeat(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

struct CodecCase {
  const char* what;
  ProjectDocument document;
  std::string xml;
};

// Paths are numbered PPt0, PPt1… in list order, and an empty list gives <PPts/>. In attributes,
// quotes and "&" are escaped. In text, "<" is escaped but ">" is not. Non-ASCII characters stay
// UTF-8.
const CodecCase kCodecCases[] = {
    {"no presentations",
     {"Empty", {}},
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Pro Name=\"Empty\">\n  <PPts/>\n  <Info/>\n</Pro>\n"},
    {"paths in order",
     {"Lesson", {"/home/ann/b.ppt", "/home/ann/a.pps"}},
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Pro Name=\"Lesson\">\n  <PPts>\n"
     "    <PPt0>/home/ann/b.ppt</PPt0>\n    <PPt1>/home/ann/a.pps</PPt1>\n  </PPts>\n  <Info/>\n</Pro>\n"},
    {"non-ASCII and markup characters",
     {"Übung & \"Test\"", {"/daten/Präsentation <1>.ppt", "/データ/スライド.pps"}},
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Pro Name=\"Übung &amp; &quot;Test&quot;\">\n  <PPts>\n"
     "    <PPt0>/daten/Präsentation &lt;1>.ppt</PPt0>\n    <PPt1>/データ/スライド.pps</PPt1>\n  </PPts>\n"
     "  <Info/>\n</Pro>\n"},
};

TEST(ProjectFileCodec, WritesExactBytes) {
  for (const auto& c : kCodecCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(serializeProjectXml(c.document).toStdString(), c.xml);
  }
}

TEST(ProjectFileCodec, ReadsExactBytes) {
  for (const auto& c : kCodecCases) {
    SCOPED_TRACE(c.what);
    // The file name is used only in error messages.
    const auto document = parseProjectXml(QByteArray::fromStdString(c.xml), "p.qvp");
    EXPECT_EQ(document.name, c.document.name);
    EXPECT_EQ(document.files, c.document.files);
  }
}

TEST(ProjectFileCodec, ReadsAnyLayoutOfTheSameElements) {
  // The input has single-quoted attributes, whitespace, a comment, CDATA and an index gap (PPt7
  // before PPt1). Files are taken in document order, not by number, and the text of Info is
  // ignored.
  const std::string xml = "<Pro Name='x'><PPts>\n\t<PPt0>/a.ppt</PPt0><PPt7>/b.ppt</PPt7>"
                          "<!-- note --><PPt1><![CDATA[/c&d.ppt]]></PPt1></PPts><Info>ignored</Info></Pro>";
  EXPECT_EQ(parseProjectXml(QByteArray::fromStdString(xml), "p.qvp").files,
            (std::vector<std::string>{"/a.ppt", "/b.ppt", "/c&d.ppt"}));
  EXPECT_TRUE(parseProjectXml("<Pro/>", "p.qvp").files.empty());
}

TEST(ProjectFileCodec, DocumentsThatAreNotProjectsAreInvalid) {
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"plain text", "just some words"},
      {"binary", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0", 10)},
      {"truncated", "<?xml version=\"1.0\"?><Pro Name=\"x\"><PPts><PPt0>/a.ppt</PP"},
      {"wrong root", "<Project><PPts><PPt0>/a.ppt</PPt0></PPts></Project>"},
      {"Pro not at the root", "<Root><Pro><PPts/></Pro></Root>"},
      {"entity expansion",
       "<!DOCTYPE Pro [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">"
       "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
       "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
       "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
       "<Pro><PPts><PPt0>&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;</PPt0></PPts></Pro>"},
      {"deeply nested, unclosed", "<Pro><PPts>" + repeat("<a>", 1000000)},
      {"deeply nested, closed", "<Pro><PPts><PPt0>" + repeat("<a>", 100000) + repeat("</a>", 100000) +
                                    "</PPt0></PPts></Pro>"},
  };
  // Every case must throw InvalidProjectError; any other exception type escapes the try and fails
  // the test.
  for (const auto& [what, xml] : cases) {
    SCOPED_TRACE(what);
    try {
      parseProjectXml(QByteArray::fromStdString(xml), "/p/lesson.qvp");
      ADD_FAILURE() << "accepted";
    } catch (const InvalidProjectError& e) {
      // rfind at position 0 tests that the message starts with the prefix and the file name.
      EXPECT_EQ(std::string(e.what()).rfind("Invalid project! /p/lesson.qvp: ", 0), 0u) << e.what();
    }
  }
}

// The parser limits each entity alone; one entity of 4,000 characters used 100,000 times in a
// 304 KB file would expand to 400 million characters.
TEST(ProjectFileCodec, EntitiesAreLimitedByWhatTheyExpandToTogether) {
  // One 4000-character entity referenced 100000 times passes a check on each entity alone, but
  // must fail the check on their total.
  const std::string declaration = "<!DOCTYPE Pro [<!ENTITY e \"" + std::string(4000, 'x') + "\">]>";
  const std::string bomb = declaration + "<Pro Name='x'><PPts><PPt0>" + repeat("&e;", 100000) + "</PPt0></PPts></Pro>";
  try {
    parseProjectXml(QByteArray::fromStdString(bomb), "/p/bomb.qvp");
    ADD_FAILURE() << "accepted";
  } catch (const InvalidProjectError& e) {
    EXPECT_NE(std::string(e.what()).find("/p/bomb.qvp: its entity references expand to more than"), std::string::npos)
        << e.what();
  }
  // A few references stay well within the limit and read as before.
  const std::string few = declaration + "<Pro Name='x'><PPts><PPt0>/&e;&e;.ppt</PPt0></PPts></Pro>";
  EXPECT_EQ(parseProjectXml(QByteArray::fromStdString(few), "p.qvp").files,
            std::vector<std::string>{"/" + std::string(8000, 'x') + ".ppt"});
}

TEST(ProjectFileCodec, PathsAProjectFileCannotHoldAreRefusedBeforeWriting) {
  // A control character, a carriage return and a byte that is not valid UTF-8 must each be
  // rejected with invalid_argument while the XML is built.
  for (const std::string& path : {std::string("/a\x01.ppt"), std::string("/a\r.ppt"), std::string("/bad\xff.ppt")}) {
    SCOPED_TRACE(path);
    EXPECT_THROW(serializeProjectXml({"x", {path}}), std::invalid_argument);
  }
}

class ProjectFileIoTest : public ::testing::Test {
protected:
  QTemporaryDir dir;
  // dir is declared first, so it exists before folder is initialised from its path.
  fs::path folder = dir.path().toStdString();
};

TEST_F(ProjectFileIoTest, FilesThatCannotBeProjectsAreRefusedWithoutReadingThem) {
  const fs::path big = folder / "big.qvp";
  { std::ofstream(big).flush(); }
  // The file is one byte over the limit, so its size alone must refuse it.
  fs::resize_file(big, kMaxProjectFileBytes + 1);
  const fs::path pipe = folder / "pipe.qvp";
  // Opening a FIFO for reading with no writer blocks, so the test would hang if readProjectFile
  // opened it.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // A file that is too big, a pipe, a folder and a missing file must each be refused with a
  // message naming the path.
  for (const fs::path& file : {big, pipe, folder, folder / "missing.qvp"}) {
    SCOPED_TRACE(file.string());
    try {
      readProjectFile(file);
      ADD_FAILURE() << "accepted";
    } catch (const InvalidProjectError& e) {
      EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
  }
}

TEST_F(ProjectFileIoTest, AFailedWriteLeavesThePreviousFile) {
  const fs::path file = folder / "p.qvp";
  writeProjectFile(file, {"p", {"/a.ppt"}});
  // The invalid path is refused with invalid_argument, and a write into a missing folder fails
  // with runtime_error. After both, the first file must still read back unchanged.
  EXPECT_THROW(writeProjectFile(file, {"p", {std::string("/bad\x02.ppt")}}), std::invalid_argument);
  EXPECT_THROW(writeProjectFile(folder / "no-such-folder" / "p.qvp", {"p", {}}), std::runtime_error);
  EXPECT_EQ(readProjectFile(file).files, std::vector<std::string>{"/a.ppt"});
}

} // namespace
