// Removing listed entries below a folder: only what is listed goes, links are removed as links and
// never followed, and nothing outside the folder is touched.
#include "platform/remove_below.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using movelle::platform::EntryBelow;
using movelle::platform::isPlainRelativePath;
using movelle::platform::removeEntriesBelow;

// Each test gets a fresh temporary root that holds the folder being cleaned ("Output") and a
// sibling ("elsewhere"), which no removal may change; two links inside Output point into that
// sibling.
class RemoveBelowTest : public ::testing::Test {
protected:
  void SetUp() override {
    fs::create_directories(target / "sub" / "deeper");
    fs::create_directories(outside / "inner");
    // Each std::ofstream temporary creates its file, writes a few bytes and closes it at the end
    // of the statement, so a removed file shows up as a missing name.
    for (const auto& file : {target / "a.swf", target / "user.txt", target / "sub" / "b.jpg",
                             target / "sub" / "deeper" / "c.mp3", outside / "keep.txt", outside / "inner" / "keep2.txt"})
      std::ofstream(file) << "data";
    // Both links lead out of target, so any removal that followed them would change what
    // remaining(outside) reports.
    fs::create_directory_symlink(outside, target / "link-to-folder");
    fs::create_symlink(outside / "keep.txt", target / "link-to-file");
  }
  // Links are skipped because is_directory follows them; without the check, the linked folder
  // outside would have its mode changed too. This runs before QTemporaryDir's destructor deletes
  // the root.
  void TearDown() override {
    // A read-only folder made by a test must not stop the temporary folder's removal.
    for (const auto& entry : fs::recursive_directory_iterator(root))
      if (!entry.is_symlink() && entry.is_directory()) fs::permissions(entry.path(), fs::perms::owner_all);
  }
  // The iterator does not descend through linked folders, so a link shows up only under its own
  // name: "link-to-folder" is listed, "link-to-folder/keep.txt" is not.
  std::set<std::string> remaining(const fs::path& folder) const {
    std::set<std::string> names;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it)
      names.insert(it->path().lexically_relative(folder).generic_string());
    return names;
  }

  // dir must be declared before root, target and outside, because members are initialised in
  // declaration order and root reads dir's path.
  QTemporaryDir dir;
  fs::path root = dir.path().toStdString();
  fs::path target = root / "Output";
  fs::path outside = root / "elsewhere";
  // These are the names below outside right after SetUp; each test compares against them to show
  // that nothing outside was touched.
  const std::set<std::string> outsideBefore = {"keep.txt", "inner", "inner/keep2.txt"};
};

// The folders are listed before their contents and still go, so they are removed only after
// emptying. The missing "gone-already.swf" counts neither as removed nor as a failure, so removed
// is 5 of the 6 entries. The unlisted user.txt and both links stay.
TEST_F(RemoveBelowTest, RemovesOnlyListedEntriesAndFoldersOnceEmpty) {
  const auto result = removeEntriesBelow(target, {{"sub", true},
                                                  {"sub/deeper", true},
                                                  {"a.swf", false},
                                                  {"sub/b.jpg", false},
                                                  {"sub/deeper/c.mp3", false},
                                                  {"gone-already.swf", false}});
  // The streamed front() is evaluated only when the expectation fails, that is, only when failures
  // holds at least one message.
  EXPECT_TRUE(result.failures.empty()) << result.failures.front();
  EXPECT_TRUE(result.keptFolders.empty());
  EXPECT_EQ(result.removed, 5u);
  EXPECT_EQ(remaining(target), (std::set<std::string>{"user.txt", "link-to-folder", "link-to-file"}));
  EXPECT_EQ(remaining(outside), outsideBefore);
}

// sub still holds the unlisted b.jpg, so it is reported in keptFolders rather than as a failure,
// while the emptied sub/deeper goes.
TEST_F(RemoveBelowTest, AListedFolderHoldingOtherEntriesStays) {
  const auto result = removeEntriesBelow(target, {{"sub", true}, {"sub/deeper", true}, {"sub/deeper/c.mp3", false}});
  EXPECT_EQ(result.keptFolders, std::vector<std::string>{"sub"});
  EXPECT_EQ(remaining(target / "sub"), std::set<std::string>{"b.jpg"});
}

// Links listed as files or folders go as links; entries below a link are never reached.
TEST_F(RemoveBelowTest, LinksAreRemovedAsLinksAndNeverFollowed) {
  const auto result = removeEntriesBelow(target, {{"link-to-folder/keep.txt", false},
                                                  {"link-to-folder/inner", true},
                                                  {"link-to-folder", true},
                                                  {"link-to-file", false}});
  EXPECT_TRUE(result.failures.empty()) << result.failures.front();
  EXPECT_FALSE(fs::exists(fs::symlink_status(target / "link-to-folder")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(target / "link-to-file")));
  EXPECT_EQ(remaining(outside), outsideBefore);
}

// A folder listed with the file flag (false) is not removed.
TEST_F(RemoveBelowTest, AFolderWhereAFileWasListedStays) {
  removeEntriesBelow(target, {{"sub", false}});
  EXPECT_TRUE(fs::is_directory(target / "sub"));
}

// A read-only folder of ours is opened up to remove what it holds; a folder that is not listed
// keeps its mode, and what it holds stays.
TEST_F(RemoveBelowTest, FilesInReadOnlyFoldersAreRemovedOnlyFromListedFolders) {
  // sub loses its write bit, so removing b.jpg needs sub to be opened up; sub is allowed to be
  // opened because it is listed as a folder.
  fs::permissions(target / "sub", fs::perms::owner_read | fs::perms::owner_exec);
  const auto result = removeEntriesBelow(target, {{"sub", true}, {"sub/b.jpg", false}});
  EXPECT_TRUE(result.failures.empty());
  EXPECT_FALSE(fs::exists(target / "sub" / "b.jpg"));

  fs::permissions(target / "sub" / "deeper", fs::perms::owner_read | fs::perms::owner_exec);
  // Only the file is listed here, not sub/deeper, so the read-only folder is not opened and the
  // removal yields exactly one failure.
  const auto foreign = removeEntriesBelow(target, {{"sub/deeper/c.mp3", false}});
  if (::geteuid() != 0) { // root removes entries whatever the folder's mode
    EXPECT_EQ(foreign.failures.size(), 1u);
    EXPECT_TRUE(fs::exists(target / "sub" / "deeper" / "c.mp3"));
  }
  // The write bit of sub/deeper is still clear afterwards, whether or not the process runs as
  // root.
  EXPECT_EQ(fs::status(target / "sub" / "deeper").permissions() & fs::perms::owner_write, fs::perms::none);
}

// "sub/../a.swf" would name a.swf inside target once normalised, yet it is refused like the two
// paths that leave target, so paths are judged as written.
TEST_F(RemoveBelowTest, PathsLeavingTheFolderAreRefused) {
  const auto result =
      removeEntriesBelow(target, {{"../elsewhere/keep.txt", false}, {"/etc/hostname", false}, {"sub/../a.swf", false}});
  EXPECT_EQ(result.failures.size(), 3u);
  EXPECT_EQ(result.removed, 0u);
  EXPECT_EQ(remaining(outside), outsideBefore);
  EXPECT_TRUE(fs::exists(target / "a.swf"));
  // The length-3 constructor keeps the embedded NUL; building the string from the char pointer
  // alone would stop at it and give just "a".
  for (const std::string& bad : std::vector<std::string>{"", ".", "..", "a//b", "/a", "a/", "a/../b", std::string("a\0b", 3)})
    EXPECT_FALSE(isPlainRelativePath(bad)) << bad;
  // Dots are refused only as whole segments, so "..a" and "a..b" pass, and spaces inside a segment
  // are allowed.
  for (const std::string good : {"a", "a/b c/d.swf", "..a", "a..b"}) EXPECT_TRUE(isPlainRelativePath(good)) << good;
}

TEST_F(RemoveBelowTest, ARootThatIsALinkIsRefusedHoweverItIsWritten) {
  const fs::path link = root / "link-to-outside";
  fs::create_directory_symlink(outside, link);
  // The link is tried as written, with one trailing slash and with two, and each spelling must
  // throw before anything in outside is removed.
  for (const std::string suffix : {"", "/", "//"}) {
    SCOPED_TRACE(suffix);
    EXPECT_THROW(removeEntriesBelow(link.string() + suffix, {{"keep.txt", false}}), std::runtime_error);
  }
  EXPECT_EQ(remaining(outside), outsideBefore);
}

} // namespace
