// movelle: the command-line front end. It runs the same conversion core as the desktop program.
#include "cli/command.h"
#include "cli/terminal_text.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>

using namespace movelle::cli;

namespace {

// Commands are listed sorted by their usage text, each with its summary on the next line, indented
// six spaces.
void printOverview(std::ostream& out) {
  out << "Usage: movelle COMMAND [ARGUMENTS]\n"
         "Converts PowerPoint 97-2003 presentations into Flash presentations.\n\n"
         "Commands:\n";
  // auto makes a local value, so sorting never reorders the registry itself.
  auto commands = commandRegistry();
  std::sort(commands.begin(), commands.end(),
            [](const Command& a, const Command& b) { return a.usage < b.usage; });
  for (const auto& command : commands) out << "  " << command.usage << "\n      " << command.summary << "\n";
  out << "\nEvery command takes --settings FILE to use another options store than the user's.\n"
         "movelle COMMAND --help shows that command's usage.\n";
}

// Exact name match; the first matching command wins, and null means none matched.
const Command* findCommand(const std::string& name) {
  for (const auto& command : commandRegistry())
    if (command.name == name) return &command;
  return nullptr;
}

} // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    printOverview(std::cout);
    // With no arguments at all, the overview is still printed, but the exit code reports a usage
    // error.
    return args.empty() ? kExitUsage : kExitOk;
  }
  if (args[0] == "--version") {
    std::cout << "movelle " << MOVELLE_CLI_VERSION << "\n";
    return kExitOk;
  }
  const Command* command = findCommand(args[0]);
  if (!command) {
    // The name is user input echoed to the terminal, so it is escaped like file text.
    std::cerr << "movelle: unknown command '" << printable(args[0]) << "' (see movelle --help)\n";
    return kExitUsage;
  }
  // The command name is dropped, so the command sees only its own arguments.
  args.erase(args.begin());
  // --help anywhere among the arguments wins before any Qt application is made or any settings are
  // read.
  if (std::find(args.begin(), args.end(), "--help") != args.end()) {
    std::cout << "Usage: movelle " << command->usage << "\n" << command->summary << "\n";
    return kExitOk;
  }

  // Qt wants an application object for settings, fonts and drawing. Without a display the
  // offscreen platform draws just as well.
  std::unique_ptr<QCoreApplication> app;
  if (command->needsGui) {
    // A platform chosen by the user, or an available display, is left as it is; offscreen is set
    // only when none of the three variables is present.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
    app = std::make_unique<QGuiApplication>(argc, argv);
  } else {
    app = std::make_unique<QCoreApplication>(argc, argv);
  }

  try {
    // settingsFile starts empty and is then filled from --settings.
    Context context{Arguments(std::move(args)), std::nullopt, std::cout, std::cerr};
    context.settingsFile = context.args.value("--settings");
    return command->run(context);
  } catch (const UsageError& e) {
    std::cerr << "movelle " << command->name << ": " << printable(e.what()) << "\nUsage: movelle " << command->usage
              << "\n";
    return kExitUsage;
  } catch (const std::exception& e) {
    std::cerr << "movelle " << command->name << ": " << printable(e.what()) << "\n";
    return kExitFailure;
  }
}
