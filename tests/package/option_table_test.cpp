// The option table's first-run values as written into an empty store.
#include "package/option_table.h"
#include "platform/app_folders.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace {

namespace fs = std::filesystem;
using namespace movelle::package;
using movelle::platform::AppFolders;
using movelle::platform::TApp;
using movelle::platform::TOptionsStore;

// Each test gets a fresh temporary folder that serves as every application folder, with the
// options store in settings.ini inside it, so first-run writing starts from an empty store.
class OptionTableTest : public ::testing::Test {
protected:
  QTemporaryDir dir;
  fs::path root = dir.path().toStdString();
  // Only Output and Temp are subfolders; the expected OutputFolder and BGSound values below are
  // built from the same root.
  TApp app{AppFolders{root, {root}, root, root / "Output", root / "Temp", root}};
  TOptionsStore store{(root / "settings.ini").string()};

  // Fills Player with `count` files named T<i/3>-<i%3+1>, alternating .SWF and .swf, plus a
  // photo.jpg; a negative count leaves no Player folder. E.g. count 4 gives T0-1.SWF, T0-2.swf,
  // T0-3.SWF and T1-1.swf.
  void makePlayerFiles(int count) {
    fs::remove_all(root / "Player");
    if (count < 0) return;
    fs::create_directories(root / "Player");
    for (int i = 0; i < count; ++i) std::ofstream(root / "Player" / ("T" + std::to_string(i / 3) + "-" + std::to_string(i % 3 + 1) + (i % 2 ? ".swf" : ".SWF")));
    std::ofstream(root / "Player" / "photo.jpg");
  }
};

TEST_F(OptionTableTest, FirstRunWritesTheTableValuesAndLeavesTheOthersMissing) {
  // The store holds exactly the 21 listed pairs afterwards, while the names in the second list,
  // though in the table, are never written on first run.
  const auto written = writeFirstRunValues(store, app);
  const std::pair<const char*, std::string> expected[] = {
      {"ConvertModel", "0"}, {"OutputType", "0"},    {"SlideFps", "0"},     {"PlaySpeed", "3"},
      {"Delay", "1"},        {"CtrlByUser", "0"},    {"LoopPlay", "0"},     {"ByMouse", "0"},
      {"Survey", "0"},       {"RunMerger", "0"},     {"PlayerTemplate", "0"}, {"PlayerStyle", "1"},
      {"PlayerModel", "Full"}, {"AuthorName", ""},   {"AuthorMail", ""},    {"AuthorDes", ""},
      {"EmbedFonts", "0"},   {"MaxDecodedMB", "1024"}, {"MaxDecodedMegapixels", "256"},
      {"BGSound", (root / "default.mp3").string()}, {"OutputFolder", (root / "Output").string()},
  };
  for (const auto& [name, value] : expected) EXPECT_EQ(store.readString(name), value) << name;
  EXPECT_EQ(written.size(), std::size(expected));
  for (const char* never : {"LmsVer", "UseFTP", "Host", "Port", "UserID", "UserPwd", "FtpDir", "PlayerName",
                            "LastViewFolder"})
    EXPECT_FALSE(store.contains(never)) << never;
}

TEST_F(OptionTableTest, FirstRunKeepsValuesAlreadyStored) {
  store.write("PlaySpeed", 7, movelle::platform::OptionType::Integer);
  store.write("PlayerModel", QString("Mine"), movelle::platform::OptionType::String);
  writeFirstRunValues(store, app);
  EXPECT_EQ(store.readInt("PlaySpeed"), 7);
  EXPECT_EQ(store.readString("PlayerModel"), "Mine");
  // A second call over a store that already holds every value writes nothing, so it returns an
  // empty list.
  EXPECT_TRUE(writeFirstRunValues(store, app).empty());
}

TEST_F(OptionTableTest, PlayerTemplateSelectsTheLastTemplate) {
  // Pairs of file count and expected template. With three files per T group, 6 files complete T0
  // and T1 and give 1; 13 files leave T4 with only T4-1, so the result stays 3; 0 to 3 files, or
  // no folder, give 0.
  const std::pair<int, int> cases[] = {{-1, 0}, {0, 0}, {2, 0}, {3, 0}, {6, 1}, {12, 3}, {13, 3}};
  for (const auto& [files, expected] : cases) {
    SCOPED_TRACE(files);
    makePlayerFiles(files);
    EXPECT_EQ(firstRunPlayerTemplate(app), expected);
  }
}

TEST(OptionTable, NamesAreUniqueAndFound) {
  std::set<std::string> names;
  for (const auto& option : optionTable()) {
    EXPECT_TRUE(names.insert(option.name).second) << option.name;
    EXPECT_EQ(findOption(option.name), &option);
  }
  // Thirty distinct names; findOption returns the table's own entry, and nullptr for a name it
  // does not hold.
  EXPECT_EQ(names.size(), 30u);
  EXPECT_EQ(findOption("Nope"), nullptr);
  EXPECT_EQ(findOption("Port")->type, movelle::platform::OptionType::Integer);
}

} // namespace
