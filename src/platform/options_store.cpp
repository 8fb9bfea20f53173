/*
 * Stores typed values in one QSettings group, held in either an INI file or the user's native
 * store. Each public operation validates the name, opens the settings afresh, fails on a store
 * that cannot be parsed, and enters the group. Writes then leave the group, sync, check again and
 * limit the file to its owner. Values pass through convert on both paths: on write to normalize
 * them (booleans to 0 or 1, floats to shortest text), and on read to tolerate hand-edited values,
 * with asReadType giving callers the expected type.
 */
#include "platform/options_store.h"

#include <QFile>
#include <QLocale>
#include <QSettings>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <stdexcept>

namespace movelle::platform {

namespace {

// Settings files this large are not ours; reading them whole would only waste memory.
constexpr std::uintmax_t kMaxSettingsFileBytes = 16u << 20;

// A named settings file must be a regular file of sensible size: a pipe or device would block
// or never end.
void checkSettingsFile(const std::string& file) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  // A status error also counts as missing, so the file is left for QSettings to create.
  if (!std::filesystem::exists(status)) return; // created on the first write
  if (!std::filesystem::is_regular_file(status))
    throw std::runtime_error("the settings file " + file + " is not a regular file");
  // On error file_size yields the largest uintmax_t, so a size that cannot be read is reported as
  // too large.
  if (std::filesystem::file_size(file, ec) > kMaxSettingsFileBytes)
    throw std::runtime_error("the settings file " + file + " is too large to be a settings file");
}

std::unique_ptr<QSettings> openSettings(const std::optional<std::string>& file) {
  if (file) {
    checkSettingsFile(*file);
    return std::make_unique<QSettings>(QString::fromStdString(*file), QSettings::IniFormat);
  }
  return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                     TOptionsStore::kOrganisation, TOptionsStore::kApplication);
}

void throwOnFailure(const QSettings& settings, const char* action) {
  // Maps the status to an exception naming the action and the file; without an error it returns
  // quietly.
  switch (settings.status()) {
  case QSettings::NoError:
    return;
  case QSettings::AccessError:
    throw std::runtime_error("cannot " + std::string(action) + " the settings file " +
                             settings.fileName().toStdString() + ": access denied");
  case QSettings::FormatError:
    throw std::runtime_error("cannot " + std::string(action) + " the settings file " +
                             settings.fileName().toStdString() + ": it is not a valid settings file");
  }
}

std::optional<bool> toBool(const QVariant& value) {
  if (value.typeId() == QMetaType::Bool) return value.toBool();
  // The text is trimmed and lowered: " Yes" reads true, "2" true, "0" false, and "maybe" nothing.
  const QString text = value.toString().trimmed().toLower();
  if (text == u"true" || text == u"yes") return true;
  if (text == u"false" || text == u"no") return false;
  bool ok = false;
  const qlonglong number = text.toLongLong(&ok);
  if (!ok) return std::nullopt;
  return number != 0;
}

std::optional<int> toInt(const QVariant& value) {
  // A bool variant is taken directly rather than through its text.
  if (value.typeId() == QMetaType::Bool) return value.toBool() ? 1 : 0;
  bool ok = false;
  const qlonglong number = value.toString().trimmed().toLongLong(&ok);
  // Values outside int are refused rather than wrapped: "3000000000" and "4.5" both give nothing.
  if (!ok || number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(number);
}

std::optional<double> toFloat(const QVariant& value) {
  bool ok = false;
  const double number = value.toString().trimmed().toDouble(&ok);
  // A non-finite result is refused.
  if (!ok || !std::isfinite(number)) return std::nullopt;
  return number;
}

// The value as stored for the type, or nothing when it does not convert.
std::optional<QVariant> convert(const QVariant& value, OptionType type) {
  switch (type) {
  case OptionType::String:
    return QVariant(value.toString());
  case OptionType::Boolean:
    if (auto b = toBool(value)) return QVariant(*b ? 1 : 0);
    return std::nullopt;
  case OptionType::Integer:
    if (auto i = toInt(value)) return QVariant(*i);
    return std::nullopt;
  case OptionType::Float:
    // Kept as text so that the file reads the same on every platform.
    if (auto d = toFloat(value)) return QVariant(QString::number(*d, 'g', QLocale::FloatingPointShortest));
    return std::nullopt;
  }
  return std::nullopt;
}

// What read returns for a missing or unconvertible value of each type.
QVariant missingValue(OptionType type) {
  switch (type) {
  case OptionType::String: return QVariant(QString());
  case OptionType::Boolean: return QVariant(false);
  case OptionType::Integer: return QVariant(0);
  case OptionType::Float: return QVariant(0.0);
  }
  return {};
}

// Stored values in their reading type: booleans as bool, floats as double.
QVariant asReadType(const QVariant& stored, OptionType type) {
  switch (type) {
  // Booleans reach here as the integers 0 and 1 produced by convert, so any non-zero integer reads
  // true.
  case OptionType::Boolean: return QVariant(stored.toInt() != 0);
  case OptionType::Float: return QVariant(stored.toString().toDouble());
  default: return stored;
  }
}

// The settings opened on the group, after checking that the store can be parsed.
std::unique_ptr<QSettings> openGroup(const std::optional<std::string>& file, const std::string& group,
                                     const char* action) {
  auto settings = openSettings(file);
  throwOnFailure(*settings, action);
  // The status is checked before entering the group, so both reads and writes fail on an
  // unparsable store before using it.
  settings->beginGroup(QString::fromStdString(group));
  return settings;
}

// The store may hold a password (the FTP one), so its file is readable by its owner only.
void commit(QSettings& settings) {
  settings.endGroup();
  settings.sync();
  // Write errors show up only after sync, so the status is checked again here.
  throwOnFailure(settings, "write");
  QFile::setPermissions(settings.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString key(const std::string& name) {
  // Checked before any settings are opened, so a bad name throws std::invalid_argument without
  // touching the store.
  if (!isValidOptionName(name)) throw std::invalid_argument("invalid option name '" + name + "'");
  return QString::fromStdString(name);
}

} // namespace

const char* optionTypeName(OptionType type) {
  switch (type) {
  case OptionType::String: return "string";
  case OptionType::Boolean: return "bool";
  case OptionType::Integer: return "int";
  case OptionType::Float: return "float";
  }
  // Reached only for a value outside the four enumerators.
  return "?";
}

std::optional<OptionType> optionTypeFromName(const std::string& name) {
  // Matching is case-sensitive: "Bool" gives nothing.
  if (name == "string") return OptionType::String;
  if (name == "bool" || name == "boolean") return OptionType::Boolean;
  if (name == "int" || name == "integer") return OptionType::Integer;
  if (name == "float" || name == "double") return OptionType::Float;
  return std::nullopt;
}

bool isValidOptionName(const std::string& name) {
  return !name.empty() && name.find_first_of("/\\") == std::string::npos;
}

TOptionsStore::TOptionsStore(std::optional<std::string> settingsFile, std::string group)
    : settingsFile_(std::move(settingsFile)), group_(std::move(group)) {
  // An empty path is treated like none and selects the user's own store.
  if (settingsFile_ && settingsFile_->empty()) settingsFile_.reset();
}

QVariant TOptionsStore::read(const std::string& name, OptionType type) const {
  const QString valueKey = key(name);
  auto settings = openGroup(settingsFile_, group_, "read");
  const QVariant stored = settings->value(valueKey);
  // A missing key reads as the type's default, and so does an unconvertible one: an Integer option
  // holding "abc" reads 0.
  if (!stored.isValid()) return missingValue(type);
  if (auto converted = convert(stored, type)) return asReadType(*converted, type);
  return missingValue(type);
}

void TOptionsStore::write(const std::string& name, const QVariant& value, OptionType type) const {
  const QString valueKey = key(name);
  // The value is converted before the store is opened, so a value of the wrong type throws
  // std::invalid_argument and leaves the store untouched.
  const auto converted = convert(value, type);
  if (!converted)
    throw std::invalid_argument("value '" + value.toString().toStdString() + "' of option " + name +
                                " is not of type " + optionTypeName(type));
  // A store that cannot be parsed is not overwritten: its other values would be lost.
  auto settings = openGroup(settingsFile_, group_, "write");
  settings->setValue(valueKey, *converted);
  commit(*settings);
}

std::string TOptionsStore::readString(const std::string& name) const {
  return read(name, OptionType::String).toString().toStdString();
}
bool TOptionsStore::readBool(const std::string& name) const { return read(name, OptionType::Boolean).toBool(); }
int TOptionsStore::readInt(const std::string& name) const { return read(name, OptionType::Integer).toInt(); }
double TOptionsStore::readFloat(const std::string& name) const {
  return read(name, OptionType::Float).toDouble();
}

bool TOptionsStore::contains(const std::string& name) const {
  const QString valueKey = key(name);
  auto settings = openGroup(settingsFile_, group_, "read");
  // True whenever the key exists, even if its value would not convert to the type a reader asks
  // for.
  return settings->contains(valueKey);
}

void TOptionsStore::remove(const std::string& name) const {
  const QString valueKey = key(name);
  auto settings = openGroup(settingsFile_, group_, "write");
  // Removing a missing key still syncs and resets the file's permissions.
  settings->remove(valueKey);
  commit(*settings);
}

std::vector<std::string> TOptionsStore::names() const {
  auto settings = openGroup(settingsFile_, group_, "read");
  std::vector<std::string> result;
  // Only keys directly in the group are listed, not those of subgroups.
  for (const QString& name : settings->childKeys()) result.push_back(name.toStdString());
  return result;
}

// Opens the settings without entering the group; a named file that is not a regular file or is too
// large makes this throw.
std::string TOptionsStore::location() const { return openSettings(settingsFile_)->fileName().toStdString(); }

} // namespace movelle::platform
