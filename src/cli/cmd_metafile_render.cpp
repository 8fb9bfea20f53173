// movelle metafile-render: plays an EMF or WMF picture with our own record player onto a white
// raster image and saves it as PNG, and/or through the Flash canvas into a one-frame SWF movie,
// so that users and tests can see what the player and the canvas make of it.
#include "cli/command.h"
#include "cli/input_file.h"
#include "cli/terminal_text.h"

#include "platform/raster_canvas.h"
#include "platform/system_font_reader.h"
#include "swf/flash_canvas/flash_canvas.h"
#include "swf/media/input_file.h"
#include "swf/metafile/metafile_error.h"
#include "swf/metafile/metafile_player.h"

#include <QImage>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace movelle::cli {
namespace {

// Bounds both the width and the height of the output, and the range --width accepts.
constexpr int kMaxPixels = 8192;                            // per side of the output image
// Passed to InputFile as the largest size it reads.
constexpr std::uintmax_t kMaxFileBytes = 512ull * 1024 * 1024; // larger files are refused

// The file is checked first, then read whole. An InputFileError is thrown again as a runtime_error
// prefixed with the path.
std::vector<std::uint8_t> readPicture(const std::string& path) {
  requireInputFile(path);
  try {
    swf::InputFile file(path, kMaxFileBytes);
    std::vector<std::uint8_t> bytes;
    file.readRestInto(bytes);
    return bytes;
  } catch (const swf::InputFileError& error) {
    throw std::runtime_error(path + ": " + error.what());
  }
}

// The number must use up the whole text: "800" passes, while "800px", "0" and "9000" fail. When
// stoi throws (no number, or out of int range), used is set to 0 so the same usage error follows.
int parseWidth(const std::string& text) {
  std::size_t used = 0;
  int width = 0;
  try {
    width = std::stoi(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != text.size() || width < 1 || width > kMaxPixels)
    throw UsageError("--width must be a whole number from 1 to " + std::to_string(kMaxPixels));
  return width;
}

// Glyph outlines from the installed fonts, one reader per face and style.
class SystemGlyphs : public swf::GlyphProvider {
public:
  // Keeps one reader per face, bold and italic. A face that failed once is marked in failed_ and
  // not tried again. operator[] leaves an empty entry for it, so the call returns a null pointer
  // for that face and style.
  swf::GlyphSource* glyphsFor(const std::string& faceName, bool bold, bool italic) override {
    auto& reader = readers_[{faceName, bold, italic}];
    if (!reader && !failed_.contains({faceName, bold, italic})) {
      try {
        reader = std::make_unique<platform::SystemFontReader>(platform::FontRequest{faceName, bold, italic});
      } catch (const platform::FontError&) {
        failed_[{faceName, bold, italic}] = true;
      }
    }
    return reader.get();
  }

private:
  using Key = std::tuple<std::string, bool, bool>;
  std::map<Key, std::unique_ptr<platform::SystemFontReader>> readers_;
  std::map<Key, bool> failed_;
};

// A one-frame movie of the picture drawn through the Flash canvas at width x height pixels.
void writeSwf(const std::string& path, const std::vector<std::uint8_t>& bytes, int width, int height,
              const std::string& output, std::ostream& err) {
  // Movie settings: Flash version 7, compressed, with a white background.
  swf::TFlashMovie movie(0, 0, width, height, 12, true);
  movie.SetVersion(7);
  movie.SetCompressed(true);
  movie.SetBackgroundColor({255, 255, 255});
  // Declared before the canvas so it is destroyed after it, keeping the glyph sources handed to
  // the canvas alive while it draws.
  SystemGlyphs glyphs;
  swf::TFlashCanvas canvas(movie, &glyphs);
  try {
    const auto report = canvas.StretchDraw({0, 0, double(width), double(height)}, bytes);
    for (const auto& warning : report.warnings) err << "warning: " << printable(path) << ": " << printable(warning) << "\n";
  } catch (const swf::MetafileError& e) {
    throw std::runtime_error(path + ": " + e.what());
  }
  // The canvas is finished and placed before ShowFrame ends the single frame, and the movie is
  // saved only after that.
  canvas.FinishAndPlace(1, true);
  movie.ShowFrame();
  try {
    movie.SaveToFile(output);
  } catch (const std::exception& e) {
    throw std::runtime_error(e.what());
  }
}

int run(Context& context) {
  const auto output = context.args.value("--output", "-o");
  const auto swfOutput = context.args.value("--swf");
  const auto widthText = context.args.value("--width");
  const auto positionals = context.args.positionals();
  // At least one of the two outputs is required.
  if (positionals.size() != 1 || (!output && !swfOutput))
    throw UsageError("give one picture file and -o OUT.png and/or --swf OUT.swf");
  const std::optional<int> askedWidth = widthText ? std::optional<int>(parseWidth(*widthText)) : std::nullopt;
  const std::string& path = positionals.front();
  const std::vector<std::uint8_t> bytes = readPicture(path);

  swf::MetafileInfo info;
  try {
    info = swf::readMetafileInfo(bytes.data(), bytes.size());
  } catch (const swf::MetafileError& e) {
    throw std::runtime_error(path + ": " + e.what());
  }
  // The natural size at 96 pixels per inch unless a width is asked for; the height keeps the
  // picture's proportions.
  const double aspect = info.heightMm / info.widthMm;
  const double naturalWidth = info.widthMm * 96 / 25.4;
  // A width given with --width is already in range. The natural width is rounded and clamped to 1
  // to 8192.
  const int width = askedWidth ? *askedWidth : int(std::clamp(std::round(naturalWidth), 1.0, double(kMaxPixels)));
  const int height = int(std::clamp(std::round(width * aspect), 1.0, double(kMaxPixels)));

  const char* kind = info.kind == swf::MetafileKind::Emf ? "EMF" : "WMF";
  if (output) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    swf::MetafileReport report;
    {
      platform::RasterCanvas canvas(image);
      try {
        report = swf::playMetafile(bytes.data(), bytes.size(), canvas, {0, 0, double(width), double(height)});
      } catch (const swf::MetafileError& e) {
        throw std::runtime_error(path + ": " + e.what());
      }
    }
    for (const auto& warning : report.warnings)
      context.err << "warning: " << printable(path) << ": " << printable(warning) << "\n";
    // QImage::save returns false when the file cannot be written; that is turned into an error
    // naming the output path.
    if (!image.save(QString::fromStdString(*output), "PNG"))
      throw std::runtime_error(*output + ": cannot write the PNG file");
    context.out << printable(path) << ": " << kind << ", " << report.records << " records, " << report.skippedRecords
                << " skipped, drawn at " << width << " x " << height << " pixels into " << *output << "\n";
  }
  // Drawn a second time from the same bytes at the same width and height, so the PNG and the SWF
  // match in size.
  if (swfOutput) {
    writeSwf(path, bytes, width, height, *swfOutput, context.err);
    context.out << printable(path) << ": " << kind << " drawn through the Flash canvas at " << width << " x " << height
                << " pixels into " << *swfOutput << "\n";
  }
  return kExitOk;
}

} // namespace

MOVELLE_REGISTER_COMMAND(Command{"metafile-render", "metafile-render FILE.emf|FILE.wmf [-o OUT.png] [--swf OUT.swf] [--width W]",
                                 "Draws an EMF or WMF picture with the built-in player and saves it as PNG, or as a "
                                 "one-frame SWF movie made through the Flash canvas.", run,
                                 /*needsGui=*/true});

} // namespace movelle::cli
