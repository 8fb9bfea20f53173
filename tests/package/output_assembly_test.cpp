// One output run over a project: the folders and files of each output type, LMS packages, the
// mail archive, failures and cancel.
#include "output_run_fixture.h"

#include "package/output_assembly.h"
#include "package/mail_sender.h"
#include "package/output_marker.h"
#include "package/zip_archive.h"

#include "platform/app_folders.h"

#include <QDomDocument>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace {

namespace fs = std::filesystem;
using namespace movelle::package;
using movelle::test::FakeConverter;
using movelle::test::OutputRun;
using movelle::test::readConfiguration;
using movelle::test::readFile;
using movelle::test::writeFile;

TEST_F(OutputRun, WebOutputLaysOutEveryPresentationFolder) {
  writeFile(outDir() / "old.html", "from an earlier run");
  writeOutputMarker(outDir(), OutputMarker{"0.1", {{"old.html", false}}});
  const OutputResult result = runWith(OutputType::Web);
  EXPECT_EQ(result.status, kStatusComplete);
  EXPECT_EQ(result.found, 2);
  EXPECT_EQ(result.converted, 2);
  EXPECT_EQ(result.outputFolder, outDir());
  EXPECT_FALSE(fs::exists(outDir() / "old.html"));
  for (const std::string name : {"Lesson 1", "2007"}) {
    const fs::path folder = outDir() / name;
    for (const char* file : {"swfs.xml", "player.swf", "shell.swf", "logo.jpg", "photo.jpg", "Model.xml", "player.html",
                             "index.html", "data/Slide1.swf", "data/Slide2.swf"})
      EXPECT_TRUE(fs::is_regular_file(folder / file)) << name << "/" << file;
    EXPECT_EQ(readFile(folder / "player.swf"), "FWS player modern 2");
    EXPECT_FALSE(fs::exists(folder / "data" / "Sound" / "effect.wav")) << "the slide sounds stay behind";
    EXPECT_FALSE(fs::exists(folder / "sound.mp3"));
    const QDomElement configuration = readConfiguration(folder / "swfs.xml").documentElement();
    EXPECT_EQ(configuration.firstChildElement("Model").text(), "Mine");
    EXPECT_EQ(configuration.firstChildElement("Logo").text(), "logo.jpg");
    EXPECT_EQ(configuration.firstChildElement("SwfWidth").text(), "720") << "the engine appends to the same file";
    EXPECT_TRUE(configuration.firstChildElement("BGSound").isNull());
    EXPECT_NE(readFile(folder / "player.html").find("src=\"../ruffle/ruffle.js\""), std::string::npos);
    // Device-font text needs its fonts in Ruffle: the default faces travel with the presentation.
    EXPECT_TRUE(fs::is_regular_file(folder / "fonts" / "Arial.swf")) << name;
    EXPECT_NE(readFile(folder / "player.html").find("fontSources: [\"fonts/Arial.swf\""), std::string::npos) << name;
  }
  const std::string index = readFile(outDir() / "index.html");
  EXPECT_NE(index.find("openplayer(\"Lesson%201/player.html\")"), std::string::npos);
  EXPECT_NE(index.find("<td width=\"60\">&nbsp;3 </td>"), std::string::npos) << "rows keep the project position";
  EXPECT_NE(index.find("&nbsp;1 PowerPoint files does not exists! </td>"), std::string::npos);
  EXPECT_TRUE(fs::is_regular_file(outDir() / "ruffle" / "ruffle.js"));
  for (const auto& entry : fs::directory_iterator(outDir() / "ruffle")) EXPECT_NE(entry.path().extension(), ".map");
}

TEST_F(OutputRun, BackgroundMusicLiesNextToThePlayerThatNamesIt) {
  writeFile(root / "music.mp3", "ID3 music");
  request.options.backgroundMusic = (root / "music.mp3").string();
  runWith(OutputType::Web);
  for (const std::string name : {"Lesson 1", "2007"}) {
    EXPECT_EQ(readFile(outDir() / name / "sound.mp3"), "ID3 music");
    EXPECT_EQ(readConfiguration(outDir() / name / "swfs.xml").documentElement().firstChildElement("BGSound").text(),
              "sound.mp3");
  }
}

// Validates a manifest with xmllint against the package's own schema.
int validateManifest(const fs::path& package, const std::string& schema) {
  return runCommand({"xmllint", "--noout", "--nonet", "--schema", (package / schema).string(),
                     (package / "imsmanifest.xml").string()});
}

TEST_F(OutputRun, LmsPackagesHoldAValidManifestNamingOnlyFilesTheyHold) {
  if (runCommand({"xmllint", "--version"}) != 0) GTEST_SKIP() << "xmllint is not installed (libxml2-utils)";
  struct Case {
    LmsVersion version;
    std::string schema, schemaVersion, typeAttribute;
  };
  const Case cases[] = {
      {LmsVersion::Scorm12, "imscp_rootv1p1p2.xsd", "<schemaversion>1.2</schemaversion>", "adlcp:scormtype=\"sco\""},
      {LmsVersion::Scorm2004, "imscp_v1p1.xsd", "<schemaversion>CAM 1.3</schemaversion>", "adlcp:scormType=\"sco\""},
  };
  for (const auto& c : cases) {
    request.options.lmsVersion = c.version;
    const OutputResult result = runWith(OutputType::Lms);
    EXPECT_EQ(result.status, kStatusComplete);
    EXPECT_TRUE(result.problems.empty()) << result.problems.front();
    ASSERT_EQ(result.lmsPackages.size(), 2u);
    for (const auto& [name, identifier, unpacked] : unpackPackages("check")) {
      EXPECT_EQ(validateManifest(unpacked, c.schema), 0) << name;
      const std::string manifest = readFile(unpacked / "imsmanifest.xml");
      EXPECT_NE(manifest.find(c.schemaVersion), std::string::npos);
      EXPECT_NE(manifest.find(c.typeAttribute), std::string::npos);
      EXPECT_NE(manifest.find("<manifest identifier=\"" + std::string(identifier) + "\""), std::string::npos);
      // Every file the manifest names is in the package, and the runtime and player are named.
      QDomDocument document;
      ASSERT_TRUE(document.setContent(QByteArray::fromStdString(manifest)));
      std::set<std::string> named;
      const QDomNodeList files = document.elementsByTagName("file");
      for (int i = 0; i < files.size(); ++i) {
        const std::string href = QUrl::fromPercentEncoding(files.at(i).toElement().attribute("href").toUtf8()).toStdString();
        named.insert(href);
        EXPECT_TRUE(fs::is_regular_file(unpacked / href)) << href;
      }
      for (const char* needed : {"shell.swf", "player.swf", "player.html", "swfs.xml", "index.html", "data/Slide1.swf",
                                 "lms/API.js", "lms/LMSAPI.js", "imsmanifest.xml", "ruffle/ruffle.js", "fonts/Arial.swf",
                                 c.schema.c_str()})
        EXPECT_TRUE(named.count(needed)) << needed;
      EXPECT_NE(readFile(unpacked / "player.html").find("src=\"ruffle/ruffle.js\""), std::string::npos);
    }
  }
}

TEST_F(OutputRun, AiccPackagesHoldTheCourseFilesAndTheRuntime) {
  request.options.lmsVersion = LmsVersion::Aicc;
  const OutputResult result = runWith(OutputType::Lms);
  EXPECT_EQ(result.status, kStatusComplete);
  EXPECT_TRUE(result.problems.empty()) << result.problems.front();
  ASSERT_EQ(result.lmsPackages.size(), 2u);
  for (const auto& [name, identifier, unpacked] : unpackPackages("check-aicc")) {
    for (const char* extension : {".crs", ".au", ".des", ".cst"})
      EXPECT_TRUE(fs::is_regular_file(unpacked / (std::string(identifier) + extension))) << identifier << extension;
    EXPECT_NE(readFile(unpacked / (std::string(identifier) + ".au")).find("\"index.html\""), std::string::npos);
    EXPECT_NE(readFile(unpacked / (std::string(identifier) + ".crs")).find("Course_Title=" + std::string(name)),
              std::string::npos);
    // the LMS form of the index page and the scripts that speak AICC; no SCORM manifest
    for (const char* needed : {"index.html", "player.html", "shell.swf", "data/Slide1.swf", "lms/AICCComm.html",
                               "lms/AICCFunctions.js", "lms/LMSAPI.js", "ruffle/ruffle.js"})
      EXPECT_TRUE(fs::is_regular_file(unpacked / needed)) << needed;
    EXPECT_FALSE(fs::exists(unpacked / "imsmanifest.xml"));
    EXPECT_NE(readFile(unpacked / "index.html").find("lms/AICCComm.html"), std::string::npos);
  }
}

TEST_F(OutputRun, MailArchiveHoldsTheOutputButNeverItself) {
  for (const auto& [project, archiveName] : {std::pair{"Course", "Course.zip"}, std::pair{"Temp", "TessalyPro.zip"}}) {
    request.projectName = project;
    const OutputResult result = runWith(OutputType::Email);
    const fs::path archive = root / "app" / "Output" / project / archiveName;
    ASSERT_EQ(result.mailArchive, archive);
    const auto names = zipEntryNames(archive);
    const std::set<std::string> entries(names.begin(), names.end());
    for (const char* needed : {"index.html", "Lesson 1/player.html", "Lesson 1/data/Slide1.swf", "ruffle/ruffle.js"})
      EXPECT_TRUE(entries.count(needed)) << needed;
    EXPECT_FALSE(entries.count(archiveName));
    // The player page of the mail form wraps the movie in a table.
    EXPECT_NE(readFile(archive.parent_path() / "2007" / "player.html").find("<table border=\"0\" width=\"970\""),
              std::string::npos);
  }
}

TEST_F(OutputRun, ViewerAndCdOutputsListThePresentations) {
  struct Case {
    OutputType type;
    bool autorun;
  };
  for (const auto& c : {Case{OutputType::Exe, false}, Case{OutputType::Cd, true}}) {
    const OutputResult result = runWith(c.type);
    EXPECT_EQ(result.status, kStatusComplete);
    EXPECT_EQ(readFile(outDir() / "Data.dat"), "Lesson 1.ppt=Lesson 1\\shell.swf\r\n2007.pps=2007\\shell.swf");
    EXPECT_EQ(fs::exists(outDir() / "autorun.inf"), c.autorun);
    if (c.autorun) {
      EXPECT_EQ(readFile(outDir() / "autorun.inf"), "[AutoRun]\r\nOpen=Viewer.exe\r\nIcon=Viewer.ico");
      EXPECT_EQ(readFile(outDir() / "Viewer.ico"), "icon");
    }
    EXPECT_FALSE(fs::exists(outDir() / "index.html"));
    EXPECT_FALSE(fs::exists(outDir() / "Lesson 1" / "player.html"));
    EXPECT_TRUE(fs::exists(outDir() / "Lesson 1" / "shell.swf"));
  }
}

// A presentation named "..ppt" would make the output folder itself its folder and clear it
// recursively; a name is checked before any folder is made or cleared.
TEST_F(OutputRun, NamesThatAreNotOnePlainFolderClearNothing) {
  request.folderPolicy.keepExisting = true; // the output folder holds a file of the user's
  writeFile(root / "in" / "..ppt", "ppt");
  writeFile(root / "in" / ".pps", "ppt");
  writeFile(outDir() / "keep" / "precious.txt", "precious");
  request.presentations = {(root / "in" / "..ppt").string(), (root / "in" / ".pps").string(),
                           (root / "in" / "2007.pps").string()};
  const OutputResult result = runWith(OutputType::Web);
  EXPECT_EQ(readFile(outDir() / "keep" / "precious.txt"), "precious");
  ASSERT_EQ(result.problems.size(), 2u);
  EXPECT_NE(result.problems[0].find("..ppt"), std::string::npos) << result.problems[0];
  EXPECT_NE(result.problems[1].find(".pps"), std::string::npos) << result.problems[1];
  EXPECT_EQ(result.converted, 1);
  EXPECT_EQ(converter.converted.size(), 1u);

  for (const std::string project : {"..", ".", "", "a/b"}) {
    request.projectName = project;
    writeFile(root / "app" / "Output" / "keep.txt", "keep");
    const OutputResult refused = runWith(OutputType::Lms);
    EXPECT_EQ(refused.status, kStatusFailed) << project;
    EXPECT_EQ(readFile(root / "app" / "Output" / "keep.txt"), "keep") << project;
  }
}

// A presentation folder that an earlier run wrote and that is now a link is removed as a link:
// nothing is cleared or written where it points.
TEST_F(OutputRun, APresentationFolderThatIsALinkIsNeitherClearedNorFollowed) {
  for (OutputType type : {OutputType::Web, OutputType::Lms}) {
    SCOPED_TRACE(static_cast<int>(type));
    ASSERT_EQ(runWith(type).status, kStatusComplete);
    writeFile(root / "elsewhere" / "precious.txt", "precious");
    fs::remove_all(outDir() / "Lesson 1");
    fs::create_directory_symlink(root / "elsewhere", outDir() / "Lesson 1");
    const OutputResult result = runWith(type);
    EXPECT_EQ(result.status, kStatusComplete);
    EXPECT_EQ(readFile(root / "elsewhere" / "precious.txt"), "precious");
    EXPECT_FALSE(fs::exists(root / "elsewhere" / "swfs.xml"));
    EXPECT_FALSE(fs::is_symlink(outDir() / "Lesson 1"));
    EXPECT_TRUE(fs::is_regular_file(outDir() / "Lesson 1" / "swfs.xml"));
  }
}

// A presentation that fails is named with its reason, left out of the index page and of the
// viewer's list, and the run is not reported as complete.
TEST_F(OutputRun, AFailedPresentationIsListedAndTheRunGoesOn) {
  converter.failing = {"Lesson 1.ppt"};
  for (const OutputType type : {OutputType::Web, OutputType::Exe}) {
    const OutputResult result = runWith(type);
    EXPECT_EQ(result.status, kStatusSomeFailed);
    EXPECT_EQ(result.converted, 1);
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_NE(result.problems[0].find("Lesson 1.ppt"), std::string::npos);
    if (type == OutputType::Web) {
      const std::string index = readFile(outDir() / "index.html");
      EXPECT_EQ(index.find("Lesson%201/player.html"), std::string::npos);
      EXPECT_NE(index.find("2007/player.html"), std::string::npos);
    } else {
      EXPECT_EQ(readFile(outDir() / "Data.dat"), "2007.pps=2007\\shell.swf");
    }
  }
}

TEST_F(OutputRun, ARunWhosePresentationsAllFailIsReportedAsFailedAndNotPacked) {
  converter.failing = {"Lesson 1.ppt", "2007.pps"};
  for (const OutputType type : {OutputType::Web, OutputType::Email}) {
    const OutputResult result = runWith(type);
    EXPECT_EQ(result.status, kStatusFailed);
    EXPECT_EQ(result.found, 2);
    EXPECT_EQ(result.converted, 0);
    EXPECT_EQ(result.problems.size(), 2u);
    EXPECT_FALSE(result.mailArchive) << "nothing converted is mailed";
  }
}

TEST_F(OutputRun, AMissingPlayerMovieIsReported) {
  request.options.playerName = "Missing.swf";
  const OutputResult result = runWith(OutputType::Web);
  EXPECT_EQ(result.converted, 2);
  ASSERT_FALSE(result.problems.empty());
  EXPECT_NE(result.problems[0].find("Missing.swf"), std::string::npos) << result.problems[0];
  EXPECT_FALSE(fs::exists(outDir() / "Lesson 1" / "player.swf"));
}

TEST_F(OutputRun, CancelStopsTheRunAfterThePresentationUnderWay) {
  request.options.outputType = OutputType::Email;
  OutputAssembly assembly(*appGlobals, converter);
  converter.duringConversion = [&] { assembly.cancel(); };
  const OutputResult result = assembly.run(request);
  EXPECT_TRUE(result.cancelled);
  EXPECT_EQ(result.status, kStatusCancelled);
  EXPECT_EQ(converter.converted.size(), 1u) << "no presentation starts after Cancel";
  EXPECT_EQ(converter.cancelCalls, 1);
  EXPECT_FALSE(result.mailArchive) << "a cancelled run is not mailed";
  // A new run starts afresh.
  converter.duringConversion = nullptr;
  EXPECT_EQ(assembly.run(request).status, kStatusComplete);
}

TEST_F(OutputRun, NoExistingPresentation) {
  request.presentations = {(root / "in" / "missing.ppt").string()};
  EXPECT_EQ(runWith(OutputType::Web).status, kStatusNoPresentation);
}

TEST_F(OutputRun, ProgressReportsCountsAndStatus) {
  std::vector<std::string> statuses;
  std::vector<std::pair<int, int>> counts;
  ConversionProgress progress;
  progress.setStatus = [&](const std::string& text) { statuses.push_back(text); };
  progress.setCount = [&](int position, int total) { counts.emplace_back(position, total); };
  request.options.outputType = OutputType::Web;
  OutputAssembly assembly(*appGlobals, converter, progress);
  assembly.run(request);
  EXPECT_EQ(counts, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}}));
  ASSERT_FALSE(statuses.empty());
  EXPECT_EQ(statuses.front(), kStatusConverting);
  EXPECT_EQ(statuses.back(), kStatusComplete);
}

} // namespace

namespace {

// Runs lms_launch_check.mjs on an unpacked package; the JSON report, or "" when it cannot run.
std::string launchInBrowser(const fs::path& package, const std::string& api) {
  const fs::path script = fs::path(MOVELLE_SOURCE_DIR) / "tests" / "package" / "lms_launch_check.mjs";
  const std::string command = "node '" + script.string() + "' --package '" + package.string() + "' --api " + api;
  std::string report;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) report.append(buffer, n);
    pclose(pipe);
  }
  return report;
}

// The position of `call` in the report's call list after `from`, or npos.
size_t callAt(const std::string& report, const std::string& call, size_t from = 0) {
  return report.find("\"" + call + "\"", from);
}

TEST_F(OutputRun, LmsPackageOpenedByAnLmsInitialisesAndFinishes) {
  const fs::path modules = fs::path(MOVELLE_SOURCE_DIR) / "tests" / "player" / "node_modules";
  if (!fs::exists("/usr/bin/chromium") || !fs::exists("/usr/bin/node") || !fs::exists(modules / "playwright-core"))
    GTEST_SKIP() << "chromium, node or tests/player/node_modules is missing (run scripts/setup.sh --deps)";
  struct Case {
    LmsVersion version;
    std::string api;
    std::vector<std::string> callsInOrder;
  };
  const Case cases[] = {
      {LmsVersion::Scorm12,
       "API",
       {"LMSInitialize", "LMSSetValue cmi.core.lesson_status incomplete", "LMSSetValue cmi.core.lesson_status completed",
        "LMSSetValue cmi.core.session_time 0000:", "LMSCommit", "LMSFinish"}},
      {LmsVersion::Scorm2004,
       "API_1484_11",
       {"Initialize", "SetValue cmi.completion_status incomplete", "SetValue cmi.completion_status completed",
        "SetValue cmi.session_time PT0H", "SetValue cmi.exit normal", "Commit", "Terminate"}},
      // AICC: the posts the LMS receives at its HACP address; status and time reach it on leaving
      {LmsVersion::Aicc,
       "AICC",
       {"GetParam session-1", "PutParam session-1 [Core]\\r\\nLesson_Status=completed\\r\\nTime=0000:",
        "ExitAU session-1"}},
  };
  for (const auto& c : cases) {
    request.options.lmsVersion = c.version;
    request.presentations = {(root / "in" / "Lesson 1.ppt").string()};
    ASSERT_EQ(runWith(OutputType::Lms).lmsPackages.size(), 1u);
    const fs::path unpacked = root / "launch" / c.api;
    extractZip(outDir() / "Lesson 1.zip", unpacked);
    const std::string report = launchInBrowser(unpacked, c.api);
    ASSERT_NE(report.find("\"calls\""), std::string::npos) << report;
    size_t at = 0;
    for (const auto& call : c.callsInOrder) {
      // The session time's seconds vary; match the call by its start.
      const size_t found = report.find("\"" + call, at);
      ASSERT_NE(found, std::string::npos) << call << " missing or out of order in\n" << report;
      at = found + 1;
    }
    EXPECT_EQ(callAt(report, c.callsInOrder.back(), at), std::string::npos) << "finished twice\n" << report;
    EXPECT_NE(report.find("/package/player.html\""), std::string::npos) << report;
    EXPECT_NE(report.find("\"outside\": []"), std::string::npos) << "the package fetched from outside\n" << report;
  }
}

} // namespace
