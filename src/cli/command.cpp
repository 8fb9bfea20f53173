/*
 * Keeps the list of subcommands and parses their arguments. The list is a function-local static,
 * so registrations made by static initializers in other files can add to it in any initialization
 * order. flag and value erase the words they match, and positionals is meant to be called after
 * them: it sees only the leftovers and rejects any remaining word that starts with a dash.
 */
#include "cli/command.h"

#include <cctype>

namespace movelle::cli {

std::vector<Command>& commandRegistry() {
  static std::vector<Command> commands;
  return commands;
}

Arguments::Arguments(std::vector<std::string> args) : args_(std::move(args)) {}

namespace {
bool isName(const std::string& arg, const std::string& longName, const std::string& shortName) {
  return arg == longName || (!shortName.empty() && arg == shortName);
}

// "-4" and "-0.5" are values, not options.
bool looksLikeNegativeNumber(const std::string& arg) {
  // "-4" and "-.5" pass as numbers, while "-v" and a lone "-" do not.
  return arg.size() > 1 && arg[0] == '-' && (std::isdigit(static_cast<unsigned char>(arg[1])) || arg[1] == '.');
}
} // namespace

bool Arguments::flag(const std::string& longName, const std::string& shortName) {
  bool found = false;
  for (auto it = args_.begin(); it != args_.end();) {
    // Stops at "--", so everything after it stays for positionals even if it looks like an option.
    if (*it == "--") break;
    if (isName(*it, longName, shortName)) {
      it = args_.erase(it);
      found = true;
    } else {
      ++it;
    }
  }
  return found;
}

std::optional<std::string> Arguments::value(const std::string& longName, const std::string& shortName) {
  std::optional<std::string> result;
  for (auto it = args_.begin(); it != args_.end();) {
    if (*it == "--") break;
    if (isName(*it, longName, shortName)) {
      // A name with nothing after it, as in "render a.ppt --scale", throws instead of returning
      // empty.
      if (std::next(it) == args_.end()) throw UsageError("option " + *it + " needs a value");
      result = *std::next(it);
      // Erases both the name and its value. If the option is repeated, the last value wins.
      it = args_.erase(it, std::next(it, 2));
    } else if (it->rfind(longName + "=", 0) == 0) {
      result = it->substr(longName.size() + 1);
      it = args_.erase(it);
    } else {
      ++it;
    }
  }
  return result;
}

std::vector<std::string> Arguments::positionals() const {
  std::vector<std::string> result;
  bool optionsEnded = false;
  for (const auto& arg : args_) {
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
      continue;
    }
    // A lone "-" is kept as a positional.
    if (!optionsEnded && arg.size() > 1 && arg[0] == '-' && !looksLikeNegativeNumber(arg))
      throw UsageError("unknown option " + arg);
    result.push_back(arg);
  }
  return result;
}

} // namespace movelle::cli
