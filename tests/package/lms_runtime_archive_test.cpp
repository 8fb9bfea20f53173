// The LMS runtime archives shipped in data/ are built from data/lms by
// scripts/make_lms_archives.sh; an edit of a source without rebuilding them shows here.
#include "test_files.h"
#include "package/lms_package.h"
#include "package/scorm_manifest.h"
#include "package/zip_archive.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace {

namespace fs = std::filesystem;
using namespace movelle::package;
using movelle::test::readFile;
using movelle::test::writeFile;

// Relative name -> content of every file of the source parts, later parts winning.
std::map<std::string, std::string> sourceFiles(const std::vector<std::string>& parts) {
  std::map<std::string, std::string> files;
  const fs::path lms = fs::path(MOVELLE_SOURCE_DIR) / "data" / "lms";
  for (const auto& part : parts)
    for (const auto& entry : fs::recursive_directory_iterator(lms / part))
      if (entry.is_regular_file())
        files[entry.path().lexically_relative(lms / part).generic_string()] = readFile(entry.path());
  return files;
}

TEST(LmsRuntimeArchive, ArchivesMatchTheirSourcesAndHoldEveryRuntimeFile) {
  struct Case {
    LmsVersion version;
    std::vector<std::string> parts;
  };
  const Case cases[] = {
      {LmsVersion::Scorm12, {"shared", "scorm12", "runtime"}},
      {LmsVersion::Scorm2004, {"shared", "scorm2004", "runtime"}},
  };
  for (const auto& c : cases) {
    const fs::path archive = fs::path(MOVELLE_SOURCE_DIR) / "data" / runtimeArchiveName(c.version);
    QTemporaryDir temp;
    const fs::path unpacked = temp.path().toStdString();
    extractZip(archive, unpacked);
    std::map<std::string, std::string> packed;
    for (const auto& entry : fs::recursive_directory_iterator(unpacked))
      if (entry.is_regular_file())
        packed[entry.path().lexically_relative(unpacked).generic_string()] = readFile(entry.path());
    EXPECT_TRUE(packed == sourceFiles(c.parts)) << archive << " differs from data/lms: run scripts/make_lms_archives.sh";
    // Every runtime file the manifest names, but the two the package writes itself.
    for (const auto& name : runtimeFiles(c.version)) {
      if (name != "imsmanifest.xml" && name != "index.html") {
        EXPECT_TRUE(packed.count(name)) << archive << ": " << name;
      }
    }
  }
}

} // namespace
