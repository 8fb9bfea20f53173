// The three most recent projects in the settings.
#include "package/recent_projects.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using movelle::package::RecentProjects;
using movelle::platform::OptionType;
using movelle::platform::TOptionsStore;
using Paths = std::vector<std::string>;

// group opens the RecentProjects group of the same settings file that recent uses, so tests can
// seed entries and inspect what was stored.
class RecentProjectsTest : public ::testing::Test {
protected:
  QTemporaryDir dir;
  std::string settings = (dir.path() + "/settings.ini").toStdString();
  TOptionsStore group{settings, RecentProjects::kGroup};
  RecentProjects recent{settings};

  // Removes every name in the group before writing the new pairs, so no case sees entries left by
  // the one before.
  void store(const std::vector<std::pair<std::string, std::string>>& values) {
    for (const auto& name : group.names()) group.remove(name);
    for (const auto& [name, path] : values) group.write(name, QString::fromStdString(path), OptionType::String);
  }
};

TEST_F(RecentProjectsTest, TheSavedProjectBecomesNewestAndAtMostThreeStay) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> stored;
    std::string saved;
    Paths expected;
  };
  // Last case, traced: the names sort as numbers 0, 1, 2, 10, giving a, b, c, k (as text "10"
  // would precede "2"). The new path goes in front: new, a, b, c, k. The list is then cut to new,
  // a, b.
  const Case cases[] = {
      {"first ever", {}, "/p/a.qvp", {"/p/a.qvp"}},
      {"fourth drops the oldest", {{"0", "/p/c.qvp"}, {"1", "/p/b.qvp"}, {"2", "/p/a.qvp"}}, "/p/d.qvp",
       {"/p/d.qvp", "/p/c.qvp", "/p/b.qvp"}},
      {"known one moves to the front", {{"0", "/p/c.qvp"}, {"1", "/p/b.qvp"}, {"2", "/p/a.qvp"}}, "/p/a.qvp",
       {"/p/a.qvp", "/p/c.qvp", "/p/b.qvp"}},
      {"duplicates collapse", {{"0", "/p/a.qvp"}, {"1", "/p/a.qvp"}}, "/p/a.qvp", {"/p/a.qvp"}},
      {"names sort as numbers; extras are cut to three",
       {{"10", "/p/k.qvp"}, {"2", "/p/c.qvp"}, {"0", "/p/a.qvp"}, {"1", "/p/b.qvp"}}, "/p/new.qvp",
       {"/p/new.qvp", "/p/a.qvp", "/p/b.qvp"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    store(c.stored);
    EXPECT_EQ(recent.remember(c.saved), c.expected);
    EXPECT_EQ(recent.paths(), c.expected);
    Paths byName;
    // Reading names "0", "1", "2" must give the list in order, so whatever the stored names were,
    // they are rewritten from zero.
    for (std::size_t i = 0; i < c.expected.size(); ++i) byName.push_back(group.readString(std::to_string(i)));
    EXPECT_EQ(byName, c.expected) << "stored as 0, 1, 2";
  }
}

TEST_F(RecentProjectsTest, EntriesWhoseFileIsGoneAreDropped) {
  store({{"0", "/p/a.qvp"}, {"1", "/gone/b.qvp"}, {"2", "/p/c.qvp"}});
  // Only paths under "/p/" count as existing, so "/gone/b.qvp" is the one dropped.
  const auto exists = [](const std::string& path) { return path.rfind("/p/", 0) == 0; };
  EXPECT_EQ(recent.dropMissing(exists), (Paths{"/p/a.qvp", "/p/c.qvp"}));
  EXPECT_EQ(recent.paths(), (Paths{"/p/a.qvp", "/p/c.qvp"}));
  // The dropped entry leaves the settings too, not only the returned list.
  EXPECT_EQ(group.names().size(), 2u);
}

// remember touches only its own group: an option elsewhere in the file keeps its value, and no
// other top-level name appears.
TEST_F(RecentProjectsTest, TheOptionsOfTheSameFileAreUntouched) {
  const TOptionsStore options(settings);
  options.write("PlaySpeed", 3, OptionType::Integer);
  recent.remember("/p/a.qvp");
  EXPECT_EQ(options.readInt("PlaySpeed"), 3);
  EXPECT_EQ(options.names(), std::vector<std::string>{"PlaySpeed"});
}

} // namespace
