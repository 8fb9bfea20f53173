/*
 * Builds one project's output folder from a request. It checks and prepares the folder through an
 * OutputLedger and copies the shared player programs. It then converts each presentation into its
 * own subfolder with pages, data and, for LMS, a package. Last it writes the index page or
 * Data.dat, Ruffle and the e-mail archive. All per-run state lives in a Run value that run() hands
 * to convertPresentation() and finishRun(). The ledger is saved after every presentation and once
 * more at the end, so the folder's marker lists what was written even when a run stops early.
 * Problems of one presentation are collected and the run goes on.
 */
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
#include "platform/safe_output_file.h"
#include "platform/version.h"

#include <optional>
#include <set>

namespace movelle::package {

namespace fs = std::filesystem;

// The state of one call to run(). It holds a reference to the request, so it must not outlive that
// call. index exists only for outputs with pages; dataDat gathers the lines of the other outputs.
struct OutputAssembly::Run {
  const OutputRequest& request;
  OutputResult result;
  fs::path outDir;
  PlayerFiles playerFiles;
  std::optional<BackgroundMusic> music;
  std::optional<fs::path> ruffle;
  std::optional<ProjectIndexPage> index;
  std::vector<std::string> dataDat;
  std::optional<OutputLedger> ledger;
  PresentationFolderNames folderNames;
  // Counts every listed presentation, including files that turn out to be missing, so it is the
  // maximum of the whole-run bar.
  int total() const { return static_cast<int>(request.presentations.size()); }
  OutputType type() const { return request.options.outputType; }
  // Web, LMS and e-mail outputs get HTML pages and a project index page. Any other type gets a
  // Data.dat list instead.
  bool hasPages() const { return type() == OutputType::Web || type() == OutputType::Lms || type() == OutputType::Email; }
};

namespace {

void writeText(const fs::path& folder, const std::string& name, const std::string& text) {
  platform::writeFileInFolder(folder, name, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

// Called twice per presentation when Ruffle is present: once before conversion with no fonts, then
// again after the slides exist, naming their device fonts. Ruffle sits in outDir/ruffle for Web
// and e-mail, one level above the presentation folder, hence "../ruffle/".
void writePlayerPage(const fs::path& folder, const std::string& fileName, OutputType type, bool withRuffle,
                     RuffleFonts fonts) {
  // LMS packages travel alone, so they carry their own Ruffle; the other outputs share one.
  const RuffleLocation ruffle{withRuffle ? (type == OutputType::Lms ? "ruffle/" : "../ruffle/") : "", std::move(fonts)};
  writeText(folder, "player.html", joinPageLines(playerPageLines(fileName, type == OutputType::Email, ruffle)));
}

// One line on what preparing the output folder found: entries of someone else that stay, and
// entries of ours that could not be removed.
void reportFolderState(const OutputLedger& ledger, OutputResult& result) {
  // The note names at most three entries. For example, five entries give "5 entries not written by
  // this program stay in <folder>:", then three quoted names and " ...".
  const auto& others = ledger.othersKept();
  if (!others.empty()) {
    std::string line = std::to_string(others.size()) +
                       (others.size() == 1 ? " entry not written by this program stays in "
                                           : " entries not written by this program stay in ") +
                       ledger.folder().string() + ":";
    for (std::size_t i = 0; i < others.size() && i < 3; ++i) line += " \"" + others[i] + "\"";
    if (others.size() > 3) line += " ...";
    result.notes.push_back(line);
  }
  // A leftover that could not be removed counts as a problem, not a note, because earlier output
  // stays mixed with the new.
  for (const std::string& failure : ledger.removalFailures())
    result.problems.push_back("cannot remove the earlier output " + failure);
}

} // namespace

// folderName, when given, replaces projectName, and the error text says which one was used. For
// example, with OutputFolder "/out", project "Demo" and no folder name, the result is "/out/Demo".
// The name is checked before any path is built from it.
fs::path projectOutputFolder(const OutputRequest& request) {
  if (request.options.outputFolder.empty()) throw std::runtime_error("no output folder is set (option OutputFolder)");
  const std::string& name = request.folderName.empty() ? request.projectName : request.folderName;
  if (const std::string problem = folderNameProblem(name); !problem.empty())
    throw UnsafeFolderNameError("the " + std::string(request.folderName.empty() ? "project" : "folder") + " name \"" +
                                name + "\" cannot name an output folder: " + problem);
  return fs::path(request.options.outputFolder) / name;
}

// The presentations come first, then the project file if there is one. The ledger refuses any
// output folder that holds one of these.
std::vector<fs::path> runInputs(const OutputRequest& request) {
  std::vector<fs::path> inputs(request.presentations.begin(), request.presentations.end());
  if (request.projectFile) inputs.push_back(*request.projectFile);
  return inputs;
}

// For example, "Demo" gives "Demo.zip".
std::string mailArchiveName(const std::string& projectName) {
  return (projectName == "Temp" ? std::string("TessalyPro") : projectName) + ".zip";
}

OutputAssembly::OutputAssembly(const platform::TApp& app, PresentationConverter& converter, ConversionProgress progress)
    : app_(app), converter_(converter), progress_(std::move(progress)) {}

// The flag is set before the converter is told. The presentation loop in run() reads the flag
// before it starts each presentation.
void OutputAssembly::cancel() {
  cancelled_ = true;
  converter_.cancel();
}

OutputResult OutputAssembly::run(const OutputRequest& request) {
  // The flag is reset here, so a cancel() that comes before run() has no effect on this run.
  cancelled_ = false;
  Run run{request, {}, {}, {}, {}, {}, {}, {}, {}, {}};
  // Keeps the last status text in the result, and shows it when a status callback is set.
  auto status = [&](const std::string& text) {
    run.result.status = text;
    if (progress_.setStatus) progress_.setStatus(text);
  };
  try {
    run.outDir = projectOutputFolder(request);
    run.result.outputFolder = run.outDir;
    run.folderNames = presentationFolderNames(request.presentations);
    // The refusal reason is kept in the result before the exception is rethrown. The outer catch
    // then adds its message and the failed status.
    try {
      run.ledger.emplace(run.outDir, runInputs(request), request.folderPolicy, platform::programVersion());
    } catch (const OutputFolderRefused& e) {
      run.result.refused = e.reason();
      throw;
    }
    reportFolderState(*run.ledger, run.result);
    status(kStatusConverting);
    if (progress_.setCaption) progress_.setCaption(true, kCaptionConverting);
    // Both bars start at 0. Only the whole-run bar gets a maximum here; the current presentation's
    // bar is left to the converter.
    if (progress_.setBarPos) {
      progress_.setBarPos(true, 0);
      progress_.setBarPos(false, 0);
    }
    if (progress_.setBarMax) progress_.setBarMax(false, run.total());

    if (run.hasPages()) run.index.emplace();
    // Player files missing from the program's folder are skipped without a problem line.
    if (run.type() == OutputType::Cd) {
      writeText(run.outDir, "autorun.inf", joinPageLines(autorunLines()));
      if (auto icon = app_.findFile("Player/Viewer.ico")) copyReplacing(*icon, run.outDir / "Viewer.ico");
    }
    if (run.type() == OutputType::Exe || run.type() == OutputType::Cd)
      for (const char* program : {"shell.exe", "Viewer.exe"})
        if (auto file = app_.findFile(fs::path("Player") / program)) copyReplacing(*file, run.outDir / program);

    run.playerFiles = findPlayerFiles(app_, request.options);
    // A missing player is reported, but the run still converts the slides.
    if (!run.playerFiles.player)
      run.result.problems.push_back("the player movie " +
                                    (request.options.playerName.empty() ? std::string("(any)") : request.options.playerName) +
                                    " was not found in the Player folder: the output has no player.swf to play it");
    run.ruffle = findRuffleFolder(app_);
    if (!run.ruffle && run.hasPages())
      run.result.problems.push_back("the Ruffle player files were not found: the pages need a Flash plug-in");
    // If the music cannot be prepared, a BackgroundMusic built from an empty name takes its place.
    // That keeps *run.music valid in convertPresentation, and the error becomes a problem.
    try {
      if (progress_.setCaption) progress_.setCaption(true, kCaptionAudio);
      run.music.emplace(request.options.backgroundMusic);
    } catch (const std::exception& e) {
      run.music.emplace(std::string());
      run.result.problems.push_back(e.what());
    }

    // The ledger is saved after each presentation, so the marker covers everything written so far
    // if a later step throws.
    for (int i = 0; i < run.total() && !cancelled_; ++i) {
      convertPresentation(run, i);
      run.ledger->save(); // the marker stays right if the run ends here
    }
    finishRun(run);
  } catch (const std::exception& e) {
    run.result.problems.push_back(e.what());
    status(kStatusFailed);
  }
  // The save has its own catch, so a marker that cannot be written adds a problem instead of
  // escaping run().
  if (run.ledger) {
    try {
      run.ledger->save();
    } catch (const std::exception& e) {
      run.result.problems.push_back(e.what());
    }
  }
  return run.result;
}

void OutputAssembly::convertPresentation(Run& run, int index) {
  const auto at = static_cast<size_t>(index);
  const fs::path presentation = run.request.presentations[at];
  std::error_code ec;
  // A missing file is neither counted as found nor reported as a problem.
  if (!fs::is_regular_file(presentation, ec)) return; // a missing file is skipped
  ++run.result.found;
  // The count shown is the number of presentations found, while the bar uses the list position.
  // Missing files therefore advance the bar but not the count.
  if (progress_.setCount) progress_.setCount(run.result.found, run.total());
  if (progress_.setBarPos) progress_.setBarPos(false, index);
  try {
    // An empty name means presentationFolderNames rejected the name; its reason is in errors at
    // the same position.
    if (run.folderNames.names[at].empty()) throw UnsafeFolderNameError(run.folderNames.errors[at]);
    const std::string& name = run.folderNames.names[at];
    const fs::path folder = run.outDir / name;
    // This is checked before create_directories, so nothing is created or written through a link.
    if (fs::is_symlink(fs::symlink_status(folder, ec)))
      throw std::runtime_error(folder.string() + " is a symbolic link: the presentation's output is not written through it");
    fs::create_directories(folder);
    if (progress_.setCaption) progress_.setCaption(true, kCaptionConverting);
    writePlayerHalf(folder, presentation, run.request.options, run.playerFiles, *run.music);

    const std::string fileName = presentation.filename().string();
    if (run.hasPages()) {
      writePlayerPage(folder, fileName, run.type(), run.ruffle.has_value(), {});
      writeText(folder, "index.html", joinPageLines(presentationIndexLines(fileName, run.type() == OutputType::Lms)));
    }

    const fs::path data = folder / "data";
    fs::create_directories(data);
    // A failed conversion stops here, so the presentation is neither counted as converted nor
    // listed on the pages or in Data.dat.
    if (!converter_.convert(presentation, data, progress_)) {
      run.result.problems.push_back(presentation.string() + ": the presentation could not be converted");
      return;
    }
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
    for (const std::string& sounds : {name + "/data/Sound", name + "/Sound"}) run.ledger->removeWrittenFilesIn(sounds);
    // An LMS package carries its own Ruffle copy inside the presentation folder. A missing runtime
    // archive is reported, yet the package is still built. The archive lands beside the folder,
    // for example outDir/Intro.zip for folder "Intro".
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
    // Only a presentation that converted is listed for the pages and the viewer.
    if (run.hasPages())
      run.index->addRow(index, name, fileName);
    else
      run.dataDat.push_back(dataDatLine(presentation, name));
    // Counted only once every step above has succeeded; an exception from any of them becomes a
    // problem prefixed with the presentation's path.
    ++run.result.converted;
  } catch (const std::exception& e) {
    run.result.problems.push_back(presentation.string() + ": " + e.what());
  }
}

void OutputAssembly::finishRun(Run& run) {
  if (cancelled_) run.result.cancelled = true;
  if (run.index) {
    // The page shows how many of all listed presentations converted. The date comes from the
    // request's callback, or from currentDateText() when no callback is set.
    run.index->finish(run.result.converted, run.total(),
                      run.request.dateText ? run.request.dateText() : currentDateText());
    writeText(run.outDir, "index.html", joinPageLines(run.index->lines()));
  }
  if (!run.dataDat.empty()) writeText(run.outDir, "Data.dat", joinPageLines(run.dataDat));
  // Web and e-mail share one Ruffle copy at the top of the output folder; LMS outputs already
  // placed their own copy.
  if (run.ruffle && (run.type() == OutputType::Web || run.type() == OutputType::Email))
    copyRuffleFiles(*run.ruffle, run.outDir / "ruffle");
  if (progress_.setBarPos) progress_.setBarPos(false, run.total());
  // The checks run in this order. With 3 listed, 2 found and 2 converted, the status is complete.
  // With 2 found and 1 converted, it is "some failed". With none found, it is "no presentation",
  // even if the run was cancelled.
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
      // The archive carries this run's output only, never files of someone else beside it.
      std::set<std::string> ours;
      for (const MarkedEntry& entry : run.ledger->ourEntries()) ours.insert(entry.relativePath);
      zipFolder(run.outDir, archive, [&ours](const std::string& relative) { return ours.count(relative) > 0; });
      run.result.mailArchive = archive;
    }
    run.result.status = run.result.converted < run.result.found ? kStatusSomeFailed : kStatusComplete;
  }
  // Reached only when no exception ended the run; on failure, the catch in run() shows the status
  // instead.
  if (progress_.setStatus) progress_.setStatus(run.result.status);
}

} // namespace movelle::package
