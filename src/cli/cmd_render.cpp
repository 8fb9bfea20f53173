// movelle render: draws the slides of presentations with the file reader's own drawing and saves
// one PNG per slide, so that users and tests can see what the reader draws.
#include "cli/command.h"
#include "cli/open_presentation.h"

#include "platform/safe_output_file.h"
#include "platform/shape_bitmap.h"
#include "platform/slide_drawing_source.h"
#include "pptfile/presentation.h"
#include "pptfile/safe_file_name.h"
#include "pptfile/slide.h"
#include "pptfile/slide_model.h"

#include <QBuffer>
#include <QByteArray>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace movelle::cli {
namespace {

constexpr double kMaxScale = 16;

double parseScale(const std::string& text) {
  size_t used = 0;
  double scale = 0;
  try {
    scale = std::stod(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != text.size() || !std::isfinite(scale) || scale <= 0 || scale > kMaxScale)
    throw UsageError("--scale must be a number above 0 and at most 16");
  return scale;
}

size_t parseSlideNumber(const std::string& text) {
  size_t used = 0;
  long number = 0;
  try {
    number = std::stol(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != text.size() || number < 1) throw UsageError("--slide must be a slide number from 1");
  return static_cast<size_t>(number);
}

std::vector<uint8_t> pngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) throw std::runtime_error("the PNG file cannot be encoded");
  return {bytes.begin(), bytes.end()};
}

struct RenderJob {
  std::optional<size_t> slideNumber;
  double scale = 1;
};

// Renders one presentation into `folder`; throws naming the file when it cannot be read.
void renderFile(const std::string& path, const std::filesystem::path& folder, const RenderJob& job, Context& context) {
  const auto presentation = openPresentation(path, context.err);
  const auto& slides = presentation->Model().Slides();
  if (job.slideNumber && *job.slideNumber > slides.size())
    throw std::runtime_error(path + ": there is no slide " + std::to_string(*job.slideNumber) + " (the file has " +
                             std::to_string(slides.size()) + ")");
  std::filesystem::create_directories(folder);
  const platform::SlideDrawingSource pictures;
  for (size_t index = 0; index < slides.size(); ++index) {
    const size_t number = index + 1;
    if (job.slideNumber && number != *job.slideNumber) continue;
    platform::RenderedBitmap bitmap;
    try {
      bitmap = platform::renderSlide(*slides[index], job.scale, &pictures);
    } catch (const std::exception& error) {
      throw std::runtime_error(path + ": slide " + std::to_string(number) + ": " + error.what());
    }
    const std::string name = "Slide" + std::to_string(number) + ".png";
    platform::writeFileInFolder(folder, name, pngBytes(bitmap.image));
    context.out << path << ": slide " << number << " -> " << (folder / name).string() << " (" << bitmap.image.width()
                << " x " << bitmap.image.height() << ")\n";
  }
  for (const auto& problem : pictures.Problems()) context.err << "warning: " << path << ": " << problem << "\n";
  for (const auto& line : presentation->DecodeBudget().Refusals()) context.err << "warning: " << path << ": " << line << "\n";
}

int run(Context& context) {
  RenderJob job;
  if (const auto slide = context.args.value("--slide")) job.slideNumber = parseSlideNumber(*slide);
  if (const auto scale = context.args.value("--scale")) job.scale = parseScale(*scale);
  const auto output = context.args.value("--output", "-o");
  const auto files = context.args.positionals();
  if (files.empty() || !output) throw UsageError("give one or more presentation files and -o DIR");
  if (files.size() == 1) {
    renderFile(files.front(), *output, job, context);
    return kExitOk;
  }
  // Several files: each into a subfolder named after it; one that fails does not stop the others.
  std::set<std::string> taken;
  int result = kExitOk;
  for (const std::string& path : files) {
    const std::filesystem::path file(path);
    const std::string subfolder =
        pptfile::UniqueFileName(pptfile::SafeFileName(file.stem().u16string(), u"", "Presentation", ""), taken);
    try {
      renderFile(path, std::filesystem::path(*output) / subfolder, job, context);
    } catch (const std::exception& error) {
      context.err << "movelle render: " << error.what() << "\n";
      result = kExitFailure;
    }
  }
  return result;
}

} // namespace

MOVELLE_REGISTER_COMMAND(Command{
    "render", "render FILE.ppt [FILE2.ppt ...] [--slide N] [--scale S] -o DIR",
    "Draws every slide (or slide N) as DIR/SlideN.png at S pixels per point (default 1); with several files each "
    "goes to a subfolder of DIR named after the file, and a file that fails does not stop the others.",
    run, /*needsGui=*/true});

} // namespace movelle::cli
