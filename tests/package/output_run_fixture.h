// The bench of the output-run tests: a project of three presentations (one missing) in a
// temporary application folder, and a stand-in for the conversion engine that writes a data
// folder with two small slide movies and appends a slide index to "swfs.xml".
#pragma once

#include "test_files.h"
#include "package/output_assembly.h"
#include "package/zip_archive.h"

#include "platform/app_folders.h"

#include <QDomDocument>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>

namespace movelle::test {

namespace fs = std::filesystem;
using namespace movelle::package;

// Failures are reported with EXPECT and do not throw, so a missing or unparsable file yields an
// empty document and the test goes on.
inline QDomDocument readConfiguration(const fs::path& file) {
  QFile in(QString::fromStdString(file.string()));
  EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << file;
  QDomDocument document;
  EXPECT_TRUE(document.setContent(in.readAll())) << file;
  return document;
}

// The engine's part: slide movies into the data folder, the slide index into swfs.xml.
class FakeConverter : public PresentationConverter {
public:
  // Every presentation passed in, in call order, including those that fail.
  std::vector<fs::path> converted;
  std::set<std::string> failing;          // file names that fail to convert
  std::function<void()> duringConversion; // e.g. a Cancel press

  // Writes the two slides and Sound/effect.wav into dataFolder. It then reads the swfs.xml in the
  // folder above, which must already exist, appends SwfWidth 720, SwfHeight 540 and an empty
  // Slides element, and writes the file back.
  bool convert(const fs::path& presentation, const fs::path& dataFolder, const ConversionProgress&) override {
    converted.push_back(presentation);
    // The hook runs before the failure check, so it fires for failing files too, and files are
    // still written after it returns.
    if (duringConversion) duringConversion();
    // Matched by file name only, so "Lesson 1.ppt" fails from any folder.
    if (failing.count(presentation.filename().string())) return false;
    writeFile(dataFolder / "Slide1.swf", "FWS\x07 slide one");
    writeFile(dataFolder / "Slide2.swf", "FWS\x07 slide two");
    writeFile(dataFolder / "Sound" / "effect.wav", "RIFF");
    const fs::path index = dataFolder.parent_path() / "swfs.xml";
    QDomDocument document = readConfiguration(index);
    QDomElement root = document.documentElement();
    for (const auto& [name, text] : {std::pair{"SwfWidth", "720"}, std::pair{"SwfHeight", "540"}}) {
      QDomElement element = document.createElement(name);
      element.appendChild(document.createTextNode(text));
      root.appendChild(element);
    }
    root.appendChild(document.createElement("Slides"));
    QFile out(QString::fromStdString(index.string()));
    out.open(QIODevice::WriteOnly);
    // The file is written back as UTF-16LE with a byte order mark, the same form
    // playerConfigurationBytes produces.
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    out.write(encoder.encode(document.toString(1)));
    return true;
  }
  // Only counts calls; conversion is not interrupted.
  void cancel() override { cancelCalls++; }
  int cancelCalls = 0;
};

class OutputRun : public ::testing::Test {
protected:
  // Everything lives under a fresh temporary folder, so each test starts empty. The data folders
  // are searched as the app folder, then the build's and the source's data folders.
  void SetUp() override {
    root = fs::path(temp.path().toStdString());
    const fs::path app = root / "app";
    movelle::platform::AppFolders folders;
    folders.appFolder = app;
    folders.dataFolders = {app, fs::path(MOVELLE_BINARY_DIR) / "data", fs::path(MOVELLE_SOURCE_DIR) / "data"};
    folders.userFolder = app;
    folders.outputFolder = app / "Output";
    folders.tempFolder = app / "Temp";
    folders.logFolder = app;
    appGlobals.emplace(folders);
    writeFile(app / "Player" / "Modern-1.swf", "FWS player modern 1");
    writeFile(app / "Player" / "Modern-2.swf", "FWS player modern 2");
    writeFile(app / "Player" / "logo.jpg", "logo");
    writeFile(app / "Player" / "photo.jpg", "photo");
    writeFile(app / "Player" / "Viewer.ico", "icon");
    writeFile(app / "Model" / "Mine.xml", "<PlayerModel Name=\"Mine\"/>");
    writeFile(root / "in" / "Lesson 1.ppt", "ppt");
    writeFile(root / "in" / "2007.pps", "ppt");
    request.projectName = "Course";
    // missing.ppt is never written, so every run meets one missing presentation.
    request.presentations = {(root / "in" / "Lesson 1.ppt").string(), (root / "in" / "missing.ppt").string(),
                             (root / "in" / "2007.pps").string()};
    // This root plus the project name "Course" is what outDir() returns.
    request.options.outputFolder = (app / "Output").string();
    request.options.playerName = "Modern-2.swf";
    request.options.playerModel = "Mine";
    // A fixed date keeps the output the same from run to run.
    request.dateText = [] { return std::string("13/12/2026 10:05"); };
  }

  OutputResult runWith(OutputType type) {
    request.options.outputType = type;
    OutputAssembly assembly(*appGlobals, converter);
    return assembly.run(request);
  }
  fs::path outDir() const { return root / "app" / "Output" / "Course"; }

  // The LMS packages of a run unpacked under root/<checkFolder>/<presentation>, with the identifier
  // each manifest or course file takes from its presentation's name.
  struct UnpackedPackage {
    std::string name, identifier;
    fs::path folder;
  };
  // Runs for the two presentations that exist. Any earlier unpacked copy is removed first, and an
  // absent archive is reported but still yields an entry, with an unpacked folder that does not
  // exist.
  std::vector<UnpackedPackage> unpackPackages(const std::string& checkFolder) const {
    std::vector<UnpackedPackage> packages;
    for (const auto& [name, identifier] : {std::pair{"Lesson 1", "Lesson_1"}, std::pair{"2007", "zq2007"}}) {
      const fs::path archive = outDir() / (std::string(name) + ".zip");
      EXPECT_TRUE(fs::is_regular_file(archive)) << archive;
      const fs::path unpacked = root / checkFolder / name;
      fs::remove_all(unpacked);
      if (fs::is_regular_file(archive)) extractZip(archive, unpacked);
      packages.push_back({name, identifier, unpacked});
    }
    return packages;
  }

  QTemporaryDir temp;
  fs::path root;
  // Optional so that TApp is built in SetUp once the folders are known.
  std::optional<movelle::platform::TApp> appGlobals;
  FakeConverter converter;
  OutputRequest request;
};

} // namespace movelle::test
