// The command-line program's subcommands. Each cmd_*.cpp file defines one or more commands and
// registers them with MOVELLE_REGISTER_COMMAND; main.cpp dispatches on the first argument.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace movelle::cli {

// Exit codes shared by every subcommand.
enum ExitCode : int {
  kExitOk = 0,
  kExitFailure = 1,    // the command ran but its work failed (bad input file, conversion error)
  kExitUsage = 2,      // wrong arguments
  kExitCancelled = 130 // stopped by the user (Ctrl-C)
};

// Arguments after the subcommand name. Options may stand anywhere; "--" ends option parsing.
class Arguments {
public:
  explicit Arguments(std::vector<std::string> args);

  // Removes and returns a flag such as "--json"; true when it was given.
  bool flag(const std::string& longName, const std::string& shortName = {});
  // Removes and returns the value of an option given as "--name VALUE" or "--name=VALUE".
  // Throws UsageError when the option is last and has no value.
  std::optional<std::string> value(const std::string& longName, const std::string& shortName = {});
  // What remains after the options were taken; throws UsageError on an unknown option.
  std::vector<std::string> positionals() const;

private:
  std::vector<std::string> args_;
};

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Context {
  Arguments args;
  std::optional<std::string> settingsFile; // --settings FILE, given anywhere on the line
  std::ostream& out;
  std::ostream& err;
};

struct Command {
  std::string name;
  std::string usage;   // one line, e.g. "options get NAME [--settings FILE]"
  std::string summary; // one sentence for the overview
  std::function<int(Context&)> run;
  bool needsGui = false; // fonts and raster drawing need a QGuiApplication (offscreen is fine)
};

std::vector<Command>& commandRegistry();

struct CommandRegistration {
  explicit CommandRegistration(Command command) { commandRegistry().push_back(std::move(command)); }
};

} // namespace movelle::cli

#define MOVELLE_CLI_CONCAT2(a, b) a##b
#define MOVELLE_CLI_CONCAT(a, b) MOVELLE_CLI_CONCAT2(a, b)
#define MOVELLE_REGISTER_COMMAND(...)                                                       \
  static const ::movelle::cli::CommandRegistration MOVELLE_CLI_CONCAT(commandRegistration_, \
                                                                      __LINE__){__VA_ARGS__}
