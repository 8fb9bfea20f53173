// movelle swf-info: the header of a SWF file and one line per tag (code, standard name, body
// length, key fields), with the tags of sprites indented below them; --actions disassembles
// frame, init, button and clip actions.
#include "cli/command.h"
#include "cli/input_file.h"
#include "cli/terminal_text.h"

#include "swf/format/swf_error.h"
#include "swf/format/swf_reader.h"
#include "swf/format/tag_describe.h"
#include "swf/format/value_helpers.h"

#include <cstdio>
#include <ostream>

namespace movelle::cli {
namespace {

using swf::TSWFTagInfo;

// Prints every action list that ActionListsOf finds in the tag under its caption, with one line
// per disassembled instruction, indented two spaces more than the tag line.
void printActions(std::ostream& out, const swf::TSWFTag& tag, const std::string& indent) {
  for (const auto& [caption, list] : swf::ActionListsOf(tag)) {
    out << indent << "  " << caption << " actions:\n";
    for (const auto& line : swf::DisassembleActions(*list)) out << indent << "    " << printable(line) << '\n';
  }
}

// Sprite subtags are printed by recursion, and the indent grows by two spaces per level of
// nesting. A tag without a parsed object shows only its code, name and length.
void printTags(std::ostream& out, const std::vector<TSWFTagInfo>& tags, const std::string& indent, bool actions) {
  for (const TSWFTagInfo& info : tags) {
    out << indent << info.TagCode << ' ' << swf::TagName(info.TagCode) << " len=" << info.Length;
    if (info.TagObject) {
      std::string fields = swf::DescribeTag(*info.TagObject);
      if (!fields.empty()) out << ' ' << printable(fields);
    }
    out << '\n';
    if (actions && info.TagObject) printActions(out, *info.TagObject, indent);
    if (!info.SubTags.empty()) printTags(out, info.SubTags, indent + "  ", actions);
  }
}

int run(Context& context) {
  bool actions = context.args.flag("--actions");
  std::vector<std::string> files = context.args.positionals();
  if (files.size() != 1) throw UsageError("expected one SWF file");
  requireInputFile(files[0]);
  swf::TSWFStreamReader reader;
  try {
    reader.LoadFromFile(files[0]);
    // Actions are always parsed, so --actions only decides whether they are printed.
    reader.ReadBody({.ParseTags = true, .ParseActions = true, .Progress = {}, .OnParseTag = {}});
  } catch (const swf::SwfError& error) {
    std::string message = error.what();
    // Loading already names the file; framing errors found later do not.
    if (message.rfind(files[0], 0) != 0) message = files[0] + ": " + message;
    throw std::runtime_error(message);
  }
  const swf::TSWFHeader& h = reader.Header();
  char rate[32];
  // %g prints the rate without trailing zeros, so a rate of 24 prints as "24" and not "24.000000".
  std::snprintf(rate, sizeof rate, "%g", swf::WordToSingle(h.FrameRate));
  std::ostream& out = context.out;
  // The version goes through int so that it prints as a number even if its type is a single byte.
  out << "signature " << (h.Compressed ? "CWS" : "FWS") << " version " << int{h.Version} << " length " << h.FileLength
      << '\n';
  // SWF coordinates are in twips, 20 to a pixel, so an XMax of 11000 is shown as 550 px.
  out << "frame " << h.FrameRect.XMin << ',' << h.FrameRect.YMin << ',' << h.FrameRect.XMax << ',' << h.FrameRect.YMax
      << " twips (" << h.FrameRect.Width() / 20.0 << " x " << h.FrameRect.Height() / 20.0 << " px) rate " << rate
      << " frames " << h.FrameCount << '\n';
  out << "tags " << reader.Tags().size() << '\n';
  printTags(out, reader.Tags(), "", actions);
  return kExitOk;
}

} // namespace

MOVELLE_REGISTER_COMMAND(Command{
    .name = "swf-info",
    .usage = "swf-info FILE.swf [--actions]",
    .summary = "Prints the header and the tags of a SWF file; --actions disassembles its actions.",
    .run = run,
});

} // namespace movelle::cli
