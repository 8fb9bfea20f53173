// TSwfPro: list editing, the save naming rule, load, save and save-as.
#include "package/project.h"
#include "package/project_file.h"
#include "platform/log_reader.h"
#include "platform/log_writer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using namespace movelle::package;
using Files = std::vector<std::string>;

// Checks projectFileNameFor against typed names. ".qvp" is added unless the name already contains
// lowercase ".qvp" somewhere. The match is case-sensitive, so "deck.QVP" still gets the suffix. It
// may sit mid-name or in a folder part, as in ".qvp.bak" and "x.qvpfolder".
TEST(ProjectNaming, QvpIsAppendedUnlessTheNameContainsIt) {
  const std::pair<std::string, std::string> cases[] = {
      {"deck", "deck.qvp"},
      {"/p/deck", "/p/deck.qvp"},
      {"/p/deck.qvp", "/p/deck.qvp"},
      {"/p/deck.qvp.bak", "/p/deck.qvp.bak"},
      {"/p/deck.QVP", "/p/deck.QVP.qvp"},
      {"/p/x.qvpfolder/deck", "/p/x.qvpfolder/deck"},
  };
  // The typed name is streamed with each failure so the failing case can be told apart.
  for (const auto& [typed, expected] : cases) EXPECT_EQ(projectFileNameFor(typed), expected) << typed;
}

// Each case starts from a saved, unmodified project, so the last check proves removeFile sets
// Modified even when it finds nothing.
TEST(Project, RemoveFileTakesTheLastExactMatchAndAlwaysMarksModified) {
  struct Case {
    Files before;
    std::string removed;
    bool found;
    Files after;
  };
  // In the first case "/a.ppt" sits at indices 0 and 2; only the later copy goes, so index 0 stays
  // first. The second case shows matching is case-sensitive. The third shows an empty list returns
  // false.
  const Case cases[] = {
      {{"/a.ppt", "/b.ppt", "/a.ppt", "/c.ppt"}, "/a.ppt", true, {"/a.ppt", "/b.ppt", "/c.ppt"}},
      {{"/a.ppt"}, "/A.ppt", false, {"/a.ppt"}},
      {{}, "/a.ppt", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.removed);
    TSwfPro project;
    project.addFiles(c.before);
    project.setFileName("/p/x.qvp"); // clears Modified
    // ASSERT, not EXPECT: the final modified() check proves nothing unless the flag started false.
    ASSERT_FALSE(project.modified());
    EXPECT_EQ(project.removeFile(c.removed), c.found);
    EXPECT_EQ(project.files(), c.after);
    EXPECT_TRUE(project.modified());
  }
}

TEST(Project, EditingOperations) {
  TSwfPro project;
  EXPECT_FALSE(project.modified());
  project.addFiles({"/a.ppt", "/b.pps", "/c.ppt"});
  project.removeAt(1);
  EXPECT_EQ(project.files(), (Files{"/a.ppt", "/c.ppt"}));
  // After one removal only two entries remain, so index 2 is past the end and removeAt throws
  // std::out_of_range.
  EXPECT_THROW(project.removeAt(2), std::out_of_range);
  project.setFileName("/p/Lesson.qvp");
  // name() is the stem of the file name: "/p/Lesson.qvp" gives "Lesson".
  EXPECT_EQ(project.name(), "Lesson");
  EXPECT_FALSE(project.modified());
  // clear empties both the list and the file name, and counts as a change.
  project.clear();
  EXPECT_TRUE(project.files().empty());
  EXPECT_EQ(project.fileName(), "");
  EXPECT_TRUE(project.modified());
}

// Each test gets its own temporary folder, removed with the fixture. dir must be declared before
// folder: members start in declaration order, and folder reads dir.path().
class ProjectFilesTest : public ::testing::Test {
protected:
  QTemporaryDir dir;
  fs::path folder = dir.path().toStdString();
  std::string file(const std::string& name) const { return (folder / name).string(); }
};

// Non-ASCII paths and a repeated entry must come back exactly and in order, so load neither
// removes duplicates nor sorts.
TEST_F(ProjectFilesTest, SavedPathsReloadInOrder) {
  const Files paths = {"/home/ann/Vorträge/zweite.ppt", "/home/ann/first.pps", "/home/ann/日本語.ppt",
                       "/home/ann/first.pps"};
  TSwfPro saved;
  saved.addFiles(paths);
  // Given "Lesson", the stored file name gains ".qvp" by the naming rule above.
  saved.saveAs(file("Lesson"));
  EXPECT_EQ(saved.fileName(), file("Lesson.qvp"));
  EXPECT_FALSE(saved.modified());

  TSwfPro loaded;
  loaded.load(file("Lesson.qvp"));
  EXPECT_EQ(loaded.files(), paths);
  EXPECT_EQ(loaded.name(), "Lesson");
  EXPECT_EQ(loaded.fileName(), file("Lesson.qvp"));
  EXPECT_FALSE(loaded.modified());
  // readProjectFile reads the same file without a TSwfPro and also yields the stem as name.
  EXPECT_EQ(readProjectFile(file("Lesson.qvp")).name, "Lesson");
}

// Three kinds of bad input each throw InvalidProjectError and leave the list, the file name and
// Modified as they were: wrong XML content, non-XML text and a missing file.
TEST_F(ProjectFilesTest, AnInvalidFileChangesNothing) {
  std::ofstream(file("bad.qvp")) << "<Project/>";
  std::ofstream(file("text.qvp")) << "not xml at all";
  TSwfPro project;
  project.addFiles({"/keep.ppt"});
  project.setFileName(file("current.qvp"));
  // setFileName cleared Modified, and this addition sets it again, so the project holds unsaved
  // changes that a failed load must keep.
  project.addFiles({"/unsaved.ppt"});
  for (const auto& bad : {file("bad.qvp"), file("text.qvp"), file("missing.qvp")}) {
    SCOPED_TRACE(bad);
    try {
      project.load(bad);
      ADD_FAILURE() << "accepted";
    } catch (const InvalidProjectError& e) {
      // The message holds both the fixed text and the path that was tried.
      EXPECT_NE(std::string(e.what()).find("Invalid project!"), std::string::npos);
      EXPECT_NE(std::string(e.what()).find(bad), std::string::npos);
    }
    EXPECT_EQ(project.files(), (Files{"/keep.ppt", "/unsaved.ppt"}));
    EXPECT_EQ(project.fileName(), file("current.qvp"));
    EXPECT_TRUE(project.modified());
  }
}

TEST_F(ProjectFilesTest, SaveWritesOnlyWhenModifiedAndLogsIt) {
  movelle::platform::LogHandle* log = nullptr;
  // Opens a log named "Log" in the test folder; its entries are read back from "Log.log" once it
  // is finalized.
  ASSERT_TRUE(movelle::platform::InitializeLog(&log, "Log", folder, movelle::platform::kApplicationLogSetting));
  TSwfPro project;
  project.save(log); // never saved and not modified: nothing to do
  project.addFiles({"/a.ppt"});
  // Modified but never named: save throws std::logic_error rather than choosing a name.
  EXPECT_THROW(project.save(log), std::logic_error); // needs a name first
  project.saveAs(file("p"), log);
  project.save(log); // not modified: no second entry
  movelle::platform::FinalizeLog(log);
  const auto entries = movelle::platform::readLogEntries(folder / "Log.log");
  // Only saveAs wrote a file, so exactly one entry is logged; both bare save calls left the log
  // untouched.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].category, "pros");
  EXPECT_EQ(entries[0].message, "project " + file("p.qvp") + " be saved!");
}

TEST_F(ProjectFilesTest, ANameWithoutStemIsStillWritten) {
  TSwfPro project;
  project.addFiles({"/a.ppt"});
  // ".qvp" already contains the suffix, so nothing is added and the file is written under that
  // bare name.
  project.saveAs(file(".qvp"));
  EXPECT_EQ(readProjectFile(file(".qvp")).files, Files{"/a.ppt"});
}

TEST_F(ProjectFilesTest, AFailedSaveAsRestoresTheFormerNameAndState) {
  TSwfPro project;
  project.addFiles({"/a.ppt"});
  project.saveAs(file("first"));
  project.addFiles({"/b.ppt"});
  // The target folder does not exist, so writing fails with std::runtime_error.
  EXPECT_THROW(project.saveAs(file("missing-folder/second")), std::runtime_error);
  EXPECT_EQ(project.fileName(), file("first.qvp"));
  EXPECT_EQ(project.name(), "first");
  EXPECT_TRUE(project.modified());
  // The earlier file still holds only "/a.ppt": the failed call wrote nothing into it.
  EXPECT_EQ(readProjectFile(file("first.qvp")).files, Files{"/a.ppt"});
}

} // namespace
