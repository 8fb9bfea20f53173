// movelle render: draws the slides of presentations with the file reader's own drawing and saves
// one PNG per slide, so that users and tests can see what the reader draws. A slide that cannot
// be drawn is listed and the others are still written; damage in a master is named as the
// master's.
#include "cli/command.h"
#include "cli/decode_limit_options.h"
#include "cli/open_presentation.h"
#include "cli/output_folder.h"
#include "cli/presentation_folder_name.h"
#include "cli/terminal_text.h"

#include "platform/safe_output_file.h"
#include "platform/shape_bitmap.h"
#include "automation/slide_drawing_source.h"
#include "pptfile/master.h"
#include "pptfile/presentation.h"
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
  pptfile::TDecodeLimits limits;
};

// Reads the drawings of the masters the slides draw on before any slide is drawn, so that
// damage in a master is reported once as the master's, not as the first slide's that shows
// it. The slides then draw with what could be read of it.
std::vector<std::string> loadMasters(const std::vector<pptfile::TSlide*>& slides, size_t chainLimit) {
  std::vector<std::string> problems;
  std::set<const pptfile::TSlide*> seen;
  for (const pptfile::TSlide* slide : slides) {
    size_t depth = 0;
    for (pptfile::TSlide* master = slide->Master(); master && depth < chainLimit; master = master->Master(), ++depth) {
      if (!seen.insert(master).second) continue;
      try {
        master->EnsureLoaded();
      } catch (const std::exception& error) {
        problems.push_back("master " + std::to_string(master->Index + 1) + ": " + error.what() +
                           " (its slides are drawn with what could be read of it)");
      }
    }
  }
  return problems;
}

// Draws one slide into folder/SlideN.png; returns why it could not, or nothing.
std::optional<std::string> renderOne(pptfile::TSlide& slide, size_t number, const std::filesystem::path& folder,
                                     const RenderJob& job, const platform::SlideDrawingSource& pictures,
                                     const std::string& path, Context& context) {
  try {
    // Its own drawing first: damage there is the slide's even when the draw would carry on.
    slide.EnsureLoaded();
    const platform::RenderedBitmap bitmap = platform::renderSlide(slide, job.scale, &pictures);
    const std::string name = "Slide" + std::to_string(number) + ".png";
    platform::writeFileInFolder(folder, name, pngBytes(bitmap.image));
    context.out << printable(path) << ": slide " << number << " -> " << printable((folder / name).string()) << " ("
                << bitmap.image.width() << " x " << bitmap.image.height() << ")\n";
    return std::nullopt;
  } catch (const std::exception& error) {
    return std::string(error.what());
  }
}

std::string numberList(const std::vector<size_t>& numbers) {
  std::string text;
  for (size_t number : numbers) text += (text.empty() ? "" : ", ") + std::to_string(number);
  return text;
}

// Renders one presentation into `folder`: every slide that can be drawn is written; each one
// that cannot and each damaged master is reported. False when anything was not drawn.
bool renderFile(const std::string& path, const std::filesystem::path& folder, const RenderJob& job,
                Context& context) {
  const auto report = [&](const std::string& what) {
    context.err << "movelle render: " << printable(path) << ": " << printable(what) << "\n";
  };
  std::unique_ptr<pptfile::TPresentation> presentation;
  try {
    presentation = openPresentation(path, context.err, job.limits);
  } catch (const std::exception& error) {
    context.err << "movelle render: " << printable(error.what()) << "\n";
    return false;
  }
  const auto& slides = presentation->Model().Slides();
  if (job.slideNumber && *job.slideNumber > slides.size()) {
    report("there is no slide " + std::to_string(*job.slideNumber) + " (the file has " +
           std::to_string(slides.size()) + ")");
    return false;
  }
  std::vector<pptfile::TSlide*> chosen;
  for (size_t index = 0; index < slides.size(); ++index)
    if (!job.slideNumber || index + 1 == *job.slideNumber) chosen.push_back(slides[index].get());

  try {
    makeOutputFolder(folder);
  } catch (const std::exception& error) {
    context.err << "movelle render: " << printable(error.what()) << "\n";
    return false;
  }
  const std::vector<std::string> masterProblems =
      loadMasters(chosen, presentation->Model().MasterChainLimit());
  for (const auto& problem : masterProblems) report(problem);

  const platform::SlideDrawingSource pictures;
  std::vector<size_t> failed;
  for (pptfile::TSlide* slide : chosen) {
    const size_t number = slide->Index + 1;
    if (const auto problem = renderOne(*slide, number, folder, job, pictures, path, context)) {
      report("slide " + std::to_string(number) + ": " + *problem);
      failed.push_back(number);
    }
  }
  for (const auto& problem : pictures.Problems())
    context.err << "warning: " << printable(path) << ": " << printable(problem) << "\n";
  for (const auto& line : presentation->DecodeBudget().Refusals())
    context.err << "warning: " << printable(path) << ": " << printable(line) << "\n";
  if (!failed.empty())
    report(std::to_string(failed.size()) + " of " + std::to_string(chosen.size()) +
           " slides could not be drawn: " + numberList(failed));
  return failed.empty() && masterProblems.empty();
}

int run(Context& context) {
  RenderJob job;
  if (const auto slide = context.args.value("--slide")) job.slideNumber = parseSlideNumber(*slide);
  if (const auto scale = context.args.value("--scale")) job.scale = parseScale(*scale);
  if (const auto limits = takeDecodeLimitOptions(context.args)) job.limits = *limits;
  const auto output = context.args.value("--output", "-o");
  const auto files = context.args.positionals();
  if (files.empty() || !output) throw UsageError("give one or more presentation files and -o DIR");
  // One file draws into DIR; several each into a subfolder, and one that fails does not stop
  // the others.
  std::set<std::string> taken;
  bool allDrawn = true;
  for (const std::string& path : files) {
    const std::filesystem::path folder =
        files.size() == 1 ? std::filesystem::path(*output)
                          : std::filesystem::path(*output) / presentationFolderName(path, taken);
    allDrawn = renderFile(path, folder, job, context) && allDrawn;
  }
  return allDrawn ? kExitOk : kExitFailure;
}

} // namespace

MOVELLE_REGISTER_COMMAND(Command{
    "render", std::string("render FILE.ppt [FILE2.ppt ...] [--slide N] [--scale S] ") + kDecodeLimitUsage + " -o DIR",
    "Draws every slide (or slide N) as DIR/SlideN.png at S pixels per point (default 1); with several files each "
    "goes to a subfolder of DIR named after the file. A slide or file that fails is listed and does not stop the "
    "others. Pictures past what one file may take in memory once decoded (1024 MB, 256 megapixels unless given) "
    "are left out with a warning.",
    run, /*needsGui=*/true});

} // namespace movelle::cli
