// Converts presentations in both modes and prints slides per second and the time per file; with
// --compare-libreoffice it also times LibreOffice converting the same files to PDF in the same
// run and prints how many times faster (or slower) our conversion is.
//
//   convert_bench [--compare-libreoffice] [FILE.ppt ...]   (default: ../shared/corpus/ppt/*)
#include "engine/converter.h"
#include "automation/automation_application.h"
#include "pptfile/presentation.h"

#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Elapsed seconds as a double, from the steady clock, so changes to the wall clock during a run do
// not skew the figures.
double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Files the reader can load (encrypted and broken ones are left out of the figures).
std::vector<fs::path> loadableCorpus(const fs::path& folder) {
  // Create is called only to test that the file loads; its result is thrown away, and any
  // std::exception drops the file. The extension test is case-sensitive, so ".PPT" is skipped.
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const auto ext = entry.path().extension().string();
    if (ext != ".ppt" && ext != ".pps") continue;
    try {
      movelle::pptfile::TPresentation::Create(entry.path().string());
      files.push_back(entry.path());
    } catch (const std::exception&) {
    }
  }
  // Directory order is unspecified, so sorting keeps the per-file lines in the same order from run
  // to run.
  std::sort(files.begin(), files.end());
  return files;
}

// Shell single-quoting: each ' becomes '\'' (close the quote, an escaped quote, reopen it). For
// example, it's becomes 'it'\''s'.
std::string quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

} // namespace

int main(int argc, char** argv) {
  // Overwrite 0 keeps a platform the user already set. This must run before QGuiApplication is
  // built so that it can start without a display.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  bool compare = false;
  std::vector<fs::path> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Every other argument, unknown flags included, is taken as a file path.
    if (arg == "--compare-libreoffice") compare = true;
    else files.emplace_back(arg);
  }
  // The default corpus is relative to the current working directory.
  if (files.empty()) files = loadableCorpus("../shared/corpus/ppt");
  // The process id in the name keeps runs that overlap from sharing one scratch folder.
  const fs::path scratch = fs::temp_directory_path() / ("movelle-bench-" + std::to_string(getpid()));

  double ourSeconds = 0;
  // Two passes, normal then advanced, each with a new converter so that no state carries over from
  // one mode to the other.
  for (const bool advanced : {false, true}) {
    auto converter = movelle::engine::CreateConverter(movelle::platform::automation::CreateFileApplication());
    converter->Settings().AdvancedMode = advanced;
    converter->Settings().SinglePresentation = false;
    int slides = 0;
    double seconds = 0;
    std::printf("%s mode\n", advanced ? "advanced" : "normal");
    for (const fs::path& file : files) {
      // Each file converts into an empty folder. The removal happens before `start`, so it stays
      // out of the timing.
      fs::remove_all(scratch);
      converter->SetOutputFolder(scratch / "data");
      const auto start = Clock::now();
      const int result = converter->Convert(file.string());
      const double took = secondsSince(start);
      // A failed conversion counts 0 slides, but its time is still added at `seconds += took`, so
      // it lowers slides/s.
      const int count = result == 0 ? int(converter->Titles().size()) : 0;
      std::printf("  %-60s %4d slides %8.3f s%s\n", file.filename().string().c_str(), count, took,
                  result == 0 ? "" : "  (not opened)");
      slides += count;
      seconds += took;
    }
    // The guard avoids dividing by zero when the file list is empty.
    std::printf("  total: %d slides in %.3f s, %.2f slides/s\n\n", slides, seconds, seconds > 0 ? slides / seconds : 0.0);
    // Only the normal-mode time is used in the LibreOffice comparison.
    if (!advanced) ourSeconds = seconds;
  }

  if (compare) {
    double theirSeconds = 0;
    std::printf("LibreOffice to PDF\n");
    for (const fs::path& file : files) {
      fs::remove_all(scratch);
      fs::create_directories(scratch);
      const std::string command = "soffice --headless --convert-to pdf --outdir " + quote(scratch.string()) + " " +
                                  quote(fs::absolute(file).string()) + " >/dev/null 2>&1";
      const auto start = Clock::now();
      // std::system waits for soffice to exit. A nonzero status marks the file as failed, but its
      // time still counts.
      const int status = std::system(command.c_str());
      const double took = secondsSince(start);
      std::printf("  %-60s %8.3f s%s\n", file.filename().string().c_str(), took, status == 0 ? "" : "  (failed)");
      theirSeconds += took;
    }
    // The ratio is theirs over ours: 30 s against 10 s prints 3.00, and a figure below 1 means
    // ours is slower.
    std::printf("  total: %.3f s; normal mode is %.2f times as fast as LibreOffice\n", theirSeconds,
                ourSeconds > 0 ? theirSeconds / ourSeconds : 0.0);
  }
  fs::remove_all(scratch);
  return 0;
}
