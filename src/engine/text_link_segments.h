// A run is one format, but a hyperlink may cover only part of it: the run is cut where the
// link target of its characters changes, so that only the linked characters become a link.
#pragma once

#include "automation/automation_text.h"

#include <memory>
#include <vector>

namespace movelle::engine {

// The parts of `run` (which must outlive them), each a range of its characters with one link
// target; none when all its characters share one target (the run stands as it is).
std::vector<std::unique_ptr<platform::automation::TextRange>> SplitAtLinkChanges(
    const platform::automation::TextRange& run, int slideIndex, int slideCount);

} // namespace movelle::engine
