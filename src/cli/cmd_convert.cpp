// movelle convert: the whole output run of a project (or of presentation files, which form the
// unsaved project "Temp") into the output folder, with progress on the terminal; Ctrl-C cancels.
#include "cli/command.h"
#include "cli/decode_limit_options.h"
#include "cli/input_file.h"
#include "cli/terminal_progress.h"
#include "cli/terminal_text.h"

#include "package/engine_presentation_converter.h"
#include "package/mail_sender.h"
#include "package/output_assembly.h"
#include "package/output_options.h"
#include "package/output_plan.h"
#include "package/project.h"
#include "platform/app_folders.h"
#include "platform/options_store.h"

#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace movelle::cli {
namespace {

namespace fs = std::filesystem;

// The keys are the words --output-type accepts. The map's key order also orders the names listed
// by choice when a word is rejected.
const std::map<std::string, package::OutputType> kOutputTypes = {{"web", package::OutputType::Web},
                                                                 {"lms", package::OutputType::Lms},
                                                                 {"email", package::OutputType::Email},
                                                                 {"exe", package::OutputType::Exe},
                                                                 {"cd", package::OutputType::Cd}};
const std::map<std::string, package::LmsVersion> kLmsVersions = {{"scorm12", package::LmsVersion::Scorm12},
                                                                 {"scorm2004", package::LmsVersion::Scorm2004},
                                                                 {"aicc", package::LmsVersion::Aicc}};

// Maps an option's word to its value, or throws a UsageError naming every accepted word. For
// example, "--lms xyz" iterates kLmsVersions in key order and throws "--lms must be
// aicc|scorm12|scorm2004".
template <typename Value>
Value choice(const std::map<std::string, Value>& table, const std::string& option, const std::string& given) {
  if (auto found = table.find(given); found != table.end()) return found->second;
  std::string names;
  for (const auto& [name, value] : table) names += (names.empty() ? "" : "|") + name;
  throw UsageError(option + " must be " + names);
}

// Only the exact lower-case extension .qvp counts as a project file; any other path is taken as a
// presentation.
bool isProjectFile(const std::string& path) { return fs::path(path).extension() == ".qvp"; }

struct ProjectToConvert {
  std::string name;
  std::vector<std::string> presentations;
  std::optional<fs::path> projectFile;
};

// One .qvp file, or presentation files gathered as the main window gathers files opened without
// a project: the unsaved project "Temp".
ProjectToConvert projectOf(const std::vector<std::string>& files) {
  // Only a lone .qvp path is loaded as a project. Its name and file list come from the loaded
  // project, and its path is kept as the project file.
  if (files.size() == 1 && isProjectFile(files.front())) {
    package::TSwfPro project;
    project.load(files.front());
    return {project.name(), project.files(), fs::path(files.front())};
  }
  // A .qvp mixed with other files is refused rather than guessed at. For example, {"a.qvp",
  // "b.ppt"} throws here.
  for (const std::string& file : files)
    if (isProjectFile(file)) throw UsageError("give one project file, or presentation files without a project");
  return {"Temp", files, std::nullopt};
}

// The e-mail output: a new mail in the user's mail client with the archive attached. Without a
// mail client the archive stays where it was printed, and the user is told to attach it.
void offerMail(Context& context, const std::filesystem::path& archive) {
  // A MailError is reported on err but does not change the command's exit status; the archive path
  // is printed so the user can attach it by hand.
  try {
    package::sendMail(package::outputMail(archive));
    context.out << "A new mail with the archive attached is open in the mail client.\n";
  } catch (const package::MailError& e) {
    context.err << "movelle convert: " << e.what() << "; attach " << archive.string() << " to a mail yourself\n";
  }
}

void printHowToOpen(std::ostream& out, const package::OutputResult& result, package::OutputType type) {
  out << "Output folder: " << result.outputFolder.string() << "\n";
  if (result.mailArchive) out << "E-mail archive: " << result.mailArchive->string() << "\n";
  for (const fs::path& archive : result.lmsPackages) out << "LMS package: " << archive.string() << "\n";
  if (type == package::OutputType::Exe || type == package::OutputType::Cd)
    out << "To play it, run movelle-viewer in that folder, or:\n";
  else
    out << "To view it in a browser (pages opened from file:// cannot load the player), run:\n";
  out << "  movelle serve " << result.outputFolder.string() << "\n";
}

// --dry-run: what the run would remove, keep and write, and nothing done.
int printPlan(Context& context, const package::OutputRequest& request) {
  // Only plans the run; nothing is removed or written. A refused output folder is thrown from here
  // and handled by the caller.
  const package::OutputPlan plan = package::planOutput(request);
  context.out << "Output folder: " << plan.outputFolder.string() << "\n";
  // An empty list is printed on the heading's own line as " nothing" so that every heading always
  // appears.
  const auto list = [&](const char* heading, const std::vector<std::string>& entries) {
    context.out << heading << (entries.empty() ? " nothing\n" : "\n");
    for (const std::string& entry : entries) context.out << "  " << printable(entry) << "\n";
  };
  list("Would remove (written by an earlier conversion):", plan.toRemove);
  list("Would leave alone (not written by this program):", plan.othersKept);
  list("Would write:", plan.toWrite);
  for (const std::string& problem : plan.problems) context.err << "movelle convert: " << printable(problem) << "\n";
  return kExitOk;
}

// What the user can do about an output folder that was not used.
void adviseOnRefusal(std::ostream& err, package::OutputFolderRefused::Reason reason) {
  if (reason == package::OutputFolderRefused::Reason::HoldsOtherFiles)
    err << "movelle convert: give --name NAME to write into another folder of the output folder, or "
           "--keep-existing to write beside those files (only files of the same name are overwritten)\n";
  else if (reason == package::OutputFolderRefused::Reason::HoldsAnInput)
    err << "movelle convert: give another output folder (-o) or folder name (--name NAME)\n";
}

// Settings give the defaults, command-line options override them, and then either a plan is
// printed or the full conversion runs.
int run(Context& context) {
  const auto outputFolder = context.args.value("--output", "-o");
  const auto outputType = context.args.value("--output-type");
  const auto lms = context.args.value("--lms");
  const auto mode = context.args.value("--mode");
  const bool noMail = context.args.flag("--no-mail");
  const bool dryRun = context.args.flag("--dry-run");
  const bool keepExisting = context.args.flag("--keep-existing");
  const auto folderName = context.args.value("--name");
  const auto decodeLimits = takeDecodeLimitOptions(context.args);
  const auto files = context.args.positionals();
  if (files.empty()) throw UsageError("give a project file (.qvp) or presentation files");
  // The mode is checked before anything is read, so a wrong word fails without touching the
  // settings or the inputs.
  if (mode && *mode != "advanced" && *mode != "normal") throw UsageError("--mode must be advanced or normal");

  const platform::TOptionsStore store(context.settingsFile);
  package::OutputRequest request;
  // Options not given on the command line keep the values stored in the settings file.
  request.options = package::readOutputOptions(store);
  if (outputType) request.options.outputType = choice(kOutputTypes, "--output-type", *outputType);
  if (lms) request.options.lmsVersion = choice(kLmsVersions, "--lms", *lms);
  // Made absolute here, so a relative -o is resolved against the current folder rather than
  // anywhere else.
  if (outputFolder) request.options.outputFolder = fs::absolute(*outputFolder).string();
  if (request.options.outputFolder.empty()) throw UsageError("no output folder is set: give -o OUTPUT_FOLDER");

  ProjectToConvert project = projectOf(files);
  request.projectName = project.name;
  request.presentations = std::move(project.presentations);
  request.projectFile = project.projectFile;
  request.folderName = folderName.value_or("");
  request.folderPolicy.keepExisting = keepExisting;
  // A dry run returns before the inputs are checked and before the app and converter are set up.
  if (dryRun) {
    try {
      return printPlan(context, request);
    } catch (const package::OutputFolderRefused& e) {
      context.err << "movelle convert: " << e.what() << "\n";
      adviseOnRefusal(context.err, e.reason());
      return kExitFailure;
    }
  }
  // Unreadable inputs are only reported here; the run still goes ahead, and such files show up
  // later in the converted count.
  for (const std::string& file : request.presentations)
    if (const auto problem = inputFileProblem(file))
      context.err << "movelle convert: " << printable(file) << ": " << printable(*problem) << "\n";

  const platform::TApp app;
  package::EngineConversionSetup setup;
  setup.appFolder = app.folders().appFolder.value_or(fs::path{});
  // True only when exactly one presentation is converted, whether it came from a project or from
  // the command line.
  setup.singlePresentation = request.presentations.size() == 1;
  setup.settingsFile = context.settingsFile;
  if (mode) setup.advancedMode = *mode == "advanced";
  setup.decodeLimits = decodeLimits;
  setup.logFolder = app.folders().logFolder;
  package::EnginePresentationConverter converter(setup);

  TerminalProgress display(context.out, TerminalProgress::isTerminal(context.out));
  package::OutputAssembly* assembly = nullptr;
  // Ctrl-C sets the engine's flag at once; the run itself stops at the next progress report.
  auto pollInterrupt = [&assembly] {
    if (assembly && InterruptScope::interrupted()) assembly->cancel();
  };
  package::ConversionProgress progress;
  // Setting a bar's maximum does not poll for Ctrl-C; only position and caption updates do.
  progress.setBarMax = [&](bool detail, int value) { display.setMax(detail, value); };
  progress.setBarPos = [&](bool detail, int value) {
    pollInterrupt();
    display.setPos(detail, value);
  };
  progress.setCaption = [&](bool detail, const std::string& text) {
    pollInterrupt();
    display.setCaption(detail, text);
  };
  std::string shownStatus;
  // The last status shown is remembered so that the final status is printed again only if it
  // differs.
  progress.setStatus = [&](const std::string& text) {
    shownStatus = text;
    display.setCaption(false, text);
  };
  package::OutputAssembly run(app, converter, progress);
  // The pointer is read by pollInterrupt and stays valid for as long as run, which outlives every
  // progress callback of the conversion.
  assembly = &run;

  package::OutputResult result;
  {
    // Ctrl-C is tied to the converter's cancel flag only inside this block. The interrupt is
    // checked before the scope ends, so a Ctrl-C during the run counts even if run returns
    // normally.
    const InterruptScope interrupt(converter.cancelFlag());
    result = run.run(request);
    display.done();
    if (InterruptScope::interrupted()) result.cancelled = true;
  }
  for (const std::string& note : result.notes) context.out << printable(note) << "\n";
  for (const std::string& problem : result.problems) context.err << "movelle convert: " << printable(problem) << "\n";
  if (result.refused) adviseOnRefusal(context.err, *result.refused);
  // The log path is printed only when there were problems and the log file exists.
  const fs::path log = package::EnginePresentationConverter::logFile(app.folders().logFolder);
  if (!result.problems.empty() && fs::is_regular_file(log))
    context.err << "movelle convert: the conversion log is " << log.string() << "\n";
  if (result.cancelled) {
    context.err << "movelle convert: cancelled\n";
    return kExitCancelled;
  }
  if (result.status != shownStatus) context.out << result.status << "\n";
  // With nothing found or nothing converted, the command fails without printing how to open the
  // output or offering mail.
  if (result.found == 0 || result.converted == 0) return kExitFailure;
  printHowToOpen(context.out, result, request.options.outputType);
  if (result.mailArchive && !noMail) offerMail(context, *result.mailArchive);
  // Success requires every presentation to be converted and a complete status. For example, with 2
  // of 3 converted, the output is still shown and mailed, but the command exits with kExitFailure.
  const bool allConverted = result.converted == static_cast<int>(request.presentations.size());
  return allConverted && result.status == package::kStatusComplete ? kExitOk : kExitFailure;
}

} // namespace

// Registered with needsGui set to true, as the conversion requires.
MOVELLE_REGISTER_COMMAND(Command{
    "convert",
    "convert PROJECT.qvp | FILE.ppt... [-o OUTPUT_FOLDER] [--output-type web|lms|email|exe|cd] "
    "[--lms scorm12|scorm2004|aicc] [--mode advanced|normal] [--name FOLDER_NAME] [--keep-existing] [--dry-run] "
    "[--no-mail] [--max-decoded-mb N] [--max-decoded-megapixels N] [--settings S]",
    "Converts a project, or presentation files as the project \"Temp\", into the chosen output (web pages, LMS "
    "packages, e-mail archive, viewer or CD folder) in OUTPUT_FOLDER/<project name> (or --name); that folder is "
    "cleared only of what an earlier conversion wrote there, and a folder holding other files is used only with "
    "--keep-existing; --dry-run lists what would be removed and written; the e-mail archive is attached to a new "
    "mail in the mail client unless --no-mail is given; --max-decoded-mb and --max-decoded-megapixels raise or lower "
    "what the pictures of one presentation may take in memory (past it a picture is left out and logged); options "
    "not given come from the settings; Ctrl-C cancels.",
    run, /*needsGui=*/true});

} // namespace movelle::cli
