// Human-readable summaries of tags and action lists, for inspection tools and test messages.
#pragma once

#include "swf/format/actions.h"
#include "swf/format/tags.h"

#include <string>
#include <vector>

namespace movelle::swf {

// The key fields of one tag, as "key=value" pairs separated by spaces ("id=1 depth=2").
std::string DescribeTag(const TSWFTag& tag);
// One line per action, by the standard names: `Push "_global"`, `GetVariable`, `Jump label 1`.
std::vector<std::string> DisassembleActions(const TSWFActionList& actions);
// The action lists a tag carries, each with a caption ("frame", "condition OverDownToOverUp").
std::vector<std::pair<std::string, const TSWFActionList*>> ActionListsOf(const TSWFTag& tag);

} // namespace movelle::swf
