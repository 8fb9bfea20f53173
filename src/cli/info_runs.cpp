/*
 * Writes a plain-text listing of every text frame in a shape tree. For each frame it prints one
 * line for the shape, then each paragraph's indent level, alignment and bullet, with each
 * character run on its own line under its paragraph, then the hyperlink ranges and fields.
 * printTextRuns walks the shapes in order and recurses into group children. All text taken from
 * the file passes through printable, so control characters show as escapes and not as terminal
 * commands.
 */
#include "cli/info_runs.h"
#include "cli/terminal_text.h"

#include "pptfile/group_shape.h"
#include "pptfile/hyperlink.h"
#include "pptfile/shape.h"
#include "pptfile/shapes.h"
#include "pptfile/text_frame.h"

#include <cstdio>

namespace movelle::cli {
namespace {

using pptfile::TParagraph;
using pptfile::TPortion;
using pptfile::TTextFrame;

// Text on one line, its breaks shown as ¶.
std::string utf8(std::u16string text) {
  // CR, LF and VT become ¶ before escaping, so paragraph and line breaks read as one mark and not
  // as \r or \x0B. The text is taken by value, so the caller's string is left alone.
  for (char16_t& c : text)
    if (c == u'\r' || c == u'\n' || c == u'\v') c = u'¶';
  return printable(text);
}

// Only codes 1 to 4 have names; 0 and anything above 4 print as "other".
const char* alignmentName(uint8_t alignment) {
  switch (alignment) {
  case 1: return "left";
  case 2: return "centre";
  case 3: return "right";
  case 4: return "justify";
  default: return "other";
  }
}

std::string colour(uint32_t rgb) {
  char text[16];
  // The low byte is red, so 0x123456 prints as "#563412". The masks keep the output at seven
  // characters whatever the top byte holds.
  std::snprintf(text, sizeof text, "#%02X%02X%02X", rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
  return text;
}

// A bullet that is neither numbered nor a picture is shown as its character, then its font if it
// has one, its size in percent and its colour. The character goes through utf8, so a break
// character shows as ¶.
std::string bullet(const TParagraph& p) {
  if (!p.HasBullet) return "no bullet";
  switch (p.BulletKind) {
  case pptfile::TBulletKind::Numbered:
    return "numbered, scheme " + std::to_string(p.NumberScheme) + " from " + std::to_string(p.BulletStartNumber);
  case pptfile::TBulletKind::Picture: return "picture bullet " + std::to_string(p.BulletPictureIndex);
  default:
    return "bullet \"" + utf8(std::u16string(1, static_cast<char16_t>(p.BulletChar))) + "\"" +
           (p.BulletFont.empty() ? "" : " " + utf8(p.BulletFont)) + " " + std::to_string(p.BulletSize) + "% " +
           colour(p.BulletColor);
  }
}

// Prints one line per run, such as: run 0+5 "Hello": Arial 18pt bold #000000. Only the styles that
// are set are printed.
void printRun(std::ostream& out, const TPortion& run, const std::string& indent) {
  out << indent << "run " << run.Start << "+" << run.CharCount << " \"" << utf8(run.Text) << "\": "
      << (run.LatinFont.empty() ? "(no font)" : utf8(run.LatinFont)) << " " << run.FontSize << "pt";
  if (run.Bold) out << " bold";
  if (run.Italic) out << " italic";
  if (run.Underline) out << " underline";
  out << " " << colour(run.Color) << "\n";
}

// The switch has no default, so any kind outside the six named ones falls out of it to "field".
const char* fieldName(pptfile::TTextFieldKind kind) {
  switch (kind) {
  case pptfile::TTextFieldKind::SlideNumber: return "slide number";
  case pptfile::TTextFieldKind::DateTime: return "date/time";
  case pptfile::TTextFieldKind::GenericDate: return "date";
  case pptfile::TTextFieldKind::Header: return "header";
  case pptfile::TTextFieldKind::Footer: return "footer";
  case pptfile::TTextFieldKind::RtfDateTime: return "formatted date/time";
  }
  return "field";
}

void printFrame(std::ostream& out, const pptfile::TShape& shape, const TTextFrame& frame, const std::string& indent) {
  // kNone prints as -1. The cast to int64_t makes every text type print as a number, even when its
  // type is one byte wide.
  out << indent << "shape " << shape.Id << ": text type " << static_cast<int64_t>(frame.TextType == pptfile::text_type::kNone ? -1 : frame.TextType)
      << ", " << frame.Paragraphs.size() << " paragraph(s)\n";
  // A read problem does not stop the listing: the paragraphs that were read still follow it.
  if (!frame.ReadProblem.empty()) out << indent << "  problem: " << printable(frame.ReadProblem) << "\n";
  for (size_t i = 0; i < frame.Paragraphs.size(); ++i) {
    const TParagraph& p = frame.Paragraphs[i];
    out << indent << "  paragraph " << i + 1 << ": level " << p.IndentLevel << ", " << alignmentName(p.Alignment)
        << ", " << bullet(p) << "\n";
    // Runs are indented four spaces past the frame and two past their paragraph.
    for (const TPortion& run : p.Portions) printRun(out, run, indent + "    ");
  }
  for (const auto& link : frame.Links)
    out << indent << "  link " << link.Begin << "-" << link.End << ": "
        << (link.Link ? utf8(link.Link->Name) : "hyperlink " + std::to_string(link.HyperLinkId) + " (not found)")
        << "\n";
  for (const auto& field : frame.Fields)
    out << indent << "  field " << fieldName(field.Kind) << " at " << field.Position << "\n";
}

} // namespace

// The frame test and the group test are separate, so a group that has its own frame prints it
// before its children. Children keep the same indent, so nesting does not show here.
void printTextRuns(std::ostream& out, const pptfile::TShapes& shapes, const std::string& indent) {
  for (const auto& shape : shapes.Items()) {
    if (shape->TextFrame) printFrame(out, *shape, *shape->TextFrame, indent);
    if (const auto* group = dynamic_cast<const pptfile::TGroupShape*>(shape.get()))
      printTextRuns(out, group->Children(), indent);
  }
}

} // namespace movelle::cli
