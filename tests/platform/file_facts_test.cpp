// File facts, the program's version and the default browser's command line.
#include "platform/default_browser.h"
#include "platform/file_facts.h"
#include "platform/local_time.h"
#include "platform/version.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <utime.h>

namespace {

namespace fs = std::filesystem;
using namespace movelle::platform;

TEST(FileFacts, SizeInWholeKilobytesAndModificationTime) {
  QTemporaryDir dir;
  const fs::path folder = dir.path().toStdString();
  // Sizes are rounded down to whole kilobytes: 1023 gives 0, and 3000/1024 is about 2.93, which
  // gives 2. 5 GiB gives 5242880 only if the size does not overflow 32 bits.
  const std::pair<std::uintmax_t, std::string> cases[] = {
      {0, "File Size: 0 KB"}, {1023, "File Size: 0 KB"}, {1024, "File Size: 1 KB"}, {3000, "File Size: 2 KB"},
      {5ull * 1024 * 1024 * 1024, "File Size: 5242880 KB"}, // beyond 32 bits
  };
  // The expected text is built with localTimeText from the same instant, so the result does not
  // depend on the machine's time zone.
  const std::time_t when = 1700000000;
  for (const auto& [size, expected] : cases) {
    SCOPED_TRACE(size);
    const fs::path file = folder / "f.ppt";
    { std::ofstream(file).flush(); }
    fs::resize_file(file, size); // sparse: takes no disk space
    utimbuf times{when, when};
    ASSERT_EQ(utime(file.c_str(), &times), 0);
    const auto facts = fileFacts(file);
    EXPECT_EQ(facts.size, expected);
    EXPECT_EQ(facts.lastModified, "Last Modified: " + localTimeText(when));
  }
  // A missing file and a folder both give empty strings for both facts.
  for (const fs::path& missing : {folder / "none.ppt", folder}) {
    const auto facts = fileFacts(missing);
    EXPECT_EQ(facts.size, "");
    EXPECT_EQ(facts.lastModified, "");
  }
}

TEST(FileVersion, OnlyOurOwnProgramHasOne) {
  const std::string version = fileVersion("/proc/self/exe");
  // The running test binary's version must begin with programVersion() and have four dot-separated
  // parts. Files with no version, or that do not exist, give an empty string.
  EXPECT_EQ(version.rfind(programVersion(), 0), 0u) << version;
  EXPECT_EQ(std::count(version.begin(), version.end(), '.'), 3) << version;
  EXPECT_EQ(fileVersion("/etc/hostname"), "");
  EXPECT_EQ(fileVersion("/no/such/file"), "");
}

TEST(DefaultBrowser, ProgramOfARegisteredCommandLine) {
  // A quoted program gives the text inside the quotes, spaces included. An unquoted one ends at
  // the first space. An unterminated quote gives the rest after the quote, and an empty line gives
  // an empty result.
  const std::pair<std::string, std::string> cases[] = {
      {R"("C:\Program Files\Browser\browser.exe" -- "%1")", R"(C:\Program Files\Browser\browser.exe)"},
      {R"("C:\b.exe" "%1")", R"(C:\b.exe)"},
      {R"("C:\Program Files\b.exe")", R"(C:\Program Files\b.exe)"}, // no arguments after the quote
      {R"(C:\b.exe %1)", R"(C:\b.exe)"},
      {"/usr/bin/xdg-open", "/usr/bin/xdg-open"},
      {R"("unterminated)", "unterminated"},
      {"", ""},
  };
  for (const auto& [command, expected] : cases) EXPECT_EQ(programOfCommandLine(command), expected) << command;
}

} // namespace
