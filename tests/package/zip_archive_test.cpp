// Zip archives: packing a folder, the guard against an archive holding itself, and unpacking
// that never leaves the target folder.
#include "test_files.h"
#include "package/zip_archive.h"

#include <QTemporaryDir>

#include <zip.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <set>

namespace {

namespace fs = std::filesystem;
using namespace movelle::package;
using movelle::test::readFile;
using movelle::test::writeFile;

// One entry for writeRawZip; when link is set, the entry is a symbolic link whose target is
// content.
struct RawEntry {
  std::string name;
  std::string content;
  bool link = false;
};

// An archive with entries exactly as given, as a hostile archive would hold them.
void writeRawZip(const fs::path& archive, const std::vector<RawEntry>& entries) {
  int error = 0;
  zip_t* handle = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  // An ASSERT in a void helper returns only from the helper; the calling test keeps running.
  ASSERT_NE(handle, nullptr);
  for (const auto& entry : entries) {
    // A buffer source with freep 0 does not own or copy the data, so each content string must stay
    // alive until zip_close.
    zip_source_t* source = zip_source_buffer(handle, entry.content.data(), entry.content.size(), 0);
    const zip_int64_t index = zip_file_add(handle, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    ASSERT_GE(index, 0) << entry.name;
    // Unix external attributes keep the file mode in the high 16 bits; S_IFLNK there marks the
    // entry as a symbolic link.
    if (entry.link)
      zip_file_set_external_attributes(handle, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                       static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
  }
  // libzip writes the archive only when it is closed.
  ASSERT_EQ(zip_close(handle), 0);
}

// zipFolder stores files and folders under relative names, with folders ending in '/', and leaves
// out links to a file or a folder. Unpacking gives back the same contents, including the empty
// folder.
TEST(ZipArchive, PacksEveryFileWithRelativeNamesAndLeavesLinksOut) {
  QTemporaryDir temp;
  const fs::path root = temp.path().toStdString();
  const fs::path folder = root / "out";
  writeFile(folder / "index.html", "<html>");
  writeFile(folder / "data" / "Slide1.swf", "FWS1");
  writeFile(folder / "data" / "Sound" / "a.mp3", "mp3");
  fs::create_directories(folder / "empty");
  writeFile(root / "secret.txt", "secret");
  fs::create_symlink(root / "secret.txt", folder / "link.txt");
  fs::create_directory_symlink(root, folder / "up");

  zipFolder(folder, root / "out.zip");
  const auto names = zipEntryNames(root / "out.zip");
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
            (std::set<std::string>{"data/", "data/Slide1.swf", "data/Sound/", "data/Sound/a.mp3", "empty/", "index.html"}));

  extractZip(root / "out.zip", root / "copy");
  EXPECT_EQ(readFile(root / "copy" / "data" / "Slide1.swf"), "FWS1");
  EXPECT_EQ(readFile(root / "copy" / "index.html"), "<html>");
  EXPECT_TRUE(fs::is_directory(root / "copy" / "empty"));
}

// The e-mail archive is written into the folder it packs: it never holds itself, nor the archive
// of an earlier run.
TEST(ZipArchive, AnArchiveInsideItsFolderNeverHoldsItself) {
  QTemporaryDir temp;
  const fs::path folder = fs::path(temp.path().toStdString()) / "Course";
  writeFile(folder / "index.html", "x");
  writeFile(folder / "Course.zip", "an older archive");
  // The first run must replace the stale Course.zip rather than pack it. The second must skip the
  // archive the first run wrote.
  for (int run = 0; run < 2; ++run) {
    zipFolder(folder, folder / "Course.zip");
    EXPECT_EQ(zipEntryNames(folder / "Course.zip"), std::vector<std::string>{"index.html"}) << "run " << run;
  }
}

// An empty folder gives an archive with no entries, not an error.
TEST(ZipArchive, EmptyFolderGivesAnEmptyArchive) {
  QTemporaryDir temp;
  const fs::path folder = fs::path(temp.path().toStdString()) / "empty";
  fs::create_directories(folder);
  zipFolder(folder, folder.parent_path() / "empty.zip");
  EXPECT_TRUE(zipEntryNames(folder.parent_path() / "empty.zip").empty());
}

TEST(ZipArchive, UnpackingRefusesEntriesThatLeaveTheFolder) {
  // Each archive has one entry that would land outside the target: a parent step, an absolute
  // path, backslash parent steps, a drive-relative name or a link.
  const std::vector<std::vector<RawEntry>> archives = {
      {{"../evil.txt", "x"}},
      {{"ok.txt", "x"}, {"a/../../evil.txt", "x"}},
      {{"/tmp/evil.txt", "x"}},
      {{"a\\..\\..\\evil.txt", "x"}},
      {{"C:evil.txt", "x"}},
      {{"evil.txt", "/etc/passwd", true}},
  };
  for (const auto& entries : archives) {
    QTemporaryDir temp;
    const fs::path root = temp.path().toStdString();
    writeRawZip(root / "bad.zip", entries);
    try {
      extractZip(root / "bad.zip", root / "a" / "target");
      ADD_FAILURE() << "unpacked " << entries.back().name;
    } catch (const ZipError& e) {
      EXPECT_NE(std::string(e.what()).find("bad.zip"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(root / "a" / "evil.txt"));
    EXPECT_FALSE(fs::exists(root / "evil.txt"));
    // Every check comes first: not even the harmless entry was written.
    EXPECT_FALSE(fs::exists(root / "a" / "target" / "ok.txt"));
  }
}

// The target holds a link to a folder and a link to a file elsewhere. An entry through either must
// throw, and the linked folder and file must be left unchanged.
TEST(ZipArchive, UnpackingNeverWritesThroughALinkInTheTarget) {
  QTemporaryDir temp;
  const fs::path root = temp.path().toStdString();
  fs::create_directories(root / "target");
  fs::create_directories(root / "elsewhere");
  fs::create_directory_symlink(root / "elsewhere", root / "target" / "lms");
  writeFile(root / "elsewhere" / "keep.txt", "keep");
  fs::create_symlink(root / "elsewhere" / "keep.txt", root / "target" / "file.txt");
  for (const std::string name : {"lms/API.js", "file.txt"}) {
    writeRawZip(root / "runtime.zip", {{name, "replaced"}});
    EXPECT_THROW(extractZip(root / "runtime.zip", root / "target"), ZipError) << name;
  }
  EXPECT_FALSE(fs::exists(root / "elsewhere" / "API.js"));
  EXPECT_EQ(readFile(root / "elsewhere" / "keep.txt"), "keep");
}

TEST(ZipArchive, UnpackingStopsAtTheLimits) {
  QTemporaryDir temp;
  const fs::path root = temp.path().toStdString();
  writeRawZip(root / "many.zip", {{"a", "1"}, {"b", "2"}, {"c", "3"}});
  // Three entries exceed maxEntries 2, so unpacking throws.
  EXPECT_THROW(extractZip(root / "many.zip", root / "t1", {.maxEntries = 2, .maxTotalBytes = 100}), ZipError);
  writeRawZip(root / "big.zip", {{"a", std::string(1000, 'x')}});
  // 1000 bytes exceed a maxTotalBytes of 999 but pass at 1000, so the byte limit is inclusive.
  EXPECT_THROW(extractZip(root / "big.zip", root / "t2", {.maxEntries = 10, .maxTotalBytes = 999}), ZipError);
  EXPECT_NO_THROW(extractZip(root / "big.zip", root / "t3", {.maxEntries = 10, .maxTotalBytes = 1000}));
}

TEST(ZipArchive, DamagedOrMissingArchivesGiveAnErrorNamingThem) {
  QTemporaryDir temp;
  const fs::path root = temp.path().toStdString();
  // The file starts like an archive but holds nothing valid after that.
  writeFile(root / "junk.zip", "PK\x03\x04 this is not an archive");
  for (const fs::path& archive : {root / "junk.zip", root / "missing.zip"}) {
    try {
      extractZip(archive, root / "t");
      ADD_FAILURE() << archive;
    } catch (const ZipError& e) {
      // Both the damaged and the missing archive give a ZipError whose message holds the archive's
      // file name.
      EXPECT_NE(std::string(e.what()).find(archive.filename().string()), std::string::npos) << e.what();
    }
  }
}

} // namespace
