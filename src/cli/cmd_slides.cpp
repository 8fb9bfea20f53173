// movelle slides: converts presentations into slide movies (DIR/<name>/data/SlideN.swf, TbN.swf,
// the master movies) with the slide index DIR/<name>/swfs.xml, showing progress; Ctrl-C cancels.
#include "cli/command.h"

#include "engine/conversion_options.h"
#include "engine/converter.h"
#include "platform/app_folders.h"
#include "platform/automation_application.h"
#include "platform/options_store.h"
#include "pptfile/safe_file_name.h"
#include "pptfile/text_encoding.h"

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <algorithm>
#include <iostream>
#include <ostream>
#include <set>
#include <string>

namespace movelle::cli {
namespace {

// The flag the Ctrl-C handler sets: the converter's cancel flag while a conversion runs.
std::atomic<std::atomic<bool>*> gCancelFlag{nullptr};
std::atomic<bool> gInterrupted{false};

extern "C" void onInterrupt(int) {
  gInterrupted.store(true);
  if (std::atomic<bool>* flag = gCancelFlag.load()) flag->store(true);
}

// Installs the handler for the life of the command and restores the previous one.
class InterruptScope {
public:
  explicit InterruptScope(std::atomic<bool>& flag) {
    gInterrupted.store(false);
    gCancelFlag.store(&flag);
    previous_ = std::signal(SIGINT, onInterrupt);
  }
  ~InterruptScope() {
    std::signal(SIGINT, previous_);
    gCancelFlag.store(nullptr);
  }

private:
  void (*previous_)(int) = SIG_DFL;
};

// Two bars on a terminal (slide and total), plain lines otherwise.
class ProgressDisplay {
public:
  ProgressDisplay(std::ostream& out, bool terminal) : out_(out), terminal_(terminal) {}

  engine::TProgressCallbacks Callbacks() {
    engine::TProgressCallbacks callbacks;
    callbacks.SetBarMax = [this](bool detail, int value) { (detail ? slideMax_ : totalMax_) = value; };
    callbacks.SetBarPos = [this](bool detail, int value) {
      (detail ? slidePos_ : totalPos_) = value;
      if (terminal_) drawBars();
    };
    callbacks.SetLblCaption = [this](bool detail, const std::u16string& text) {
      const std::string line = pptfile::utf16ToUtf8(text);
      if (terminal_) {
        (detail ? slideLabel_ : totalLabel_) = line;
        drawBars();
      } else if (!detail) {
        out_ << line << "\n";
      }
    };
    return callbacks;
  }
  void Done() {
    if (terminal_) out_ << "\n";
  }

private:
  static std::string bar(int pos, int max) {
    constexpr int kCells = 20;
    const int filled = max > 0 ? std::clamp(pos * kCells / max, 0, kCells) : 0;
    return "[" + std::string(size_t(filled), '#') + std::string(size_t(kCells - filled), '.') + "]";
  }
  void drawBars() {
    out_ << "\r\033[K" << bar(totalPos_, totalMax_) << " " << totalLabel_ << " " << bar(slidePos_, slideMax_) << " "
         << slideLabel_.substr(0, 40) << std::flush;
  }

  std::ostream& out_;
  bool terminal_;
  int slideMax_ = 0, slidePos_ = 0, totalMax_ = 0, totalPos_ = 0;
  std::string slideLabel_, totalLabel_;
};

int parseFps(const std::string& text) {
  for (int code = 0; code <= 3; ++code)
    if (std::to_string(*engine::FrameRateOfSlideFps(code)) == text) return *engine::FrameRateOfSlideFps(code);
  throw UsageError("--fps must be 12, 18, 24 or 30");
}

int run(Context& context) {
  const auto output = context.args.value("--output", "-o");
  const auto mode = context.args.value("--mode");
  const auto fps = context.args.value("--fps");
  const bool verbose = context.args.flag("--verbose", "-v");
  const auto files = context.args.positionals();
  if (files.empty() || !output) throw UsageError("give one or more presentation files and -o DIR");
  if (mode && *mode != "advanced" && *mode != "normal") throw UsageError("--mode must be advanced or normal");

  auto converter = engine::CreateConverter(platform::automation::CreateFileApplication());
  engine::TConversionSettings& settings = converter->Settings();
  engine::ReadConvertOptions(platform::TOptionsStore(context.settingsFile), settings);
  if (mode) settings.AdvancedMode = *mode == "advanced";
  if (fps) settings.FrameRate = parseFps(*fps);
  settings.SinglePresentation = files.size() == 1;
  settings.AppFolder = platform::TApp().folders().appFolder.value_or(std::filesystem::path{});

  engine::TEngineLog log(platform::TApp().folders().logFolder);
  if (verbose)
    log.SetListener([&](int level, const std::string& source, const std::string& text) {
      context.err << level << " " << source << " " << text << "\n";
    });
  converter->SetLog(log);
  ProgressDisplay display(context.out, isatty(STDOUT_FILENO) && &context.out == &std::cout);
  converter->SetProgress(display.Callbacks());
  const InterruptScope interrupt(converter->CancelFlag());

  std::set<std::string> taken;
  int result = kExitOk;
  for (const std::string& path : files) {
    if (gInterrupted.load()) break;
    // The folder is named after the file, made safe: it never leaves DIR.
    const std::string name = pptfile::UniqueFileName(
        pptfile::SafeFileName(std::filesystem::path(path).stem().u16string(), u"", "Presentation", ""), taken);
    const std::filesystem::path folder = std::filesystem::path(*output) / name;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
      context.err << "movelle slides: " << path << ": the file does not exist\n";
      result = kExitFailure;
      continue;
    }
    if (!converter->SetOutputFolder(folder / "data")) {
      context.err << "movelle slides: " << (folder / "data").string() << ": the folder cannot be created\n";
      result = kExitFailure;
      continue;
    }
    try {
      converter->CancelFlag().store(gInterrupted.load());
      if (converter->Convert(path) != 0) {
        display.Done();
        context.err << "movelle slides: " << path << ": " << converter->LastError() << "\n";
        result = kExitFailure;
        continue;
      }
      display.Done();
      if (!gInterrupted.load())
        context.out << path << ": " << converter->Titles().size() << " slides in " << folder.string() << "\n";
    } catch (const std::exception& e) {
      display.Done();
      context.err << "movelle slides: " << path << ": " << e.what() << "\n";
      result = kExitFailure;
    }
  }
  if (gInterrupted.load()) {
    context.err << "movelle slides: cancelled\n";
    return kExitCancelled;
  }
  return result;
}

} // namespace

MOVELLE_REGISTER_COMMAND(Command{
    "slides", "slides FILE.ppt [FILE2.ppt ...] -o DIR [--mode advanced|normal] [--fps 12|18|24|30] [--settings S] [-v]",
    "Converts presentations into slide movies: DIR/<name>/data/SlideN.swf with previews and master movies, and the "
    "slide index DIR/<name>/swfs.xml; a file that fails does not stop the others; Ctrl-C cancels.",
    run, /*needsGui=*/true});

} // namespace movelle::cli
