/*
 * Holds the fixed table of program options, each with its type, first-run value and Default button
 * value, and writes the first-run values of options missing from the store. An OptionValue is
 * either not written, a fixed text, or one of three kinds worked out at run time from the
 * application's folders. resolveOptionValue turns an OptionValue into a QVariant.
 * writeFirstRunValues walks the table in order, skips names the store already holds and returns
 * the names it wrote.
 */
#include "package/option_table.h"

#include "platform/app_folders.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>

namespace movelle::package {

namespace {

using platform::OptionType;
using Kind = OptionValue::Kind;

constexpr OptionValue kNone{};
constexpr OptionValue fixed(const char* text) { return {Kind::Fixed, text}; }
constexpr OptionValue kBackgroundMusic{Kind::BackgroundMusic};
constexpr OptionValue kOutputFolder{Kind::OutputFolder};
constexpr OptionValue kPlayerTemplate{Kind::PlayerTemplateFromFiles};

// Name, type, first-run value, Default button value, secret.
constexpr std::array kOptions{
    OptionDefinition{"ConvertModel", OptionType::Integer, fixed("0"), fixed("0")},
    OptionDefinition{"OutputType", OptionType::Integer, fixed("0"), fixed("0")},
    OptionDefinition{"LmsVer", OptionType::Integer, kNone, fixed("1")},
    OptionDefinition{"SlideFps", OptionType::Integer, fixed("0"), fixed("0")},
    OptionDefinition{"PlaySpeed", OptionType::Integer, fixed("3"), fixed("3")},
    OptionDefinition{"Delay", OptionType::Boolean, fixed("true"), fixed("true")},
    OptionDefinition{"CtrlByUser", OptionType::Boolean, fixed("false"), fixed("false")},
    OptionDefinition{"LoopPlay", OptionType::Boolean, fixed("false"), fixed("true")},
    OptionDefinition{"ByMouse", OptionType::Boolean, fixed("false"), fixed("false")},
    OptionDefinition{"Survey", OptionType::Boolean, fixed("false"), fixed("false")},
    OptionDefinition{"RunMerger", OptionType::Boolean, fixed("false"), fixed("false")},
    OptionDefinition{"BGSound", OptionType::String, kBackgroundMusic, kBackgroundMusic},
    OptionDefinition{"OutputFolder", OptionType::String, kOutputFolder, kOutputFolder},
    OptionDefinition{"UseFTP", OptionType::Boolean, kNone, fixed("false")},
    OptionDefinition{"Host", OptionType::String, kNone, fixed("")},
    OptionDefinition{"Port", OptionType::Integer, kNone, fixed("21")},
    OptionDefinition{"UserID", OptionType::String, kNone, fixed("")},
    OptionDefinition{"UserPwd", OptionType::String, kNone, fixed(""), true},
    OptionDefinition{"FtpDir", OptionType::String, kNone, fixed("/")},
    OptionDefinition{"PlayerTemplate", OptionType::Integer, kPlayerTemplate, fixed("1")},
    OptionDefinition{"PlayerStyle", OptionType::Integer, fixed("1"), fixed("1")},
    OptionDefinition{"PlayerModel", OptionType::String, fixed("Full"), fixed("Full")},
    OptionDefinition{"PlayerName", OptionType::String, kNone, kNone},
    OptionDefinition{"AuthorName", OptionType::String, fixed(""), fixed("")},
    OptionDefinition{"AuthorMail", OptionType::String, fixed(""), fixed("")},
    OptionDefinition{"AuthorDes", OptionType::String, fixed(""), fixed("")},
    OptionDefinition{"LastViewFolder", OptionType::String, kNone, kNone},
    OptionDefinition{"EmbedFonts", OptionType::Boolean, fixed("false"), fixed("false")},
    OptionDefinition{"MaxDecodedMB", OptionType::Integer, fixed("1024"), fixed("1024")},
    OptionDefinition{"MaxDecodedMegapixels", OptionType::Integer, fixed("256"), fixed("256")},
};

// The extension is lower-cased byte by byte, so ".SWF" and ".Swf" also match; a file without an
// extension gives an empty string and fails.
bool hasSwfExtension(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".swf";
}

} // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const OptionDefinition> optionTable() { return kOptions; }

// A linear search by exact, case-sensitive name; an unknown name gives nullptr.
const OptionDefinition* findOption(const std::string& name) {
  for (const auto& option : kOptions)
    if (name == option.name) return &option;
  return nullptr;
}

int firstRunPlayerTemplate(const platform::TApp& app) {
  // A template shipped with the program and a copy in the user folder count once.
  std::set<std::string> templates;
  // A folder that cannot be read sets ec and yields no entries instead of throwing; an entry whose
  // type cannot be read is skipped.
  for (const auto& folder : app.findFolders("Player")) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
      if (entry.is_regular_file(ec) && hasSwfExtension(entry.path()))
        templates.insert(entry.path().filename().string());
  }
  // Integer division, held at zero: 7 distinct templates give 7 / 3 - 1 = 1, while 2 give 0 - 1,
  // raised to 0.
  return std::max(0, static_cast<int>(templates.size()) / 3 - 1);
}

std::optional<QVariant> resolveOptionValue(const OptionValue& value, platform::OptionType type,
                                           const platform::TApp& app) {
  // Every kind returns inside the switch; the final return only covers a value outside the
  // enumeration.
  switch (value.kind) {
  case Kind::NotWritten:
    return std::nullopt;
  case Kind::Fixed:
    return QVariant(QString::fromUtf8(value.text));
  case Kind::BackgroundMusic: {
    // A default.mp3 found through the app's search is used. Otherwise the path names default.mp3
    // in the first data folder, or in the user folder when there are no data folders, whether or
    // not the file exists there.
    const auto found = app.findFile("default.mp3");
    const auto& folders = app.folders();
    const auto file = found ? *found
                            : (folders.dataFolders.empty() ? folders.userFolder : folders.dataFolders.front()) /
                                  "default.mp3";
    return QVariant(QString::fromStdString(file.string()));
  }
  case Kind::OutputFolder:
    return QVariant(QString::fromStdString(app.folders().outputFolder.string()));
  case Kind::PlayerTemplateFromFiles:
    // This kind gives an integer QVariant, while the other kinds give strings.
    return QVariant(firstRunPlayerTemplate(app));
  }
  return std::nullopt;
}

std::vector<std::string> writeFirstRunValues(const platform::TOptionsStore& store, const platform::TApp& app) {
  std::vector<std::string> written;
  for (const auto& option : kOptions) {
    // Options already in the store are never overwritten, so a second call writes nothing that the
    // first one wrote.
    if (store.contains(option.name)) continue;
    // Values that resolve to nothing are neither written nor listed in the result.
    if (auto value = resolveOptionValue(option.firstRun, option.type, app)) {
      store.write(option.name, *value, option.type);
      written.emplace_back(option.name);
    }
  }
  return written;
}

} // namespace movelle::package
