// The log writer: entry layout, several handles and threads on one file, unsafe names and links.
#include "platform/application_log.h"
#include "platform/log_reader.h"
#include "platform/log_writer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace movelle::platform;

// Each test gets a fresh temporary directory that is deleted with the fixture. `folder` is built
// from `dir`, which works only because `dir` is declared first: members are initialised in
// declaration order.
class LogWriterTest : public ::testing::Test {
protected:
  QTemporaryDir dir;
  fs::path folder = dir.path().toStdString();
};

// Five entries are written and read back in order. The cases cover a level with no name (7 comes
// back as the text "7"), an empty message, and messages with a leading or trailing newline. The
// last check proves the reader returns each message verbatim, newlines included.
TEST_F(LogWriterTest, EntriesCarryTimeLevelCategoryAndMessageInOrder) {
  struct Case {
    int level;
    std::string category;
    std::string message;
    std::string levelName;
  };
  const Case cases[] = {
      {kLogEvent, "Global", "system start", "event"},
      {kLogError, "Convert form", "slide 3: bad record", "error"},
      {kLogSeparator, "sys", "\n=============================", "separator"},
      {7, "Other", "", "7"},
      {kLogEvent, "System infomation", "Current Directory: /home/x\n", "event"},
  };
  {
    // The TLog lives in an inner block so it is destroyed before its file is read back.
    TLog log("Log", folder, kApplicationLogSetting);
    ASSERT_TRUE(log.isOpen());
    for (const auto& c : cases) log.write(c.level, c.category, c.message);
  }
  const auto entries = readLogEntries(logFilePath(folder, "Log"));
  ASSERT_EQ(entries.size(), std::size(cases));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(i);
    // regex_match must match the whole time field: a date, a time to the second, and three digits
    // of milliseconds after a dot.
    EXPECT_TRUE(std::regex_match(entries[i].time, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3})")));
    EXPECT_EQ(entries[i].level, cases[i].levelName);
    EXPECT_EQ(entries[i].category, cases[i].category);
    EXPECT_EQ(entries[i].message, cases[i].message);
  }
}

// Two runs each open and destroy their own TLog on a folder two levels below the temporary
// directory. The folder does not exist before the first run. The second run must append rather
// than truncate, so the file ends with two entries and the last one reads "run 1".
TEST_F(LogWriterTest, ReopeningAppendsAndTheFolderIsCreated) {
  const fs::path nested = folder / "state" / "movelle";
  for (int run = 0; run < 2; ++run) {
    TLog log("SysInfo", nested, kModuleLogSetting);
    log.write(kLogEvent, "Global", "run " + std::to_string(run));
  }
  const auto entries = readLogEntries(logFilePath(nested, "SysInfo"));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].message, "run 1");
}

// Four threads write 300 entries each, so exactly 1200 entries must come back. Any entry that is
// cut or interleaved with another would change that count or break a message.
TEST_F(LogWriterTest, HandlesInSeveralThreadsOnOneFileNeverMixEntries) {
  constexpr int kThreads = 4;
  constexpr int kEntries = 300;
  LogHandle* shared = nullptr;
  ASSERT_TRUE(InitializeLog(&shared, "Log", folder, kApplicationLogSetting));
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // `t` is captured by value because the loop variable changes. Everything else, including
    // `shared`, is captured by reference.
    threads.emplace_back([&, t] {
      // Half the threads share one handle, the others open their own on the same file.
      LogHandle* own = nullptr;
      // Odd threads (1 and 3) open their own handle. Even threads (0 and 2) write through the
      // shared one.
      if (t % 2) InitializeLog(&own, "Log", folder, kApplicationLogSetting);
      LogHandle* handle = own ? own : shared;
      const std::string payload(200, static_cast<char>('a' + t));
      for (int i = 0; i < kEntries; ++i) WriteLog(handle, kLogEvent, "T" + std::to_string(t), payload);
      // In the even threads `own` is still null here, so this also calls FinalizeLog with no
      // handle.
      FinalizeLog(own);
    });
  }
  for (auto& thread : threads) thread.join();
  // The shared handle is finalised only after every thread has joined, because the threads write
  // through it until then.
  FinalizeLog(shared);

  const auto entries = readLogEntries(logFilePath(folder, "Log"));
  ASSERT_EQ(entries.size(), static_cast<std::size_t>(kThreads * kEntries));
  for (const auto& entry : entries) {
    ASSERT_EQ(entry.category.size(), 2u);
    // Thread `t` uses category "T" plus its digit and a payload of 'a' + t. The digit maps back to
    // the letter, e.g. "T3" gives 'd'. A payload that holds any other byte fails the comparison.
    const char expected = static_cast<char>('a' + (entry.category[1] - '0'));
    ASSERT_EQ(entry.message, std::string(200, expected));
  }
}

TEST_F(LogWriterTest, UnsafeNamesOpenNothingAndWritingToNoHandleIsHarmless) {
  for (const std::string name : {"", ".", "..", "../escape", "a/b"}) {
    SCOPED_TRACE(name);
    // The handle is preset to a non-null value so the next check can see that a failed
    // InitializeLog resets it to nullptr.
    LogHandle* handle = reinterpret_cast<LogHandle*>(0x1);
    EXPECT_FALSE(InitializeLog(&handle, name, folder, 1));
    EXPECT_EQ(handle, nullptr);
    // Writing and finalising through the resulting null handle must simply do nothing.
    WriteLog(handle, kLogError, "x", "y");
    FinalizeLog(handle);
  }
  // "../escape" must not create anything in the temporary directory's parent. The folder itself
  // must also stay empty, so none of the names produced a file.
  EXPECT_FALSE(fs::exists(folder.parent_path() / "escape.log"));
  EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(LogWriterTest, ALinkPlantedAsTheLogFileIsNotFollowed) {
  const fs::path target = folder / "victim.txt";
  // The temporary ofstream is closed at the end of this statement, so "keep" is on disk before the
  // link is made.
  std::ofstream(target) << "keep";
  // A symbolic link already sits at the log file's path and points at another file.
  fs::create_symlink(target, logFilePath(folder, "Log"));
  TLog log("Log", folder, kApplicationLogSetting);
  EXPECT_FALSE(log.isOpen());
  // Writing through a TLog that did not open must not reach the link's target, which still reads
  // "keep".
  log.write(kLogEvent, "Global", "must not land in the victim");
  std::ifstream in(target);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
}

// With setting 1, seventeen 64 KiB messages give 1,114,112 bytes of message text alone, more than
// 1 MiB (1,048,576 bytes). Opening the log again moves the old file aside to "Engine.old" and
// starts a new one. The new file holds 1 entry and the old file holds all 17.
TEST_F(LogWriterTest, ALogLargerThanItsSettingIsMovedAsideWhenOpened) {
  {
    TLog log("Engine", folder, 1);
    const std::string big(64 * 1024, 'x');
    for (int i = 0; i < 17; ++i) log.write(kLogEvent, "fill", big); // a little over 1 MiB
  }
  TLog log("Engine", folder, 1);
  log.write(kLogEvent, "Global", "fresh");
  EXPECT_EQ(readLogEntries(logFilePath(folder, "Engine")).size(), 1u);
  EXPECT_EQ(readLogEntries(logFilePath(folder, "Engine.old")).size(), 17u);
}

// Constructing TApplicationLog adds a version entry and "system start". Destroying it adds "system
// end". The program's own entry therefore lands third of four.
TEST_F(LogWriterTest, TheApplicationLogFramesTheProgramsEntries) {
  {
    TApplicationLog log(folder, "0.1.0.0");
    log.write(kLogEvent, "MainForm", "main form created");
  }
  const auto entries = readLogEntries(logFilePath(folder, "Log"));
  ASSERT_EQ(entries.size(), 4u);
  const std::pair<std::string, std::string> expected[] = {{"Global Movelle Studio Version", "0.1.0.0"},
                                                          {"Global", "system start"},
                                                          {"MainForm", "main form created"},
                                                          {"Global", "system end"}};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].category, expected[i].first);
    EXPECT_EQ(entries[i].message, expected[i].second);
  }
  // The folder path runs through the existing file "Log.log", so no log can be opened there. The
  // object must still construct and destruct without throwing, and handle() stays null.
  TApplicationLog unopened(folder / "Log.log" / "not-a-folder", "x"); // harmless without a log
  EXPECT_EQ(unopened.handle(), nullptr);
}

} // namespace
