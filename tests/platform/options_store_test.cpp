// The options store: typed round trips, missing and unreadable values, and the settings file.
#include "platform/options_store.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

namespace {

using movelle::platform::OptionType;
using movelle::platform::TOptionsStore;

// Every test gets a fresh temporary directory, a settings file path inside it, and a store on that
// path. The declaration order (dir, file, store) is also the order of initialisation each member
// depends on.
class OptionsStoreTest : public ::testing::Test {
protected:
  QTemporaryDir dir;
  std::string file = (dir.path() + "/settings.ini").toStdString();
  TOptionsStore store{file};
};

struct RoundTrip {
  OptionType type;
  QVariant written;
  QVariant expected;
};

// Each value is written with its type and read back with the same type, first through the same
// store and then through a new store object on the same file. Boolean also accepts the text "1"
// (true) and "no" (false). Integer trims " 21 " to 21. INT_MAX, 1e300, non-ASCII text, the empty
// string and surrounding spaces all survive the round trip.
TEST_F(OptionsStoreTest, EveryTypeReadsBackWhatWasWritten) {
  const RoundTrip cases[] = {
      {OptionType::String, QString("C:/Output"), QString("C:/Output")},
      {OptionType::String, QString("Präsentation über 日本"), QString("Präsentation über 日本")},
      {OptionType::String, QString(" leading and trailing "), QString(" leading and trailing ")},
      {OptionType::String, QString(""), QString("")},
      {OptionType::Boolean, true, true},
      {OptionType::Boolean, false, false},
      {OptionType::Boolean, QString("1"), true},
      {OptionType::Boolean, QString("no"), false},
      {OptionType::Integer, 0, 0},
      {OptionType::Integer, -5, -5},
      {OptionType::Integer, 2147483647, 2147483647},
      {OptionType::Integer, QString(" 21 "), 21},
      {OptionType::Float, 2.5, 2.5},
      {OptionType::Float, -0.1, -0.1},
      {OptionType::Float, 1e300, 1e300},
  };
  for (const auto& c : cases) {
    // The trace label is the type's name followed by the written value as text, so a failing case
    // can be identified.
    SCOPED_TRACE(std::string(optionTypeName(c.type)) + " " + c.written.toString().toStdString());
    store.write("Value", c.written, c.type);
    EXPECT_EQ(store.read("Value", c.type), c.expected);
    // A fresh store object on the same file sees the same value: nothing is cached.
    EXPECT_EQ(TOptionsStore(file).read("Value", c.type), c.expected);
  }
}

// A name that was never written reads as the type's default: empty, false, 0 or 0.0. The last
// check proves that reading alone does not create the settings file.
TEST_F(OptionsStoreTest, MissingValuesReadAsEmptyFalseOrZero) {
  EXPECT_EQ(store.read("Never", OptionType::String), QVariant(QString()));
  EXPECT_EQ(store.read("Never", OptionType::Boolean), QVariant(false));
  EXPECT_EQ(store.read("Never", OptionType::Integer), QVariant(0));
  EXPECT_EQ(store.read("Never", OptionType::Float), QVariant(0.0));
  EXPECT_FALSE(store.contains("Never"));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(file))) << "reading must not create the store";
}

// Text stored under String that does not parse as the requested type reads as that type's default.
// "99999999999" is larger than INT_MAX (2147483647), so it reads as 0. "nan" is not accepted as a
// float.
TEST_F(OptionsStoreTest, StoredTextOfAnotherTypeReadsAsMissing) {
  store.write("Port", QString("eighty"), OptionType::String);
  EXPECT_EQ(store.readInt("Port"), 0);
  EXPECT_FALSE(store.readBool("Port"));
  EXPECT_EQ(store.readFloat("Port"), 0.0);
  store.write("Big", QString("99999999999"), OptionType::String);
  EXPECT_EQ(store.readInt("Big"), 0);
  store.write("Nan", QString("nan"), OptionType::String);
  EXPECT_EQ(store.readFloat("Nan"), 0.0);
}

// A write that does not convert to its type throws std::invalid_argument and leaves the stored
// value as it was. "4294967296" is 2^32, beyond the int range. After every refused write, "Port"
// still reads 21.
TEST_F(OptionsStoreTest, ValueThatDoesNotConvertIsRefusedAndKeepsTheOldOne) {
  store.write("Port", 21, OptionType::Integer);
  EXPECT_THROW(store.write("Port", QString("80a"), OptionType::Integer), std::invalid_argument);
  EXPECT_THROW(store.write("Port", QString("4294967296"), OptionType::Integer), std::invalid_argument);
  EXPECT_THROW(store.write("Speed", QString("fast"), OptionType::Float), std::invalid_argument);
  EXPECT_THROW(store.write("Loop", QString("maybe"), OptionType::Boolean), std::invalid_argument);
  EXPECT_EQ(store.readInt("Port"), 21);
}

// Booleans are stored as the text "0" or "1". This is why true reads back as the integer 1 and
// false reads back as the string "0".
TEST_F(OptionsStoreTest, BooleansAreStoredAsZeroOrOne) {
  store.write("Delay", true, OptionType::Boolean);
  EXPECT_EQ(store.read("Delay", OptionType::Integer), QVariant(1));
  store.write("Delay", false, OptionType::Boolean);
  EXPECT_EQ(store.read("Delay", OptionType::String), QVariant(QString("0")));
}

// Two stores share one file but use different groups. The same name "0" holds a different value in
// each. Removing it from one group empties only that group's names().
TEST_F(OptionsStoreTest, GroupsOfOneFileAreSeparate) {
  const TOptionsStore recent(file, "RecentPros");
  store.write("0", QString("options value"), OptionType::String);
  recent.write("0", QString("/p/a.qvp"), OptionType::String);
  EXPECT_EQ(store.readString("0"), "options value");
  EXPECT_EQ(recent.readString("0"), "/p/a.qvp");
  recent.remove("0");
  EXPECT_TRUE(recent.names().empty());
  EXPECT_EQ(store.names(), std::vector<std::string>{"0"});
}

// After a write, the settings file's permissions are exactly owner read and write (mode 0600),
// with nothing for the group or others.
TEST_F(OptionsStoreTest, TheFileIsPrivateToItsOwner) {
  store.write("UserPwd", QString("secret"), OptionType::String);
  namespace fs = std::filesystem;
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// An empty name, or a name containing a slash or a backslash, throws std::invalid_argument on both
// read and write.
TEST_F(OptionsStoreTest, InvalidNamesAreRefused) {
  for (const std::string name : {"", "a/b", "a\\b"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(store.read(name, OptionType::String), std::invalid_argument);
    EXPECT_THROW(store.write(name, 1, OptionType::Integer), std::invalid_argument);
  }
}

// A regular file called "blocker" occupies the place where the store's folder would have to be, so
// the settings file cannot be created. The write must throw std::runtime_error, and its message
// must contain the full path.
TEST_F(OptionsStoreTest, AStoreThatCannotBeWrittenGivesAnErrorNamingTheFile) {
  QFile blocker(dir.path() + "/blocker");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  const std::string unwritable = (dir.path() + "/blocker/settings.ini").toStdString();
  try {
    TOptionsStore(unwritable).write("Port", 21, OptionType::Integer);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(unwritable), std::string::npos) << e.what();
  }
}

// Four paths that cannot hold a store: a 17 MiB file (17 << 20 = 17,825,792 bytes), a FIFO, a
// directory and /dev/zero. Reading a FIFO with no writer would block, and /dev/zero never ends. A
// store that read these files would hang the test instead of throwing.
TEST_F(OptionsStoreTest, SettingsFilesThatCannotBeStoresAreRefusedWithoutReadingThem) {
  namespace fs = std::filesystem;
  const fs::path big = fs::path(dir.path().toStdString()) / "big.ini";
  { std::ofstream(big).flush(); }
  // resize_file grows the empty file to 17 MiB without writing any bytes.
  fs::resize_file(big, 17u << 20);
  const fs::path pipe = fs::path(dir.path().toStdString()) / "pipe.ini";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  for (const fs::path& file : {big, pipe, fs::path(dir.path().toStdString()), fs::path("/dev/zero")}) {
    SCOPED_TRACE(file.string());
    const TOptionsStore bad(file.string());
    EXPECT_THROW(bad.read("Port", OptionType::Integer), std::runtime_error);
    EXPECT_THROW(bad.write("Port", 1, OptionType::Integer), std::runtime_error);
  }
}

} // namespace
