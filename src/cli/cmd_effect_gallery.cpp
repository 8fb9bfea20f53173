// movelle effect-gallery: writes one small movie per entrance or exit effect and direction, in
// which the effect plays on a test picture, and a page that plays them all side by side, so
// that a developer can look at every effect in the bundled player.
#include "cli/command.h"

#include "effects/effect_catalog.h"
#include "effects/effect_gallery.h"
#include "package/ruffle_files.h"
#include "platform/app_folders.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace movelle::cli {
namespace {

namespace fs = std::filesystem;

// Accepts only text that stod consumes completely and that lies within low to high inclusive. Both
// "12x" and "abc" fail; for example, "--fps 0" throws "--fps must be a number from 1 to 120".
double parseNumber(const std::string& text, const std::string& option, double low, double high) {
  try {
    size_t used = 0;
    const double value = std::stod(text, &used);
    if (used == text.size() && value >= low && value <= high) return value;
  } catch (const std::exception&) {
  }
  throw UsageError(option + " must be a number from " + std::to_string(int(low)) + " to " + std::to_string(int(high)));
}

struct GalleryItem {
  std::string file, caption;
  int type, code;
};

std::vector<GalleryItem> chooseItems(bool exit, const std::optional<std::string>& type,
                                     const std::optional<std::string>& direction) {
  std::vector<GalleryItem> items;
  // Exit and entrance effects come from separate catalogs, so --exit decides which list --type and
  // --direction are matched against.
  const auto& catalog = exit ? effects::ExitCatalog() : effects::EntranceCatalog();
  const std::string kind = exit ? "exit" : "entrance";
  for (const auto& effect : catalog) {
    // --type matches either the effect's name or its type number written in decimal.
    if (type && *type != effect.Name && *type != std::to_string(effect.Type)) continue;
    for (int code : effect.Codes) {
      if (direction && *direction != std::to_string(code)) continue;
      std::string name = kind + "-" + std::to_string(effect.Type) + "-" + effect.Name;
      // Code 0 adds no suffix to the name. For example, an entrance effect of type 10 named N
      // gives "entrance-10-N.swf" for code 0 and "entrance-10-N-2.swf" for code 2.
      if (code != 0) name += "-" + std::to_string(code);
      items.push_back({name + ".swf", name, effect.Type, code});
    }
  }
  // Filters that match nothing are a usage error rather than an empty gallery.
  if (items.empty()) throw UsageError("no " + kind + " effect matches --type and --direction");
  return items;
}

std::string galleryPage(const std::vector<GalleryItem>& items) {
  // The player is loaded from ruffle/ruffle.js relative to the page, which is why run copies the
  // Ruffle files into the ruffle folder beside it. The config autoplays every movie with no splash
  // screen.
  std::string page =
      "<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>Effect gallery</title>\n"
      "<style>body{font-family:sans-serif;background:#ddd}div.effect{display:inline-block;margin:6px;"
      "background:#fff;padding:4px}div.effect p{margin:2px;font-size:13px}</style>\n"
      "<script>window.RufflePlayer=window.RufflePlayer||{};window.RufflePlayer.config={autoplay:'on',"
      "splashScreen:false,unmuteOverlay:'hidden',letterbox:'on'};</script>\n"
      "<script src=\"ruffle/ruffle.js\"></script></head><body>\n";
  for (const auto& item : items)
    page += "<div class=\"effect\"><embed src=\"" + item.file +
            "\" type=\"application/x-shockwave-flash\" width=\"360\" height=\"270\"><p>" + item.caption +
            "</p></div>\n";
  return page + "</body></html>\n";
}

int run(Context& context) {
  const auto output = context.args.value("--output", "-o");
  const auto type = context.args.value("--type");
  const bool exit = context.args.flag("--exit");
  const auto direction = context.args.value("--direction");
  const auto fps = context.args.value("--fps");
  const auto seconds = context.args.value("--seconds");
  const auto stopAt = context.args.value("--stop-at");
  // -o is required and positional arguments are refused; this is checked before anything is
  // written.
  if (!context.args.positionals().empty()) throw UsageError("unexpected argument");
  if (!output) throw UsageError("give the output folder with -o DIR");
  effects::GalleryMovieOptions options;
  // Frames per second are truncated to a whole number, so "29.97" gives 29; seconds stay
  // fractional.
  if (fps) options.FramesPerSecond = int(parseNumber(*fps, "--fps", 1, 120));
  if (seconds) options.Seconds = parseNumber(*seconds, "--seconds", 0, 60);
  if (stopAt) options.StopAtStep = int(parseNumber(*stopAt, "--stop-at", 0, 7200));
  // The effects are chosen before the folder is created, so a filter that matches nothing leaves
  // the disk untouched.
  const std::vector<GalleryItem> items = chooseItems(exit, type, direction);

  const fs::path folder(*output);
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) throw std::runtime_error("cannot create " + folder.string() + ": " + ec.message());
  for (const auto& item : items)
    effects::MakeGalleryMovie(item.type, exit, item.code, options)->SaveToFile(folder / item.file);
  const fs::path pagePath = folder / "index.html";
  std::ofstream page(pagePath, std::ios::binary);
  page << galleryPage(items);
  // Only flushing the stream reveals a failed write, so the check goes here instead of relying on
  // the destructor.
  if (!page.flush()) throw std::runtime_error("cannot write " + pagePath.string());
  // A missing Ruffle is only a warning: the movies and the page are still written, and the command
  // still returns kExitOk.
  if (const auto ruffle = package::findRuffleFolder(platform::TApp()))
    package::copyRuffleFiles(*ruffle, folder / "ruffle");
  else
    context.err << "Ruffle was not found: copy its files into " << (folder / "ruffle").string() << '\n';
  context.out << items.size() << " movies and " << pagePath.string()
              << " written; serve the folder (movelle serve) and open the page\n";
  return kExitOk;
}

} // namespace

MOVELLE_REGISTER_COMMAND(Command{
    .name = "effect-gallery",
    .usage = "effect-gallery -o DIR [--type T] [--exit] [--direction D] [--fps F] [--seconds S] [--stop-at K]",
    .summary = "Writes a movie per entrance (or exit) effect and direction, playing it on a test picture, and a "
               "page that plays them all; T is an effect type number or name; --stop-at K stops each movie on "
               "the effect's frame K.",
    .run = run,
});

} // namespace movelle::cli
