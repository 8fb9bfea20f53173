// One output run: for every presentation of a project, its folder in the output folder with the
// player configuration, player files, shell movie, background music and pages; the conversion of
// its slides (by the conversion engine, through PresentationConverter); its LMS package; then the
// project index page, Ruffle, and the e-mail archive. No windows: the conversion window and the
// command line both drive it through ConversionProgress and cancel().
#pragma once

#include "package/output_folder_ledger.h"
#include "package/output_options.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace movelle::platform {
class TApp;
}

namespace movelle::package {

// What the run reports while it goes; every callback may be left empty. `detail` true addresses
// the current presentation's bar and label, false the whole run's.
struct ConversionProgress {
  std::function<void(bool detail, int maximum)> setBarMax;
  std::function<void(bool detail, int position)> setBarPos;
  std::function<void(bool detail, const std::string& text)> setCaption;
  std::function<void(const std::string& text)> setStatus;     // the run's state ("Converting... please wait.")
  std::function<void(int position, int total)> setCount;      // "position of total" presentations
};

// Turns one presentation into its slide movies: the conversion engine. It writes
// "Slide<N>.swf" and the other movies into `dataFolder` and appends the slide index to the
// player configuration "swfs.xml" in the folder above it.
class PresentationConverter {
public:
  virtual ~PresentationConverter() = default;
  // False when the presentation could not be converted; the run goes on with the next one.
  virtual bool convert(const std::filesystem::path& presentation, const std::filesystem::path& dataFolder,
                       const ConversionProgress& progress) = 0;
  // Asks a conversion under way to stop after the slide it is on; may come from another thread.
  virtual void cancel() = 0;
};

struct OutputRequest {
  std::string projectName;                 // the output goes to OutputFolder/projectName
  std::string folderName;                  // another name for that folder, when not empty
  std::vector<std::string> presentations;  // in project order
  std::optional<std::filesystem::path> projectFile; // never inside what the run writes or removes
  OutputFolderPolicy folderPolicy;
  OutputOptions options;
  std::function<std::string()> dateText;   // for the index page; the system's short date when empty
};

struct OutputResult {
  std::filesystem::path outputFolder;
  int found = 0;     // presentations whose file exists
  int converted = 0; // converted with success
  bool cancelled = false;
  std::vector<std::string> problems;              // one line per presentation or file that failed
  std::vector<std::string> notes;                 // what the run wants said beside its progress
  std::optional<OutputFolderRefused::Reason> refused; // the output folder was not used, and why
  std::vector<std::filesystem::path> lmsPackages; // the LMS output's archives
  std::optional<std::filesystem::path> mailArchive; // the e-mail output's archive
  std::string status;                             // the last status text shown
};

// Texts the run shows.
inline constexpr const char* kStatusConverting = "Converting... please wait.";
inline constexpr const char* kCaptionConverting = "Converting to flash...";
inline constexpr const char* kStatusBuildingLms = "Building LMS files... please wait.";
inline constexpr const char* kStatusPacking = "Packing... please wait.";
inline constexpr const char* kCaptionAudio = "Deal with Audio... please wait.";
inline constexpr const char* kStatusCancelled = "Conversion is cancelled!";
inline constexpr const char* kStatusComplete = "Conversion is complete!";
inline constexpr const char* kStatusSomeFailed = "Conversion finished, but some presentations could not be converted.";
inline constexpr const char* kStatusNoPresentation = "Invalid PowerPoint file!";
inline constexpr const char* kStatusFailed = "Error, conversion failed, please view the log file for check!";

// OutputFolder + the folder name (the project name unless another is given); the name must make
// one plain folder inside the output folder. Throws UnsafeFolderNameError or std::runtime_error.
std::filesystem::path projectOutputFolder(const OutputRequest& request);

// Every input a run must never write over or remove: the presentations and the project file.
std::vector<std::filesystem::path> runInputs(const OutputRequest& request);

// The name the e-mail archive takes: the project name, or "TessalyPro" for the unsaved project
// "Temp".
std::string mailArchiveName(const std::string& projectName);

class OutputAssembly {
public:
  OutputAssembly(const platform::TApp& app, PresentationConverter& converter, ConversionProgress progress = {});

  // Runs the whole output. Errors of one presentation are listed in `problems`, the presentation
  // is left out of the index pages and lists, and the run goes on; an error of the run itself (an
  // output folder that cannot be used) ends it with kStatusFailed and the reason in `problems`.
  // The output folder is cleared only of what its marker lists (see OutputLedger).
  OutputResult run(const OutputRequest& request);

  // Stops the run: the presentation being converted stops after its current slide, and no
  // further presentation is started. Safe from another thread or a progress callback.
  void cancel();

private:
  struct Run;
  void convertPresentation(Run& run, int index);
  void finishRun(Run& run);

  const platform::TApp& app_;
  PresentationConverter& converter_;
  ConversionProgress progress_;
  std::atomic<bool> cancelled_{false};
};

} // namespace movelle::package
