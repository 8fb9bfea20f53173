// movelle extract: writes the pictures and sounds stored in a presentation as files. Pictures
// are named by their place in the picture store (Picture<N>, the number picture properties use;
// bullet pictures Bullet<N>); sounds by their stored name made safe, else Sound<id>. Names are
// distinct within each folder of the run, also when pictures and sounds share one, so nothing
// written overwrites another item. Without a folder option it only lists what it would write.
#include "cli/command.h"
#include "cli/decode_limit_options.h"
#include "cli/open_presentation.h"
#include "cli/output_folder.h"
#include "cli/terminal_text.h"

#include "platform/safe_output_file.h"
#include "pptfile/blip.h"
#include "pptfile/presentation.h"
#include "pptfile/safe_file_name.h"
#include "text/utf.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <stdexcept>
#include <string>

namespace movelle::cli {
namespace {

namespace fs = std::filesystem;
using pptfile::TPictureAtom;
using pptfile::TPictureCollection;

struct OutputFolder {
  std::optional<fs::path> path;           // absent: list only
  std::set<std::string>* taken = nullptr; // names given in this run in that folder, by every kind
};

// Names given so far in each folder of the run, one set per real folder: two options naming
// the same folder (also through a link or another spelling) share it.
using TakenNames = std::map<fs::path, std::set<std::string>>;

void prepare(OutputFolder& folder, TakenNames& takenNames) {
  if (folder.path) makeOutputFolder(*folder.path);
  folder.taken = &takenNames[folder.path ? fs::canonical(*folder.path) : fs::path()];
}

void emit(OutputFolder& folder, const std::string& name, std::span<const uint8_t> bytes, const std::string& what,
          std::ostream& out) {
  const std::string unique = pptfile::UniqueFileName(name, *folder.taken);
  if (!folder.path) {
    out << what << ": " << printable(unique) << " (" << bytes.size() << " bytes)\n";
    return;
  }
  platform::writeFileInFolder(*folder.path, unique, bytes);
  out << what << ": wrote " << printable((*folder.path / unique).string()) << " (" << bytes.size() << " bytes)\n";
}

// Pictures whose format cannot be shown are named but not written.
std::string unusableReason(const TPictureAtom& picture) {
  if (picture.Data().empty()) return picture.Problem().empty() ? "the picture has no data" : picture.Problem();
  if (picture.PictureType() == pptfile::kPicturePict) return "PICT pictures are not supported";
  if (picture.PictureType() == pptfile::kPictureNone) {
    char instance[16];
    std::snprintf(instance, sizeof instance, "0x%03X", picture.Instance());
    return std::string("the picture's format (blip instance ") + instance + ") is not supported";
  }
  return {};
}

void extractPictures(const TPictureCollection& pictures, const char* stem, OutputFolder& folder, std::ostream& out) {
  for (size_t i = 0; i < pictures.Count(); ++i) {
    const TPictureAtom& picture = pictures.Items()[i];
    const std::string what = std::string(stem) + " " + std::to_string(i + 1);
    if (const std::string reason = unusableReason(picture); !reason.empty()) {
      out << what << ": not written: " << printable(reason) << "\n";
      continue;
    }
    const std::string name = pptfile::SafeFileName(text::utf8ToUtf16(stem + std::to_string(i + 1)),
                                                   picture.Extension(), "Picture", "bin");
    emit(folder, name, picture.Data(), what, out);
  }
}

// The extension a sound's bytes show, for sounds stored without one.
const char* soundExtensionOf(const std::vector<uint8_t>& data) {
  const auto startsWith = [&](const char* magic) {
    return data.size() >= std::strlen(magic) && std::memcmp(data.data(), magic, std::strlen(magic)) == 0;
  };
  if (startsWith("RIFF")) return "wav";
  if (startsWith("MThd")) return "mid";
  if (startsWith("ID3") || (data.size() >= 2 && data[0] == 0xFF && (data[1] & 0xE0) == 0xE0)) return "mp3";
  return "bin";
}

void extractSounds(const pptfile::TSoundCollection& sounds, OutputFolder& folder, std::ostream& out) {
  for (const auto& sound : sounds.Items()) {
    const std::string what = "Sound " + std::to_string(sound.SoundId);
    if (sound.Data.empty()) {
      out << what << ": not written: the sound has no data\n";
      continue;
    }
    const std::string name = pptfile::SafeFileName(sound.SoundName, sound.Extension,
                                                   "Sound" + std::to_string(sound.SoundId), soundExtensionOf(sound.Data));
    emit(folder, name, sound.Data, what, out);
  }
}

int run(Context& context) {
  OutputFolder pictures, sounds;
  if (auto dir = context.args.value("--pictures")) pictures.path = *dir;
  if (auto dir = context.args.value("--sounds")) sounds.path = *dir;
  const auto limits = takeDecodeLimitOptions(context.args);
  const auto files = context.args.positionals();
  if (files.size() != 1) throw UsageError("give one presentation file");
  const std::string& path = files.front();
  const auto presentation = openPresentation(path, context.err, limits.value_or(pptfile::TDecodeLimits{}));
  const bool listOnly = !pictures.path && !sounds.path;
  TakenNames takenNames;
  if (listOnly || pictures.path) {
    prepare(pictures, takenNames);
    extractPictures(presentation->PictureStore(), "Picture", pictures, context.out);
    extractPictures(presentation->BulletPictures(), "Bullet", pictures, context.out);
  }
  if (listOnly || sounds.path) {
    prepare(sounds, takenNames);
    extractSounds(presentation->Sounds(), sounds, context.out);
  }
  return kExitOk;
}

} // namespace

MOVELLE_REGISTER_COMMAND(Command{"extract", std::string("extract FILE.ppt [--pictures DIR] [--sounds DIR] ") + kDecodeLimitUsage,
                                 "Writes the pictures and sounds stored in a presentation as files (lists them "
                                 "when no folder is given).",
                                 run});

} // namespace movelle::cli
