// Folder names made from presentation names, and LMS package identifiers.
#include "package/output_names.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace movelle::package;

TEST(OutputNames, PresentationFolderIsTheTrimmedNameWithoutExtension) {
  // Surrounding spaces are trimmed and only the last extension goes: "a.b.ppt" gives "a.b". A name
  // without an extension is kept whole, and UTF-8 bytes pass through unchanged.
  const std::pair<std::string, std::string> cases[] = {
      {"/p/Lesson 1.ppt", "Lesson 1"}, {"/p/  Intro .pps", "Intro"}, {"/p/a.b.ppt", "a.b"},
      {"/p/noext", "noext"},           {"/p/Caf\xC3\xA9.ppt", "Caf\xC3\xA9"},
  };
  for (const auto& [path, name] : cases) EXPECT_EQ(presentationFolderName(path), name) << path;
}

// A name that would not be one plain folder inside the output folder never becomes one: the
// output folder itself, its parent, or a folder elsewhere would be cleared instead.
TEST(OutputNames, NamesThatAreNotOnePlainFolderAreRefused) {
  // Each of these would name an empty, ".", or ".." folder, or one holding a backslash.
  const std::string cases[] = {"/p/.ppt", "/p/   .ppt", "/p/..ppt", "/p/...ppt", "/p/a\\..\\b.ppt", "/p/\\.ppt"};
  for (const auto& path : cases) {
    EXPECT_THROW(presentationFolderName(path), UnsafeFolderNameError) << path;
    // The call is repeated to check that the error message quotes the offending path.
    try {
      presentationFolderName(path);
    } catch (const UnsafeFolderNameError& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
  }
  // The last name is built with length 3 so its NUL byte is kept. Separators of either kind, empty
  // names and dot-only names each give a problem text.
  for (const std::string& name : std::vector<std::string>{"", ".", "..", "a/b", "a\\b", std::string("a\0b", 3)})
    EXPECT_FALSE(folderNameProblem(name).empty()) << name;
  // An empty string means the name is fine. "...x" passes because it is not made of dots only.
  for (const std::string name : {"Course", "...x", "a.b", "Temp"}) EXPECT_EQ(folderNameProblem(name), "") << name;
}

TEST(OutputNames, LmsIdentifierIsAValidXmlIdentifier) {
  // Letters, digits, "_" and "-" are kept, and "." and every other character become "_". "Café"
  // gives "Caf_", one underscore for the two UTF-8 bytes of é. A name that starts with a digit or
  // "-", or is empty, gets the prefix "zq".
  const std::pair<std::string, std::string> cases[] = {
      {"2007", "zq2007"},         {"Unit 1.2", "Unit_1_2"},   {"1.5", "zq1_5"},
      {"-3", "zq-3"},             {"1e5", "zq1e5"},           {"Lesson", "Lesson"},
      {"1st lesson", "zq1st_lesson"}, {"a&b<c>", "a_b_c_"}, {"x:y", "x_y"},
      {"Caf\xC3\xA9", "Caf_"},    {"_under", "_under"},       {"-dash", "zq-dash"},
      {"", "zq"},
  };
  for (const auto& [base, id] : cases) EXPECT_EQ(lmsIdentifier(base), id) << base;
}

} // namespace

TEST(OutputNames, FolderNamesAreMadeDistinctIgnoringCase) {
  using movelle::package::distinctFolderNames;
  using Names = std::vector<std::string>;
  // The first name of each group that ignores case keeps its name. Later ones get " (n)", the
  // lowest n from 2 not held by any name in the list, so "Talk (2)" already present pushes a
  // duplicate to "(3)". Empty names are left as they are.
  const std::pair<Names, Names> cases[] = {
      {{"Talk", "Other"}, {"Talk", "Other"}},
      {{"Talk", "talk", "TALK"}, {"Talk", "talk (2)", "TALK (3)"}},
      {{"Talk", "Talk", "Talk (2)"}, {"Talk", "Talk (3)", "Talk (2)"}},
      {{"Talk (2)", "Talk", "Talk"}, {"Talk (2)", "Talk", "Talk (3)"}},
      {{"", "", "Talk"}, {"", "", "Talk"}},
  };
  // A failing case is identified only by its list length.
  for (const auto& [names, expected] : cases) EXPECT_EQ(distinctFolderNames(names), expected) << names.size();
}
