// The options store: one flat group of typed, named values that every window, the engine and
// the packaging read and write. Each access opens the settings, reads or writes one value and
// closes them again, so no state is held between calls and several processes may share a store.
#pragma once

#include <QVariant>

#include <optional>
#include <string>
#include <vector>

namespace movelle::platform {

// Type codes of stored values; the numbers are part of the option table and must not change.
enum class OptionType : int { String = 0, Boolean = 1, Integer = 2, Float = 3 };

// "string", "bool", "int", "float" for messages and the command line.
const char* optionTypeName(OptionType type);
// The inverse of optionTypeName; also accepts "boolean", "integer" and "double".
std::optional<OptionType> optionTypeFromName(const std::string& name);

class TOptionsStore {
public:
  static constexpr const char* kOrganisation = "Korvane";
  static constexpr const char* kApplication = "Tessaly";
  static constexpr const char* kOptionsGroup = "Options";

  // settingsFile empty: the user's own store. Otherwise an INI file at that path (created on the
  // first write), which is how tests and `--settings FILE` keep away from the user's store.
  // group: the settings group the values live in; "Options" for the option table.
  explicit TOptionsStore(std::optional<std::string> settingsFile = std::nullopt,
                         std::string group = kOptionsGroup);

  // The value as the given type. A missing value, or one that does not convert, reads as
  // "" / false / 0 / 0.0. Throws std::runtime_error naming the file when the store cannot be read.
  QVariant read(const std::string& name, OptionType type) const;
  // Converts value to the type and stores it (booleans as the integer 0 or 1).
  // Throws std::runtime_error naming the file when the store cannot be written.
  void write(const std::string& name, const QVariant& value, OptionType type) const;

  std::string readString(const std::string& name) const;
  bool readBool(const std::string& name) const;
  int readInt(const std::string& name) const;
  double readFloat(const std::string& name) const;

  bool contains(const std::string& name) const;
  void remove(const std::string& name) const;
  // Names of the values stored in the group, in the order the store lists them.
  std::vector<std::string> names() const;

  // Where the values are kept (the INI file, or the user's settings file).
  std::string location() const;

private:
  std::optional<std::string> settingsFile_;
  std::string group_;
};

// Value names are flat: neither empty nor holding a path separator of the settings format.
bool isValidOptionName(const std::string& name);

} // namespace movelle::platform
