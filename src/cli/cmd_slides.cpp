// movelle slides: converts presentations into slide movies (DIR/<name>/data/SlideN.swf, TbN.swf,
// the master movies) with the slide index DIR/<name>/swfs.xml, showing progress; Ctrl-C cancels.
#include "cli/command.h"
#include "cli/input_file.h"
#include "cli/output_folder.h"
#include "cli/presentation_folder_name.h"
#include "cli/terminal_progress.h"
#include "cli/terminal_text.h"

#include "engine/conversion_options.h"
#include "engine/converter.h"
#include "platform/app_folders.h"
#include "automation/automation_application.h"
#include "platform/options_store.h"
#include "text/utf.h"

#include <filesystem>
#include <ostream>
#include <set>
#include <string>

namespace movelle::cli {
namespace {

// The engine's progress callbacks drawn by the shared terminal display.
engine::TProgressCallbacks progressCallbacks(TerminalProgress& display) {
  // Every callback captures the display by reference, so the display must outlive the conversion.
  // In run it is declared before SetProgress and lives until run returns.
  engine::TProgressCallbacks callbacks;
  callbacks.SetBarMax = [&display](bool detail, int value) { display.setMax(detail, value); };
  callbacks.SetBarPos = [&display](bool detail, int value) { display.setPos(detail, value); };
  callbacks.SetLblCaption = [&display](bool detail, const std::u16string& text) {
    display.setCaption(detail, text::utf16ToUtf8(text));
  };
  return callbacks;
}

int parseFps(const std::string& text) {
  // Tries frame-rate codes 0 to 3 and accepts the text only when it equals one rate's decimal form
  // exactly, so "24" can match but "24.0" and " 24" cannot. The rate is returned, not the code.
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

  auto converter = engine::CreateFileConverter();
  engine::TConversionSettings& settings = converter->Settings();
  // Stored options are read first, so --mode and --fps given on the command line override them.
  engine::ReadConvertOptions(platform::TOptionsStore(context.settingsFile), settings);
  if (mode) settings.AdvancedMode = *mode == "advanced";
  if (fps) settings.FrameRate = parseFps(*fps);
  settings.SinglePresentation = files.size() == 1;
  settings.AppFolder = platform::TApp().folders().appFolder.value_or(std::filesystem::path{});

  engine::TEngineLog log(platform::TApp().folders().logFolder);
  if (verbose)
    log.SetListener([&](int level, const std::string& source, const std::string& text) {
      context.err << level << " " << printable(source) << " " << printable(text) << "\n";
    });
  converter->SetLog(log);
  // All progress goes to the standard output. isTerminal decides how the display draws there.
  TerminalProgress display(context.out, TerminalProgress::isTerminal(context.out));
  converter->SetProgress(progressCallbacks(display));
  // For the lifetime of this scope, Ctrl-C is tied to the converter's cancel flag, and the scope
  // lasts through the whole loop.
  const InterruptScope interrupt(converter->CancelFlag());

  std::set<std::string> taken;
  int result = kExitOk;
  for (const std::string& path : files) {
    // Once Ctrl-C has come, the remaining files are not started.
    if (InterruptScope::interrupted()) break;
    // The folder name is taken before the input file is checked, so a file that fails the check
    // still goes through presentationFolderName with the same set.
    const std::filesystem::path folder = std::filesystem::path(*output) / presentationFolderName(path, taken);
    // A file that cannot be read marks the run as failed, and the loop moves on to the next file.
    if (const auto problem = inputFileProblem(path)) {
      context.err << "movelle slides: " << printable(path) << ": " << printable(*problem) << "\n";
      result = kExitFailure;
      continue;
    }
    try {
      makeOutputFolder(folder / "data");
    } catch (const std::exception& e) {
      context.err << "movelle slides: " << printable(e.what()) << "\n";
      result = kExitFailure;
      continue;
    }
    if (!converter->SetOutputFolder(folder / "data")) {
      context.err << "movelle slides: " << printable((folder / "data").string()) << ": the folder cannot be used\n";
      result = kExitFailure;
      continue;
    }
    try {
      // Sets the flag to the current interrupt state, so each file starts uncancelled unless
      // Ctrl-C has already come.
      converter->CancelFlag().store(InterruptScope::interrupted());
      if (converter->Convert(path) != 0) {
        // The progress display is finished on every path after Convert, before any message is
        // written, so an error line is not mixed into a progress line.
        display.done();
        context.err << "movelle slides: " << printable(path) << ": " << printable(converter->LastError()) << "\n";
        result = kExitFailure;
        continue;
      }
      display.done();
      // No success line is printed once Ctrl-C has come, even when Convert returned 0.
      if (!InterruptScope::interrupted())
        context.out << printable(path) << ": " << converter->Titles().size() << " slides in "
                    << printable(folder.string()) << "\n";
    } catch (const std::exception& e) {
      display.done();
      context.err << "movelle slides: " << printable(path) << ": " << printable(e.what()) << "\n";
      result = kExitFailure;
    }
  }
  // Cancellation takes precedence over earlier failures, and the exit code is 130 in that case.
  if (InterruptScope::interrupted()) {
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
