// Feeds arbitrary bytes to the SWF reader the way swf-info does: load, walk and parse every
// tag with its actions, describe and disassemble them, and encode the body again.
#include "swf/format/swf_error.h"
#include "swf/format/swf_reader.h"
#include "swf/format/tag_describe.h"

#include <cstddef>
#include <cstdint>

namespace {

void describeAll(const std::vector<movelle::swf::TSWFTagInfo>& tags) {
  for (const auto& info : tags) {
    if (info.TagObject) {
      (void)movelle::swf::DescribeTag(*info.TagObject);
      for (const auto& [caption, list] : movelle::swf::ActionListsOf(*info.TagObject))
        (void)movelle::swf::DisassembleActions(*list);
    }
    describeAll(info.SubTags);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  movelle::swf::TSWFStreamReader reader;
  try {
    reader.LoadFromBytes(std::span<const uint8_t>(data, size));
    reader.ReadBody();
  } catch (const movelle::swf::SwfError&) {
    return 0;
  }
  describeAll(reader.Tags());
  try {
    (void)reader.MakeStream();
  } catch (const movelle::swf::SwfError&) {
    // A parsed tag whose values cannot be written again (a style index beyond its styles).
  }
  return 0;
}
