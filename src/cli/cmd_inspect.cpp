// movelle inspect: the presentation as the conversion engine sees it through the automation
// interface: each slide's layout and master, and each shape with its type numbers, name, place,
// rotation, placeholder type, actions and text. Values the file cannot answer are shown as
// "unavailable" with the reason.
#include "cli/command.h"
#include "cli/input_file.h"
#include "cli/terminal_text.h"

#include "automation/automation_application.h"
#include "automation/automation_enums.h"
#include "automation/automation_error.h"

#include <cstdio>
#include <functional>
#include <ostream>

namespace movelle::cli {
namespace {

namespace am = platform::automation;

// Text on one line with its breaks shown.
std::string quoted(std::u16string text) {
  // Paragraph ("\r") and line ("\v") breaks both become "\n" before printable, so every kind of
  // break is shown the same way.
  for (char16_t& c : text)
    if (c == u'\r' || c == u'\v') c = u'\n';
  return "\"" + printable(text) + "\"";
}

// %g with at most six significant digits, e.g. 123.25 prints "123.25".
std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// A value, or "unavailable (reason)" when the file cannot answer.
std::string answer(const std::function<std::string()>& read) {
  // Runs the read inside the try, so an AutomationError becomes "unavailable (reason)" in the
  // output line. Any other exception still leaves the command.
  try {
    return read();
  } catch (const am::AutomationError& error) {
    return "unavailable (" + printable(error.what()) + ")";
  }
}

std::string action(const am::ActionSettingInfo& setting) {
  // The action number is printed as is. Then only the non-empty hyperlink, run and sound fields
  // follow, each quoted, e.g. action 7 address "a.ppt".
  std::string text = "action " + std::to_string(setting.Action);
  if (!setting.Hyperlink.Address.empty()) text += " address " + quoted(setting.Hyperlink.Address);
  if (!setting.Hyperlink.SubAddress.empty()) text += " subaddress " + quoted(setting.Hyperlink.SubAddress);
  if (!setting.Hyperlink.TextToDisplay.empty()) text += " text " + quoted(setting.Hyperlink.TextToDisplay);
  if (!setting.Run.empty()) text += " run " + quoted(setting.Run);
  if (!setting.SoundName.empty()) text += " sound " + quoted(setting.SoundName);
  return text;
}

// The text, then each run that carries an action.
void printText(std::ostream& out, am::TextFrame& frame, const std::string& indent) {
  out << indent << "text: " << answer([&] {
    return frame.HasText() ? quoted(frame.TextRange()->Text()) : std::string("(empty)");
  }) << "\n";
  if (!frame.HasText()) return;
  const auto range = frame.TextRange();
  // Runs are numbered from 1, like the other automation collections. Count is asked again on each
  // pass, and only runs whose click or mouse-over action is not zero get a line.
  for (int n = 1; n <= range->Count(am::TextUnit::Run); ++n) {
    const auto run = range->Item(am::TextUnit::Run, n);
    const am::ActionSettingsInfo settings = run->ActionSettings();
    if (settings.Click.Action != 0) out << indent << "  run " << quoted(run->Text()) << " click: " << action(settings.Click) << "\n";
    if (settings.Over.Action != 0) out << indent << "  run " << quoted(run->Text()) << " over: " << action(settings.Over) << "\n";
  }
}

void printShapes(std::ostream& out, am::Shapes& shapes, const std::string& indent) {
  // Shapes are numbered from 1 within their collection. Group members are listed by the recursive
  // call below with three more spaces of indent, and their numbering starts again at 1.
  for (int n = 1; n <= shapes.Count(); ++n) {
    am::Shape& shape = shapes.Item(n);
    out << indent << n << ". " << quoted(shape.Name()) << " id " << shape.Id() << " type " << shape.Type()
        << " autoshape " << shape.AutoShapeType() << " at " << number(shape.Left()) << "," << number(shape.Top())
        << " size " << number(shape.Width()) << "x" << number(shape.Height()) << " rotation "
        << number(shape.Rotation());
    if (shape.HorizontalFlip()) out << " flipped-h";
    if (shape.VerticalFlip()) out << " flipped-v";
    if (shape.IsPlaceholder()) out << " placeholder " << shape.PlaceholderType();
    out << "\n";
    const std::string more = indent + "   ";
    const am::ActionSettingsInfo settings = shape.ActionSettings();
    if (settings.Click.Action != 0) out << more << "click: " << action(settings.Click) << "\n";
    if (settings.Over.Action != 0) out << more << "over: " << action(settings.Over) << "\n";
    if (shape.HasTextFrame()) printText(out, shape.TextFrame(), more);
    // Recurses into the group's own shapes, so nested groups are shown at any depth.
    if (shape.Type() == am::shape_type::kGroup) printShapes(out, shape.GroupItems(), more);
  }
}

// Each visible part ends with "; ". The substr cuts the last separator, so a visible footer "F"
// and slide number give footer "F"; slide number. With no visible part it gives "none".
std::string headersFooters(const am::HeadersFootersInfo& settings) {
  std::string text;
  if (settings.DateAndTime.Visible)
    text += "date " + (settings.DateAndTime.UseFormat ? "format " + std::to_string(settings.DateAndTime.Format) + " "
                                                        : std::string("fixed ")) +
            quoted(settings.DateAndTime.Text) + "; ";
  if (settings.FooterVisible) text += "footer " + quoted(settings.FooterText) + "; ";
  if (settings.SlideNumberVisible) text += "slide number; ";
  return text.empty() ? "none" : text.substr(0, text.size() - 2);
}

// --slide 0 is the same as giving no --slide, since only == 0 means every slide. The range check
// waits until the file is open because it needs the slide count.
int runInspect(Context& context) {
  const std::optional<std::string> slideOption = context.args.value("--slide");
  const std::vector<std::string> files = context.args.positionals();
  if (files.size() != 1) throw UsageError("give one presentation file");
  int only = 0;
  if (slideOption) {
    try {
      only = std::stoi(*slideOption);
    } catch (const std::exception&) {
      throw UsageError("--slide takes a slide number");
    }
  }

  requireInputFile(files.front());
  auto application = am::CreateFileApplication();
  am::Presentation& presentation = application->Presentations().Open(files.front());
  const am::PageSetupInfo page = presentation.PageSetup();
  if (only != 0 && (only < 1 || only > presentation.SlideCount()))
    throw std::runtime_error(files.front() + ": there is no slide " + std::to_string(only) + " (the file has " +
                             std::to_string(presentation.SlideCount()) + ")");
  context.out << printable(files.front()) << ": " << presentation.SlideCount() << " slides of " << number(page.SlideWidth)
              << "x" << number(page.SlideHeight) << " points, " << presentation.DesignCount() << " design(s)"
              << (presentation.HasTitleMaster() ? " with a title master" : "") << "\n";
  // Walks every slide and skips the others, so n is always the slide's 1-based position in the
  // presentation.
  for (int n = 1; n <= presentation.SlideCount(); ++n) {
    if (only != 0 && n != only) continue;
    am::Slide& slide = presentation.Slide(n);
    // Only the layout and design index go through answer. An AutomationError from the id,
    // background or master-shapes queries ends the command.
    context.out << "Slide " << n << " id " << slide.SlideID() << " layout "
                << answer([&] { return std::to_string(slide.Layout()); }) << " design "
                << answer([&] { return std::to_string(slide.DesignIndex()); })
                << (slide.FollowMasterBackground() ? " follows master background" : "")
                << (slide.DisplayMasterShapes() ? " shows master shapes" : "") << "\n";
    context.out << "  headers and footers: " << answer([&] { return headersFooters(slide.HeadersFooters()); }) << "\n";
    printShapes(context.out, slide.Shapes(), "  ");
  }
  return kExitOk;
}

} // namespace

MOVELLE_REGISTER_COMMAND(Command{
    "inspect",
    "inspect FILE.ppt [--slide N]",
    "Shows each slide's layout and shapes as the converter reads them: types, names, places, rotation, "
    "placeholder types, actions and text.",
    runInspect,
});

} // namespace movelle::cli
