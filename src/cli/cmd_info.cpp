// movelle info: what a user asks first of a presentation file: slide size and count, slide ids
// and titles, masters, notes pages, fonts and document properties, optionally the slide texts
// and the slide shapes.
#include "cli/command.h"
#include "cli/input_file.h"
#include "cli/info_runs.h"
#include "cli/info_shapes.h"
#include "cli/terminal_text.h"

#include "pptfile/presentation.h"
#include "pptfile/read_error.h"
#include "pptfile/shapes.h"
#include "pptfile/slide.h"
#include "pptfile/slide_model.h"
#include "pptfile/slide_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <cstdio>
#include <ostream>
#include <stdexcept>

namespace movelle::cli {
namespace {

using pptfile::TPresentation;
using pptfile::TSlideListEntry;
using pptfile::TSlides;
using pptfile::TSlideText;

// One entry per slide of the slide list, in list order. The title starts as the list entry's title
// and is replaced only when the slide's texts were read. The texts stay empty when reading them
// failed. The shapes pointer comes from the presentation's model, so it is used only while the
// FileSummary that owns that presentation is alive.
struct SlideSummary {
  uint32_t id = 0;
  std::u16string title;
  std::vector<TSlideText> texts;
  const pptfile::TShapes* shapes = nullptr; // with --shapes, when the slide has a drawing
};

struct InfoOptions {
  bool withText = false;
  bool withShapes = false;
  bool withRuns = false;
};

// Keeps the presentation together with the slide summaries because each SlideSummary::shapes
// points into its model. The warnings hold the presentation's own warnings first, then one for
// each slide whose text or shapes failed to read.
struct FileSummary {
  std::unique_ptr<TPresentation> presentation;
  std::vector<SlideSummary> slides;
  std::vector<std::string> warnings;
};

// A title on one line: its paragraph and line breaks become spaces.
std::string oneLine(std::u16string text) {
  // Turns "\r", "\n" and "\v" into spaces before printable, so "Intro\rPart 2" prints as "Intro
  // Part 2" on one output line.
  for (char16_t& c : text)
    if (c == u'\r' || c == u'\n' || c == u'\v') c = u' ';
  return printable(text);
}
QString qtext(const std::u16string& text) { return QString::fromStdU16String(text); }

// Uses %g, which gives at most six significant digits and drops trailing zeros: 720.0 prints "720"
// and 540.5 prints "540.5".
std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

FileSummary summarize(const std::string& path, const InfoOptions& options) {
  FileSummary summary;
  // The input check runs before Create, so an unusable path fails with its own message as a
  // runtime_error; runInfo catches it and goes on to the next file.
  if (const auto problem = inputFileProblem(path)) throw std::runtime_error(*problem);
  summary.presentation = TPresentation::Create(path, {.ReadTimings = false, .KeepOpen = true});
  summary.warnings = summary.presentation->Warnings();
  for (const TSlideListEntry& entry : summary.presentation->Slides().Items()) {
    // Starts from the list entry's id and title, which are kept when the text reading below
    // throws.
    SlideSummary slide{entry.SlideId, entry.Title, {}, nullptr};
    try {
      // The texts are read before the title because SlideTitle takes them. If ReadSlideTexts
      // throws, neither assignment happens and the warning gives the slide's 1-based number.
      slide.texts = pptfile::ReadSlideTexts(entry);
      slide.title = pptfile::SlideTitle(entry, slide.texts);
    } catch (const pptfile::ReadError& error) {
      summary.warnings.push_back("the text of slide " + std::to_string(entry.Index + 1) + " could not be read: " +
                                 error.what());
    }
    // --runs also needs the shapes, because printTextRuns works on them.
    if (options.withShapes || options.withRuns) {
      // at() throws std::out_of_range when entry.Index is beyond the model's slides. That is not a
      // ReadError, so it reaches runInfo and the whole file is reported as failed.
      pptfile::TSlide& model = *summary.presentation->Model().Slides().at(entry.Index);
      try {
        slide.shapes = model.Shapes();
      } catch (const pptfile::ReadError& error) {
        // The shapes read before the damage are still listed.
        slide.shapes = model.Shapes();
        summary.warnings.push_back("the shapes of slide " + std::to_string(entry.Index + 1) +
                                   " could not all be read: " + error.what());
      }
    }
    // Pushed even after a failed read, so the printed slide numbers match the slide list.
    summary.slides.push_back(std::move(slide));
  }
  return summary;
}

// Paragraphs are separated by carriage returns inside a text.
std::vector<std::u16string> paragraphs(const std::u16string& text) {
  // Splits on "\r" only. Because the loop runs while start <= size, "A\rB\r" gives "A", "B" and a
  // final empty string, and an empty text gives one empty paragraph.
  std::vector<std::u16string> result;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = text.find(u'\r', start);
    result.push_back(text.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start));
    if (end == std::u16string::npos) break;
    start = end + 1;
  }
  return result;
}

std::string idList(const TSlides& slides) {
  std::string ids;
  // Joins the ids with ", ", e.g. 256, 257. It yields an empty string for no entries, which is why
  // printText calls it only when the count is above zero.
  for (const auto& entry : slides.Items()) ids += (ids.empty() ? "" : ", ") + std::to_string(entry.SlideId);
  return ids;
}

void printText(std::ostream& out, const std::string& path, const FileSummary& summary, const InfoOptions& options) {
  const TPresentation& p = *summary.presentation;
  out << printable(path) << "\n";
  out << "  Slide size: " << number(p.PageSetup().SlideWidth) << " × " << number(p.PageSetup().SlideHeight)
      << " points\n";
  out << "  Slides: " << summary.slides.size() << "\n";
  // Slides are numbered from 1 in list order. Their text, shape and run lines are indented eight
  // spaces under the slide line, and slides without shapes skip the shape and run lists.
  for (size_t i = 0; i < summary.slides.size(); ++i) {
    const SlideSummary& slide = summary.slides[i];
    out << "    " << i + 1 << ". id " << slide.id << ": " << oneLine(slide.title) << "\n";
    if (options.withText)
      for (const auto& text : slide.texts)
        for (const auto& paragraph : paragraphs(text.Text)) out << "        " << oneLine(paragraph) << "\n";
    if (options.withShapes && slide.shapes) printShapes(out, p, *slide.shapes, "        ");
    if (options.withRuns && slide.shapes) printTextRuns(out, *slide.shapes, "        ");
  }
  out << "  Masters: " << p.Masters().Count();
  if (p.Masters().Count() > 0) out << " (ids " << idList(p.Masters()) << ")";
  out << "\n  Notes pages: " << p.NotesPages().Count() << "\n";
  std::string fonts;
  for (const auto& font : p.Fonts().Items()) fonts += (fonts.empty() ? "" : ", ") + printable(font.FaceName);
  out << "  Fonts: " << fonts << "\n";
  // Only non-empty properties are printed here, while the JSON form always carries all five.
  const std::pair<const char*, const std::u16string*> properties[] = {
      {"Title", &p.Title()}, {"Subject", &p.Subject()}, {"Author", &p.Author()},
      {"Manager", &p.Manager()}, {"Company", &p.Company()}};
  for (const auto& [label, value] : properties)
    if (!value->empty()) out << "  " << label << ": " << oneLine(*value) << "\n";
}

QJsonObject toJson(const std::string& path, const FileSummary& summary, const InfoOptions& options) {
  const TPresentation& p = *summary.presentation;
  QJsonArray slides;
  for (const auto& slide : summary.slides) {
    // The ids are cast to double, which holds every uint32_t value exactly.
    QJsonObject item{{"id", static_cast<double>(slide.id)}, {"title", qtext(slide.title)}};
    if (options.withText) {
      QJsonArray texts;
      for (const auto& text : slide.texts) texts.append(qtext(text.Text));
      item["text"] = texts;
    }
    // With --shapes every slide gets a "shapes" key, an empty array when it has no shapes. --runs
    // adds nothing to the JSON.
    if (options.withShapes) item["shapes"] = slide.shapes ? shapesToJson(p, *slide.shapes) : QJsonArray();
    slides.append(item);
  }
  // Masters and notes pages are given by the list entries' ids and titles, not by titles taken
  // from their text.
  const auto list = [](const TSlides& pages) {
    QJsonArray items;
    for (const auto& entry : pages.Items())
      items.append(QJsonObject{{"id", static_cast<double>(entry.SlideId)}, {"title", qtext(entry.Title)}});
    return items;
  };
  QJsonArray fonts;
  for (const auto& font : p.Fonts().Items()) fonts.append(qtext(font.FaceName));
  QJsonArray warnings;
  for (const auto& warning : summary.warnings) warnings.append(QString::fromStdString(warning));
  return QJsonObject{
      {"file", QString::fromStdString(path)},
      {"slideWidth", p.PageSetup().SlideWidth},
      {"slideHeight", p.PageSetup().SlideHeight},
      {"slides", slides},
      {"masters", list(p.Masters())},
      {"notesPages", list(p.NotesPages())},
      {"fonts", fonts},
      {"properties", QJsonObject{{"title", qtext(p.Title())},
                                 {"subject", qtext(p.Subject())},
                                 {"author", qtext(p.Author())},
                                 {"manager", qtext(p.Manager())},
                                 {"company", qtext(p.Company())}}},
      {"warnings", warnings},
  };
}

// Each file is handled on its own. Text output is written as each file finishes. JSON results are
// gathered and printed once at the end as a single array, so a run prints one JSON document even
// when some files fail.
int runInfo(Context& context) {
  const bool json = context.args.flag("--json");
  InfoOptions options;
  options.withText = context.args.flag("--text");
  options.withShapes = context.args.flag("--shapes");
  options.withRuns = context.args.flag("--runs");
  const auto files = context.args.positionals();
  if (files.empty()) throw UsageError("no presentation file given");

  bool anyFailed = false;
  QJsonArray results;
  for (const auto& path : files) {
    // Declared outside the try so that the summary assigned inside it can be used after the catch.
    FileSummary summary;
    try {
      summary = summarize(path, options);
    } catch (const std::exception& error) {
      // One unreadable file does not stop the others.
      context.err << "movelle info: " << printable(path) << ": " << printable(error.what()) << "\n";
      anyFailed = true;
      continue;
    }
    // Warnings go to the error stream in both output forms; JSON also carries them.
    for (const auto& warning : summary.warnings)
      context.err << "movelle info: " << printable(path) << ": warning: " << printable(warning) << "\n";
    if (json)
      results.append(toJson(path, summary, options));
    else
      printText(context.out, path, summary, options);
  }
  // Always an indented array, also for one file; when every file failed it prints an empty array.
  if (json) context.out << QJsonDocument(results).toJson(QJsonDocument::Indented).toStdString();
  // The exit status is a failure when any file failed, even if others were printed.
  return anyFailed ? kExitFailure : kExitOk;
}

} // namespace

MOVELLE_REGISTER_COMMAND(Command{
    "info",
    "info FILE.ppt... [--json] [--text] [--shapes] [--runs]",
    "Shows a presentation's slide size, slides with ids and titles, masters, notes, fonts and "
    "document properties (--text adds each slide's text, --shapes each slide's shapes, --runs each text's paragraphs and runs, --json "
    "prints JSON).",
    runInfo,
});

} // namespace movelle::cli
