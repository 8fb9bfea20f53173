// Clearing a folder: files go, folders stay, links are never followed, nothing outside is touched.
#include "platform/app_folders.h"
#include "platform/clear_folder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace {

namespace fs = std::filesystem;
using movelle::platform::clearFolder;

class ClearFolderTest : public ::testing::Test {
protected:
  // Builds three real files at three depths, a read-only file, and links at the top level to a
  // folder and a file outside. It adds one more folder link inside sub. The outside folder holds
  // two files that must survive.
  void SetUp() override {
    fs::create_directories(target / "sub" / "deeper");
    fs::create_directories(outside / "inner");
    for (const auto& file : {target / "a.swf", target / "sub" / "b.jpg", target / "sub" / "deeper" / "c.mp3",
                             outside / "keep.txt", outside / "inner" / "keep2.txt"})
      std::ofstream(file) << "data";
    std::ofstream(target / "read-only.txt") << "ro";
    // read-only.txt is missing from every expected set, so a file without write permission must
    // still be removed.
    fs::permissions(target / "read-only.txt", fs::perms::owner_read);
    fs::create_directory_symlink(outside, target / "link-to-folder");
    fs::create_symlink(outside / "keep.txt", target / "link-to-file");
    fs::create_directory_symlink(outside, target / "sub" / "nested-link");
  }
  // is_directory follows links, so links are skipped to avoid changing the permissions of the
  // outside folder through them.
  void TearDown() override {
    // A read-only folder made by a test must not stop the temporary folder's removal.
    for (const auto& entry : fs::recursive_directory_iterator(root))
      if (!entry.is_symlink() && entry.is_directory()) fs::permissions(entry.path(), fs::perms::owner_all);
  }

  // Lists every entry relative to the folder. The iterator does not descend into directory links,
  // so a link shows up as one name.
  std::set<std::string> remaining(const fs::path& folder) const {
    std::set<std::string> names;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it)
      names.insert(it->path().lexically_relative(folder).string());
    return names;
  }

  QTemporaryDir dir;
  fs::path root = dir.path().toStdString();
  fs::path target = root / "Output";
  fs::path outside = root / "elsewhere";
  const std::set<std::string> outsideBefore = {"keep.txt", "inner", "inner/keep2.txt"};
};

TEST_F(ClearFolderTest, RemovesFilesAndLinksButKeepsFoldersAndEverythingOutside) {
  struct Case {
    std::string suffix; // how the folder's path is written
    bool recursive;
    std::set<std::string> expected;
  };
  // A recursive clear leaves only the two real folders. A flat clear removes only the top-level
  // files and links (a.swf, read-only.txt, link-to-folder, link-to-file) and leaves everything
  // under sub.
  const std::set<std::string> afterRecursive = {"sub", "sub/deeper"};
  const std::set<std::string> afterFlat = {"sub", "sub/b.jpg", "sub/deeper", "sub/deeper/c.mp3", "sub/nested-link"};
  // "", "/", "//" and "/." all name the same folder and must all give the same result.
  const Case cases[] = {
      {"", true, afterRecursive},  {"/", true, afterRecursive},   {"//", true, afterRecursive},
      {"/.", true, afterRecursive}, {"", false, afterFlat},        {"/", false, afterFlat},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("suffix '" + c.suffix + "' recursive " + std::to_string(c.recursive));
    // Each case starts from scratch. TearDown first gives the folders write permission back, so
    // remove_all can empty root, then SetUp rebuilds it.
    TearDown();
    fs::remove_all(root);
    fs::create_directories(root);
    SetUp();
    const auto result = clearFolder(target.string() + c.suffix, c.recursive);
    EXPECT_TRUE(result.failures.empty()) << result.failures.front();
    EXPECT_EQ(remaining(target), c.expected);
    EXPECT_EQ(remaining(outside), outsideBefore);
  }
}

TEST_F(ClearFolderTest, FilesInReadOnlySubfoldersAreRemovedToo) {
  // sub loses write permission, yet b.jpg and nested-link inside it must still go, and TearDown
  // restores the permission afterwards.
  fs::permissions(target / "sub", fs::perms::owner_read | fs::perms::owner_exec);
  const auto result = clearFolder(target, true);
  EXPECT_TRUE(result.failures.empty());
  EXPECT_EQ(remaining(target), (std::set<std::string>{"sub", "sub/deeper"}));
}

TEST_F(ClearFolderTest, AFolderThatIsALinkIsRefusedHoweverItIsWritten) {
  const fs::path link = root / "link-to-outside";
  fs::create_directory_symlink(outside, link);
  for (const std::string suffix : {"", "/", "//"}) {
    SCOPED_TRACE(suffix);
    // The folder itself is a link, and it is refused with or without trailing slashes, so nothing
    // in the outside folder is removed through it.
    EXPECT_THROW(clearFolder(link.string() + suffix, true), std::runtime_error);
  }
  EXPECT_EQ(remaining(outside), outsideBefore);
}

TEST_F(ClearFolderTest, MissingFolderIsLeftAloneAndAFileOrEmptyNameIsAnError) {
  // A missing folder is not an error: it removes nothing and does not throw.
  EXPECT_EQ(clearFolder(root / "missing", true).removed, 0u);
  EXPECT_THROW(clearFolder(target / "a.swf", true), std::runtime_error);
  EXPECT_THROW(clearFolder("", true), std::runtime_error);
}

TEST_F(ClearFolderTest, ClearTempEmptiesOnlyTheTempFolderItself) {
  using namespace movelle::platform;
  // The temp folder is target/sub. clearTemp removes only its direct entries, b.jpg and
  // nested-link, and leaves deeper/c.mp3 and everything in target itself.
  const TApp app(AppFolders{std::nullopt, {}, root, root / "Output", target / "sub", root});
  EXPECT_EQ(clearTemp(app).removed, 2u); // b.jpg and nested-link
  EXPECT_TRUE(fs::exists(target / "sub" / "deeper" / "c.mp3"));
  EXPECT_TRUE(fs::exists(target / "a.swf"));
}

} // namespace
