// The table of options: every name the options store holds, its type, the value written on the
// first run and the value of the settings window's Default button.
#pragma once

#include "platform/options_store.h"

#include <QVariant>

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace movelle::platform {
class TApp;
}

namespace movelle::package {

// A value of the table. Most are fixed texts; two name files of the program's folders and one
// counts the installed player templates.
struct OptionValue {
  enum class Kind { NotWritten, Fixed, BackgroundMusic, OutputFolder, PlayerTemplateFromFiles };
  Kind kind = Kind::NotWritten;
  const char* text = ""; // for Fixed, in the option's type ("0", "true", "Full")
};

struct OptionDefinition {
  const char* name;
  platform::OptionType type;
  OptionValue firstRun;
  OptionValue defaultButton;
  bool secret = false; // never shown unless asked for by name
};

// Every option, in the table's order.
std::span<const OptionDefinition> optionTable();
// The definition of that name, or null.
const OptionDefinition* findOption(const std::string& name);

// The value for this installation, or nothing for NotWritten.
std::optional<QVariant> resolveOptionValue(const OptionValue& value, platform::OptionType type,
                                           const platform::TApp& app);

// Player templates come in threes (one file per colour style); the first run selects the last
// template: (number of "Player/*.swf" files) div 3 - 1, and 0 when there are fewer than three
// files or no "Player" folder.
int firstRunPlayerTemplate(const platform::TApp& app);

// Writes the first-run value of every option that has one and is missing from the store;
// returns the names written. Values already stored are kept.
std::vector<std::string> writeFirstRunValues(const platform::TOptionsStore& store, const platform::TApp& app);

} // namespace movelle::package
