// The viewer's reading of Data.dat: well-formed lines, and lines that would lead outside the
// output folder.
#include "package/viewer_files.h"
#include "package/viewer_presentation_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace movelle::package {
namespace {

// Lines built by dataDatLine and joined with CRLF parse back to the presentation's base name and
// its folder, non-ASCII names included.
TEST(ViewerPresentationList, ReadsWhatTheOutputWrites) {
  const std::string written = dataDatLine("/home/u/Lesson 1.ppt", "Lesson 1") + "\r\n" +
                              dataDatLine("/home/u/Übung.pps", "Übung") + "\r\n";
  const auto list = parseViewerPresentations(written);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].fileName, "Lesson 1.ppt");
  EXPECT_EQ(list[0].folder, "Lesson 1");
  EXPECT_EQ(list[1].fileName, "Übung.pps");
  EXPECT_EQ(list[1].folder, "Übung");
}

TEST(ViewerPresentationList, DropsLinesThatLeaveTheFolderOrAreMalformed) {
  // A line is kept only with a name, an '=' and exactly "folder\shell.swf" for one plain folder.
  // Any "." or "..", root, drive, '/' or second level drops it.
  const char* dropped[] = {
      "a.ppt=..\\shell.swf",       "a.ppt=.\\shell.swf",      "a.ppt=\\shell.swf",
      "a.ppt=x/y\\shell.swf",      "a.ppt=C:\\shell.swf",     "a.ppt=a\\b\\shell.swf",
      "a.ppt=a\\other.swf",        "a.ppt=a",                 "no equals sign",
      "=a\\shell.swf",             "",
  };
  for (const char* line : dropped) EXPECT_TRUE(parseViewerPresentations(line).empty()) << line;
  // Spaces around the name, the '=' and the value are trimmed.
  EXPECT_EQ(parseViewerPresentations("  a.ppt = a\\shell.swf  ").size(), 1u);
}

TEST(ViewerPresentationList, AMissingListIsNamed) {
  // Assumes nothing named so exists in the temporary folder.
  const auto folder = std::filesystem::temp_directory_path() / "movelle_viewer_list_missing";
  try {
    readViewerPresentations(folder);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    // The message names the full path of the Data.dat that was looked for.
    EXPECT_NE(std::string(e.what()).find((folder / "Data.dat").string()), std::string::npos) << e.what();
  }
}

} // namespace
} // namespace movelle::package
