// movelle options: reads and writes the options store.
#include "cli/command.h"
#include "cli/terminal_text.h"

#include "package/option_table.h"
#include "platform/app_folders.h"
#include "platform/options_store.h"

#include <QLocale>

#include <ostream>

namespace movelle::cli {
namespace {

using platform::OptionType;
using platform::TOptionsStore;

// Float uses the shortest form that reads back to the same double, so 0.1 prints "0.1". String
// values and any other type fall through to QVariant::toString.
std::string formatValue(const QVariant& value, OptionType type) {
  switch (type) {
  case OptionType::Boolean: return value.toBool() ? "true" : "false";
  case OptionType::Integer: return std::to_string(value.toInt());
  case OptionType::Float: return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest).toStdString();
  case OptionType::String: break;
  }
  return value.toString().toStdString();
}

// The type given with --type, else the option table's type of that name.
OptionType typeOf(const std::string& name, const std::optional<std::string>& typeName) {
  if (typeName) {
    if (auto type = platform::optionTypeFromName(*typeName)) return *type;
    throw UsageError("unknown type '" + *typeName + "' (string, bool, int or float)");
  }
  if (const auto* option = package::findOption(name)) return option->type;
  throw UsageError("'" + name + "' is not in the option table; give its --type");
}

void checkName(const std::string& name) {
  if (!platform::isValidOptionName(name)) throw UsageError("invalid option name '" + name + "'");
}

// Only options listed in the table can be secret. A name outside the table, used with --type, is
// printed without --reveal.
bool isSecret(const std::string& name) {
  const auto* option = package::findOption(name);
  return option && option->secret;
}

int run(Context& context) {
  const auto typeName = context.args.value("--type");
  const bool reveal = context.args.flag("--reveal");
  const auto words = context.args.positionals();
  if (words.empty()) throw UsageError("missing action: get, set, init or list");
  const TOptionsStore store(context.settingsFile);
  const std::string& action = words[0];

  // The name is checked before the type, and the secret check comes before anything is read from
  // the store.
  if (action == "get" && words.size() == 2) {
    checkName(words[1]);
    const OptionType type = typeOf(words[1], typeName);
    if (isSecret(words[1]) && !reveal) throw UsageError(words[1] + " holds a password; add --reveal to print it");
    context.out << printable(formatValue(store.read(words[1], type), type)) << "\n";
    return kExitOk;
  }
  if (action == "set" && words.size() == 3) {
    checkName(words[1]);
    const OptionType type = typeOf(words[1], typeName);
    // A std::invalid_argument from the store's write is turned into a usage error with the same
    // text.
    try {
      store.write(words[1], QString::fromStdString(words[2]), type);
    } catch (const std::invalid_argument& e) {
      throw UsageError(e.what());
    }
    return kExitOk;
  }
  // This check runs after the get and set branches. So --type with any other action, and also get
  // or set with the wrong number of words, ends here with this message.
  if (typeName) throw UsageError("--type applies to get and set only");
  if (action == "init" && words.size() == 1) {
    const auto written = package::writeFirstRunValues(store, platform::TApp());
    context.out << "Wrote " << written.size() << " first-run values to " << store.location() << "\n";
    return kExitOk;
  }
  if (action == "list" && words.size() == 1) {
    for (const auto& option : package::optionTable()) {
      const std::string value = formatValue(store.read(option.name, option.type), option.type);
      // A secret option with a value is masked. An empty one prints as empty, which shows only
      // whether it is set.
      context.out << option.name << "=" << (option.secret && !value.empty() ? "********" : printable(value)) << "\n";
    }
    return kExitOk;
  }
  throw UsageError("unknown action or wrong number of arguments");
}

} // namespace

MOVELLE_REGISTER_COMMAND(Command{
    "options",
    "options get NAME [--type string|bool|int|float] [--reveal] | set NAME VALUE [--type ...] | init | list",
    "Reads or writes the options store; init writes the first-run values of missing options; "
    "passwords print only with --reveal.",
    run});

} // namespace movelle::cli
