// Where the program reads its data and writes its files, and how one file is found.
#include "platform/app_folders.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace {

namespace fs = std::filesystem;
using namespace movelle::platform;

// Wraps a fixed map as an environment lookup. The lambda holds its own copy of the map, so the
// lookup still works after the argument is gone. A name that is not in the map gives nullopt, the
// same as an unset variable.
EnvironmentLookup environmentOf(std::map<std::string, std::string> values) {
  return [values](std::string_view name) -> std::optional<std::string> {
    auto it = values.find(std::string(name));
    if (it == values.end()) return std::nullopt;
    return it->second;
  };
}

// The fields are the system data folder, the source data folder, the build-tree flag and, for the
// build tree only, the build data folder. With the flag false, only the system data folder is
// read.
const InstallLayout kInstalled{"/usr/share/movelle", "/src/movelle/data", false};
const InstallLayout kBuildTree{"/usr/share/movelle", "/src/movelle/data", true, "/build/movelle/data"};

TEST(AppFolders, ResolvedFromTheEnvironment) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> environment;
    InstallLayout layout;
    AppFolders expected;
  };
  // Each expected AppFolders lists, in order, appFolder, dataFolders, userFolder, outputFolder,
  // tempFolder and logFolder. With only HOME=/home/ann set, the user folder becomes
  // /home/ann/.local/share/movelle and Output sits under it. A relative XDG_CACHE_HOME falls back
  // to HOME, while "/s/" keeps working and gives /s/movelle. MOVELLE_APP_FOLDER overrides XDG, the
  // build tree and HOME, and it is kept as written, trailing slash included.
  const Case cases[] = {
      {"installed, XDG defaults",
       {{"HOME", "/home/ann"}},
       kInstalled,
       {std::nullopt, {"/usr/share/movelle"}, "/home/ann/.local/share/movelle",
        "/home/ann/.local/share/movelle/Output", "/home/ann/.cache/movelle/Temp", "/home/ann/.local/state/movelle"}},
      {"build tree reads the generated data, then the source data",
       {{"HOME", "/home/ann"}},
       kBuildTree,
       {std::nullopt, {"/build/movelle/data", "/src/movelle/data", "/usr/share/movelle"}, "/home/ann/.local/share/movelle",
        "/home/ann/.local/share/movelle/Output", "/home/ann/.cache/movelle/Temp", "/home/ann/.local/state/movelle"}},
      {"XDG variables; relative ones are ignored",
       {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/d"}, {"XDG_CACHE_HOME", "rel/cache"}, {"XDG_STATE_HOME", "/s/"}},
       kInstalled,
       {std::nullopt, {"/usr/share/movelle"}, "/d/movelle", "/d/movelle/Output", "/home/ann/.cache/movelle/Temp",
        "/s/movelle"}},
      {"one application folder for everything",
       {{"HOME", "/home/ann"}, {"MOVELLE_APP_FOLDER", "/opt/app/"}, {"XDG_DATA_HOME", "/d"}},
       kBuildTree,
       {fs::path("/opt/app/"), {"/opt/app/"}, "/opt/app/", "/opt/app/Output", "/opt/app/Temp", "/opt/app/"}},
  };
  // Each field is compared on its own, so a failure names the field, and SCOPED_TRACE names the
  // case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto folders = AppFolders::resolve(environmentOf(c.environment), c.layout);
    EXPECT_EQ(folders.appFolder, c.expected.appFolder);
    EXPECT_EQ(folders.dataFolders, c.expected.dataFolders);
    EXPECT_EQ(folders.userFolder, c.expected.userFolder);
    EXPECT_EQ(folders.outputFolder, c.expected.outputFolder);
    EXPECT_EQ(folders.tempFolder, c.expected.tempFolder);
    EXPECT_EQ(folders.logFolder, c.expected.logFolder);
  }
}

// A missing HOME and a relative HOME are both refused with runtime_error, so no folder is ever
// built from a relative base.
TEST(AppFolders, NoHomeFolderIsAClearError) {
  for (const auto& environment : {environmentOf({}), environmentOf({{"HOME", "relative"}})})
    EXPECT_THROW(AppFolders::resolve(environment, kInstalled), std::runtime_error);
}

// Depends on the build defining MOVELLE_SOURCE_DIR and MOVELLE_BINARY_DIR, and on this test binary
// running from the build tree.
TEST(AppFolders, ATestProgramRunsFromTheBuildTreeAndReadsTheSourceData) {
  const auto layout = InstallLayout::ofThisProgram();
  EXPECT_TRUE(layout.runningFromBuildTree);
  EXPECT_EQ(layout.sourceDataFolder, fs::path(MOVELLE_SOURCE_DIR) / "data");
  EXPECT_EQ(layout.buildDataFolder, fs::path(MOVELLE_BINARY_DIR) / "data");
}

// The title does not depend on the folders, so empty AppFolders are enough here.
TEST(TApp, TitleIsTheProductName) { EXPECT_EQ(TApp(AppFolders{}).title(), "Korvane Movelle Studio"); }

class TAppFilesTest : public ::testing::Test {
protected:
  // Mine.xml exists in both folders with different contents, so the test can tell which one was
  // found. Only.xml exists only in the shipped folder. outside.txt lies in root, outside both
  // search folders, as a target for paths that climb out.
  void SetUp() override {
    for (const auto& folder : {user, shipped}) fs::create_directories(folder / "Model");
    std::ofstream(user / "Model" / "Mine.xml") << "user";
    std::ofstream(shipped / "Model" / "Mine.xml") << "shipped";
    std::ofstream(shipped / "Model" / "Only.xml") << "shipped";
    std::ofstream(root / "outside.txt") << "x";
  }
  QTemporaryDir dir;
  // Members are initialised in declaration order, so dir must come first for root to read an
  // existing path, and root must come before user, shipped and app.
  fs::path root = dir.path().toStdString();
  fs::path user = root / "user";
  fs::path shipped = root / "shipped";
  // The user folder is searched first and the shipped folder is the only data folder. Output and
  // Temp are not created until createRuntimeFolders is called.
  TApp app{AppFolders{std::nullopt, {shipped}, user, user / "Output", root / "Temp", root}};
};

TEST_F(TAppFilesTest, FindsEachFileInTheUserFolderFirst) {
  EXPECT_EQ(app.findFile("Model/Mine.xml"), user / "Model" / "Mine.xml");
  EXPECT_EQ(app.findFile("Model/Only.xml"), shipped / "Model" / "Only.xml");
  EXPECT_EQ(app.findFile("Model/None.xml"), std::nullopt);
  EXPECT_EQ(app.findFile("Model"), std::nullopt) << "a folder is not a file";
  // findFolders returns every matching folder, in the same user-then-data order.
  EXPECT_EQ(app.findFolders("Model"), (std::vector<fs::path>{user / "Model", shipped / "Model"}));
}

TEST_F(TAppFilesTest, PathsThatLeaveTheFoldersFindNothing) {
  // Four ways out are tried: climbing up directly, climbing up after going down, an absolute path
  // and an empty path. All of them find nothing, and userPath refuses them with invalid_argument.
  for (const fs::path& relative : {fs::path("../outside.txt"), fs::path("Model/../../outside.txt"),
                                  root / "outside.txt", fs::path()}) {
    SCOPED_TRACE(relative.string());
    EXPECT_EQ(app.findFile(relative), std::nullopt);
    EXPECT_TRUE(app.findFolders(relative).empty());
    EXPECT_THROW(app.userPath(relative), std::invalid_argument);
  }
}

TEST_F(TAppFilesTest, RuntimeFoldersAreCreated) {
  app.createRuntimeFolders();
  EXPECT_TRUE(fs::is_directory(user / "Output"));
  EXPECT_TRUE(fs::is_directory(root / "Temp"));
}

} // namespace
