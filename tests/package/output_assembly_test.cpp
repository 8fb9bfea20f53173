// One output run over a project: the folders and files of each output type, LMS packages, the
// mail archive, failures and cancel.
#include "output_run_fixture.h"
#include "lms_launch_check.h"

#include "package/output_assembly.h"
#include "package/mail_sender.h"
#include "package/output_marker.h"
#include "package/zip_archive.h"

#include "platform/app_folders.h"

#include <QDomDocument>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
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

// The namespaces a manifest of the version uses, each with its schema file.
std::vector<std::pair<std::string, std::string>> manifestSchemas(LmsVersion version) {
  if (version == LmsVersion::Scorm12)
    return {{"http://www.imsproject.org/xsd/imscp_rootv1p1p2", "imscp_rootv1p1p2.xsd"},
            {"http://www.adlnet.org/xsd/adlcp_rootv1p2", "adlcp_rootv1p2.xsd"},
            {"http://www.imsglobal.org/xsd/imsmd_rootv1p2p1", "imsmd_rootv1p2p1.xsd"}};
  return {{"http://www.imsglobal.org/xsd/imscp_v1p1", "imscp_v1p1.xsd"},
          {"http://www.adlnet.org/xsd/adlcp_v1p3", "adlcp_v1p3.xsd"},
          {"http://www.adlnet.org/xsd/adlseq_v1p3", "adlseq_v1p3.xsd"},
          {"http://www.adlnet.org/xsd/adlnav_v1p3", "adlnav_v1p3.xsd"},
          {"http://www.imsglobal.org/xsd/imsss", "imsss_v1p0.xsd"}};
}

// Validates a manifest with xmllint against the schema files in `schemas`, through a wrapper
// schema that imports each namespace of the version (each file alone leaves the others' elements
// unchecked or unknown). The files are copied beside the wrapper into `scratch`, so that it names
// them by plain relative names whatever the folder's path holds.
int validateManifest(const fs::path& manifest, LmsVersion version, const fs::path& schemas, const fs::path& scratch) {
  const fs::path folder = scratch / "schemas";
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const auto& entry : fs::directory_iterator(schemas))
    if (entry.path().extension() == ".xsd" || entry.path().extension() == ".dtd")
      fs::copy_file(entry.path(), folder / entry.path().filename());
  std::string wrapper = "<?xml version=\"1.0\"?>\n<xsd:schema xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n";
  for (const auto& [ns, file] : manifestSchemas(version))
    wrapper += "  <xsd:import namespace=\"" + ns + "\" schemaLocation=\"" + file + "\"/>\n";
  wrapper += "</xsd:schema>\n";
  writeFile(folder / "manifest-wrapper.xsd", wrapper);
  return runCommand({"xmllint", "--noout", "--nonet", "--schema", (folder / "manifest-wrapper.xsd").string(),
                     manifest.string()});
}

TEST_F(OutputRun, LmsPackagesHoldAManifestValidByThePublishedSchemasNamingOnlyFilesTheyHold) {
  if (runCommand({"xmllint", "--version"}) != 0) GTEST_SKIP() << "xmllint is not installed (libxml2-utils)";
  const fs::path published = MOVELLE_LMS_SCHEMA_FILES;
  struct Case {
    LmsVersion version;
    std::string schema, schemaVersion, typeAttribute;
    std::vector<fs::path> otherEditions; // published schema sets the manifest must also satisfy
  };
  const Case cases[] = {
      {LmsVersion::Scorm12, "imscp_rootv1p1p2.xsd", "<schemaversion>1.2</schemaversion>", "adlcp:scormtype=\"sco\"", {}},
      {LmsVersion::Scorm2004, "imscp_v1p1.xsd", "<schemaversion>CAM 1.3</schemaversion>", "adlcp:scormType=\"sco\"",
       {published / "scorm20043rdedition", published / "scorm20044thedition"}},
  };
  for (const auto& c : cases) {
    request.options.lmsVersion = c.version;
    const OutputResult result = runWith(OutputType::Lms);
    EXPECT_EQ(result.status, kStatusComplete);
    EXPECT_TRUE(result.problems.empty()) << result.problems.front();
    ASSERT_EQ(result.lmsPackages.size(), 2u);
    for (const auto& [name, identifier, unpacked] : unpackPackages("check")) {
      // The schemas the package carries are what a validating LMS reads.
      EXPECT_EQ(validateManifest(unpacked / "imsmanifest.xml", c.version, unpacked, root), 0) << name;
      for (const auto& edition : c.otherEditions)
        EXPECT_EQ(validateManifest(unpacked / "imsmanifest.xml", c.version, edition, root), 0) << name << " " << edition;
      const std::string manifest = readFile(unpacked / "imsmanifest.xml");
      EXPECT_NE(manifest.find(c.schemaVersion), std::string::npos);
      EXPECT_NE(manifest.find(c.typeAttribute), std::string::npos);
      EXPECT_NE(manifest.find("<manifest identifier=\"" + std::string(identifier) + "\""), std::string::npos);
      // The check can fail: a resource type outside the schemas' vocabulary is refused.
      std::string wrong = manifest;
      wrong.replace(wrong.find(c.typeAttribute), c.typeAttribute.size(), c.typeAttribute.substr(0, c.typeAttribute.size() - 1) + "x\"");
      writeFile(root / "wrong.xml", wrong);
      EXPECT_NE(validateManifest(root / "wrong.xml", c.version, unpacked, root), 0) << "the validation checks nothing";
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
      // Each schema location names a schema file the package holds.
      const QStringList locations = document.documentElement().attribute("xsi:schemaLocation").split(' ', Qt::SkipEmptyParts);
      EXPECT_EQ(locations.size(), 2 * qsizetype(manifestSchemas(c.version).size())) << manifest;
      for (qsizetype i = 1; i < locations.size(); i += 2)
        EXPECT_TRUE(fs::is_regular_file(unpacked / locations[i].toStdString())) << locations[i].toStdString();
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

// A value of the run-time's data model after the session, by its dotted path ("core.exit").
QString cmiValue(const QJsonObject& report, const QString& path) {
  QJsonValue value = report["cmi"];
  for (const QString& part : path.split('.')) value = value.toObject()[part];
  return value.toString();
}

// The package opened under a real SCORM run-time (scorm-again) or, for AICC, a HACP responder on
// 127.0.0.1: the calls in order, each one once, none refused, and what the LMS stored.
TEST_F(OutputRun, LmsPackageOpenedByAnLmsInitialisesReportsAndFinishes) {
  const fs::path modules = fs::path(MOVELLE_SOURCE_DIR) / "tests" / "player" / "node_modules";
  if (!fs::exists("/usr/bin/chromium") || !fs::exists("/usr/bin/node") || !fs::exists(modules / "playwright-core") ||
      !fs::exists(modules / "scorm-again"))
    GTEST_SKIP() << "chromium, node or tests/player/node_modules is missing (run scripts/setup.sh --deps)";
  struct Case {
    LmsVersion version;
    std::string api, options;
    std::vector<std::string> callsInOrder; // each matched by its start: times vary
    std::vector<std::string> refused;      // the calls the LMS answered with an error
    std::map<QString, QString> stored;     // data model values after the session
  };
  const std::vector<std::string> scorm12Calls = {
      "LMSInitialize", "LMSSetValue cmi.core.lesson_status incomplete", "LMSSetValue cmi.core.lesson_status completed",
      "LMSSetValue cmi.core.session_time 0000:", "LMSSetValue cmi.core.exit", "LMSCommit", "LMSFinish"};
  const std::vector<std::string> scorm2004Calls = {
      "Initialize", "SetValue cmi.completion_status incomplete", "SetValue cmi.completion_status completed",
      "SetValue cmi.session_time PT0H", "SetValue cmi.exit normal", "Commit", "Terminate"};
  const Case cases[] = {
      {LmsVersion::Scorm12, "API", "", scorm12Calls, {}, {{"core.lesson_status", "completed"}, {"core.exit", ""}}},
      {LmsVersion::Scorm2004, "API_1484_11", "", scorm2004Calls, {},
       {{"completion_status", "completed"}, {"success_status", "unknown"}, {"exit", "normal"}}},
      // The learner leaves at once: the session still ends with time, commit and terminate.
      {LmsVersion::Scorm2004, "API_1484_11", "--leave early", scorm2004Calls, {}, {{"exit", "normal"}}},
      // The LMS refuses the status: the rest still reaches it.
      {LmsVersion::Scorm12, "API", "--refuse cmi.core.lesson_status", scorm12Calls,
       {"LMSSetValue cmi.core.lesson_status incomplete: 101", "LMSSetValue cmi.core.lesson_status completed: 101"},
       {{"core.lesson_status", "not attempted"}}},
      // The LMS refuses the session: nothing more is sent to it.
      {LmsVersion::Scorm2004, "API_1484_11", "--refuse Initialize", {"Initialize"}, {"Initialize: 101"},
       {{"completion_status", "unknown"}}},
      // AICC: the posts the LMS receives at its HACP address; status and time reach it on leaving
      {LmsVersion::Aicc, "AICC", "",
       {"GetParam session-1", "PutParam session-1 [Core]\r\nLesson_Status=completed\r\nTime=0000:", "ExitAU session-1"},
       {}, {}},
  };
  const QRegularExpression sessionTime12("^[0-9]{2,4}:[0-9]{2}:[0-9]{2}(\\.[0-9]{1,2})?$");
  const QRegularExpression sessionTime2004("^PT([0-9]+H)?([0-9]+M)?([0-9]+(\\.[0-9]{1,2})?S)?$");
  request.presentations = {(root / "in" / "Lesson 1.ppt").string()};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.api + " " + c.options);
    // One package per version, unpacked as an LMS serves it.
    const fs::path unpacked = root / "launch" / c.api;
    if (!fs::exists(unpacked)) {
      request.options.lmsVersion = c.version;
      ASSERT_EQ(runWith(OutputType::Lms).lmsPackages.size(), 1u);
      extractZip(outDir() / "Lesson 1.zip", unpacked);
    }
    const std::string text = movelle::test::launchLmsCheck(unpacked, c.api, c.options);
    const QJsonObject report = QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
    ASSERT_TRUE(report["calls"].isArray()) << text;
    std::vector<std::string> calls;
    for (const QJsonValue& call : report["calls"].toArray()) calls.push_back(call.toString().toStdString());
    size_t at = 0;
    for (const auto& expected : c.callsInOrder) {
      while (at < calls.size() && !calls[at].starts_with(expected)) ++at;
      ASSERT_LT(at, calls.size()) << expected << " missing or out of order in\n" << text;
      ++at;
    }
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [&](const std::string& call) { return call.starts_with(c.callsInOrder.back()); }), 1)
        << "finished twice\n" << text;
    std::vector<std::string> refused;
    for (const QJsonValue& call : report["refused"].toArray()) refused.push_back(call.toString().toStdString());
    EXPECT_EQ(refused, c.refused) << text;
    for (const auto& [path, value] : c.stored) EXPECT_EQ(cmiValue(report, path), value) << path.toStdString();
    // The session time is in the version's own format, which the run-time checks too.
    const bool started = c.callsInOrder.size() > 1;
    if (c.version == LmsVersion::Scorm12 && started)
      EXPECT_TRUE(sessionTime12.match(cmiValue(report, "core.session_time")).hasMatch()) << text;
    if (c.version == LmsVersion::Scorm2004 && started)
      EXPECT_TRUE(sessionTime2004.match(cmiValue(report, "session_time")).hasMatch()) << text;
    // AICC: the PutParam data holds the [Core] group with a status from the vocabulary and the
    // time in the HACP time format.
    if (c.version == LmsVersion::Aicc) {
      const auto put = std::find_if(calls.begin(), calls.end(), [](const std::string& call) { return call.starts_with("PutParam"); });
      ASSERT_NE(put, calls.end()) << text;
      const QRegularExpression putData(
          "^PutParam session-1 \\[Core\\]\r\nLesson_Status=(passed|completed|failed|incomplete|browsed|not attempted)\r\n"
          "Time=[0-9]{2,4}:[0-9]{2}:[0-9]{2}(\\.[0-9]{1,2})?(\r\n)?$"); // the recorded post is trimmed
      EXPECT_TRUE(putData.match(QString::fromStdString(*put)).hasMatch()) << *put;
    }
    if (c.options.empty()) EXPECT_NE(text.find("/package/player.html\""), std::string::npos) << text;
    EXPECT_TRUE(report["outside"].toArray().isEmpty()) << "the package fetched from outside\n" << text;
    EXPECT_TRUE(report["errors"].toArray().isEmpty()) << text;
  }
}

} // namespace
