#include "package/output_assembly.h"

#include "package/background_music.h"
#include "package/device_font_use.h"
#include "package/file_placement.h"
#include "package/font_movies.h"
#include "package/html_pages.h"
#include "package/lms_package.h"
#include "package/output_names.h"
#include "package/presentation_folder.h"
#include "package/ruffle_files.h"
#include "package/viewer_files.h"
#include "package/zip_archive.h"

#include "platform/app_folders.h"
#include "platform/clear_folder.h"
#include "platform/safe_output_file.h"

#include <optional>

namespace movelle::package {

namespace fs = std::filesystem;

struct OutputAssembly::Run {
  const OutputRequest& request;
  OutputResult result;
  fs::path outDir;
  PlayerFiles playerFiles;
  std::optional<BackgroundMusic> music;
  std::optional<fs::path> ruffle;
  std::optional<ProjectIndexPage> index;
  std::vector<std::string> dataDat;
  int total() const { return static_cast<int>(request.presentations.size()); }
  OutputType type() const { return request.options.outputType; }
  bool hasPages() const { return type() == OutputType::Web || type() == OutputType::Lms || type() == OutputType::Email; }
};

namespace {

void writeText(const fs::path& folder, const std::string& name, const std::string& text) {
  platform::writeFileInFolder(folder, name, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

void writePlayerPage(const fs::path& folder, const std::string& fileName, OutputType type, bool withRuffle,
                     RuffleFonts fonts) {
  // LMS packages travel alone, so they carry their own Ruffle; the other outputs share one.
  const RuffleLocation ruffle{withRuffle ? (type == OutputType::Lms ? "ruffle/" : "../ruffle/") : "", std::move(fonts)};
  writeText(folder, "player.html", joinPageLines(playerPageLines(fileName, type == OutputType::Email, ruffle)));
}

// OutputFolder + project name; both must make a folder of their own inside the output root.
fs::path projectOutputFolder(const OutputRequest& request) {
  if (request.options.outputFolder.empty()) throw std::runtime_error("no output folder is set (option OutputFolder)");
  if (const std::string problem = folderNameProblem(request.projectName); !problem.empty())
    throw UnsafeFolderNameError("the project name \"" + request.projectName + "\" cannot name an output folder: " +
                                problem);
  return fs::path(request.options.outputFolder) / request.projectName;
}

void failIfProblems(const platform::ClearResult& cleared, const fs::path& folder) {
  if (!cleared.failures.empty())
    throw std::runtime_error("cannot empty " + folder.string() + ": " + cleared.failures.front());
}

} // namespace

std::string mailArchiveName(const std::string& projectName) {
  return (projectName == "Temp" ? std::string("TessalyPro") : projectName) + ".zip";
}

OutputAssembly::OutputAssembly(const platform::TApp& app, PresentationConverter& converter, ConversionProgress progress)
    : app_(app), converter_(converter), progress_(std::move(progress)) {}

void OutputAssembly::cancel() {
  cancelled_ = true;
  converter_.cancel();
}

OutputResult OutputAssembly::run(const OutputRequest& request) {
  cancelled_ = false;
  Run run{request, {}, {}, {}, {}, {}, {}, {}};
  auto status = [&](const std::string& text) {
    run.result.status = text;
    if (progress_.setStatus) progress_.setStatus(text);
  };
  try {
    run.outDir = projectOutputFolder(request);
    run.result.outputFolder = run.outDir;
    fs::create_directories(run.outDir);
    failIfProblems(platform::clearFolder(run.outDir, run.type() == OutputType::Lms), run.outDir);
    status(kStatusConverting);
    if (progress_.setCaption) progress_.setCaption(true, kCaptionConverting);
    if (progress_.setBarPos) {
      progress_.setBarPos(true, 0);
      progress_.setBarPos(false, 0);
    }
    if (progress_.setBarMax) progress_.setBarMax(false, run.total());

    if (run.hasPages()) run.index.emplace();
    if (run.type() == OutputType::Cd) {
      writeText(run.outDir, "autorun.inf", joinPageLines(autorunLines()));
      if (auto icon = app_.findFile("Player/Viewer.ico")) copyReplacing(*icon, run.outDir / "Viewer.ico");
    }
    if (run.type() == OutputType::Exe || run.type() == OutputType::Cd)
      for (const char* program : {"shell.exe", "Viewer.exe"})
        if (auto file = app_.findFile(fs::path("Player") / program)) copyReplacing(*file, run.outDir / program);

    run.playerFiles = findPlayerFiles(app_, request.options);
    if (!run.playerFiles.player)
      run.result.problems.push_back("the player movie " +
                                    (request.options.playerName.empty() ? std::string("(any)") : request.options.playerName) +
                                    " was not found in the Player folder: the output has no player.swf to play it");
    run.ruffle = findRuffleFolder(app_);
    if (!run.ruffle && run.hasPages())
      run.result.problems.push_back("the Ruffle player files were not found: the pages need a Flash plug-in");
    try {
      if (progress_.setCaption) progress_.setCaption(true, kCaptionAudio);
      run.music.emplace(request.options.backgroundMusic);
    } catch (const std::exception& e) {
      run.music.emplace(std::string());
      run.result.problems.push_back(e.what());
    }

    for (int i = 0; i < run.total() && !cancelled_; ++i) convertPresentation(run, i);
    finishRun(run);
  } catch (const std::exception& e) {
    run.result.problems.push_back(e.what());
    status(kStatusFailed);
  }
  return run.result;
}

void OutputAssembly::convertPresentation(Run& run, int index) {
  const fs::path presentation = run.request.presentations[static_cast<size_t>(index)];
  std::error_code ec;
  if (!fs::is_regular_file(presentation, ec)) return; // a missing file is skipped
  ++run.result.found;
  if (progress_.setCount) progress_.setCount(run.result.found, run.total());
  if (progress_.setBarPos) progress_.setBarPos(false, index);
  try {
    const std::string name = presentationFolderName(presentation);
    const fs::path folder = run.outDir / name;
    fs::create_directories(folder);
    failIfProblems(platform::clearFolder(folder, true), folder);
    if (progress_.setCaption) progress_.setCaption(true, kCaptionConverting);
    writePlayerHalf(folder, presentation, run.request.options, run.playerFiles, *run.music);

    const std::string fileName = presentation.filename().string();
    if (run.hasPages()) {
      run.index->addRow(index, name, fileName);
      writePlayerPage(folder, fileName, run.type(), run.ruffle.has_value(), {});
      writeText(folder, "index.html", joinPageLines(presentationIndexLines(fileName, run.type() == OutputType::Lms)));
    } else {
      run.dataDat.push_back(dataDatLine(presentation, name));
    }

    const fs::path data = folder / "data";
    fs::create_directories(data);
    if (!converter_.convert(presentation, data, progress_)) {
      run.result.problems.push_back(presentation.string() + ": the presentation could not be converted");
      return;
    }
    ++run.result.converted;
    if (run.hasPages() && run.ruffle) {
      // Ruffle has no system fonts: the device fonts the slides name travel with the
      // presentation, and the page written before the slides existed is written again naming them.
      DeviceFontUse use;
      for (const fs::path& movie : presentationMovies(folder)) collectDeviceFonts(movie, use);
      // A movie the collection cannot read only loses its fonts' characters; a face without a
      // movie shows in Ruffle's own font. Neither fails the presentation, but the second is told.
      FontMoviesResult fonts = writeFontMovies(use, folder / "fonts", "fonts/");
      for (const std::string& problem : fonts.problems) run.result.problems.push_back(presentation.string() + ": " + problem);
      writePlayerPage(folder, fileName, run.type(), true, std::move(fonts.fonts));
    }
    // The sounds the slides were mixed from are no longer needed.
    for (const fs::path& sounds : {data / "Sound", folder / "Sound"})
      if (fs::is_directory(fs::symlink_status(sounds, ec))) platform::clearFolder(sounds, false);
    if (run.type() == OutputType::Lms) {
      if (progress_.setStatus) progress_.setStatus(kStatusBuildingLms);
      if (run.ruffle) copyRuffleFiles(*run.ruffle, folder / "ruffle");
      LmsPackageRequest lms;
      lms.folder = folder;
      lms.baseName = name;
      lms.version = run.request.options.lmsVersion;
      lms.runtimeArchive = app_.findFile(runtimeArchiveName(lms.version));
      lms.archive = run.outDir / (name + ".zip");
      if (!lms.runtimeArchive)
        run.result.problems.push_back(std::string("the LMS runtime archive ") + runtimeArchiveName(lms.version) +
                                      " was not found: the package holds no runtime");
      buildLmsPackage(lms);
      run.result.lmsPackages.push_back(lms.archive);
    }
  } catch (const std::exception& e) {
    run.result.problems.push_back(presentation.string() + ": " + e.what());
  }
}

void OutputAssembly::finishRun(Run& run) {
  if (cancelled_) run.result.cancelled = true;
  if (run.index) {
    run.index->finish(run.result.found, run.total(),
                      run.request.dateText ? run.request.dateText() : currentDateText());
    writeText(run.outDir, "index.html", joinPageLines(run.index->lines()));
  }
  if (!run.dataDat.empty()) writeText(run.outDir, "Data.dat", joinPageLines(run.dataDat));
  if (run.ruffle && (run.type() == OutputType::Web || run.type() == OutputType::Email))
    copyRuffleFiles(*run.ruffle, run.outDir / "ruffle");
  if (progress_.setBarPos) progress_.setBarPos(false, run.total());
  if (run.result.found == 0) {
    run.result.status = kStatusNoPresentation;
  } else if (run.result.cancelled) {
    run.result.status = kStatusCancelled;
  } else if (run.result.converted == 0) {
    // Every presentation failed: the output holds no slides, so it is neither packed nor
    // reported as complete.
    run.result.status = kStatusFailed;
  } else {
    if (run.type() == OutputType::Email) {
      if (progress_.setStatus) progress_.setStatus(kStatusPacking);
      const fs::path archive = run.outDir / mailArchiveName(run.request.projectName);
      zipFolder(run.outDir, archive);
      run.result.mailArchive = archive;
    }
    run.result.status = kStatusComplete;
  }
  if (progress_.setStatus) progress_.setStatus(run.result.status);
}

} // namespace movelle::package
