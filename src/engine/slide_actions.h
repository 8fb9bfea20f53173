// What a slide movie asks of the player: link buttons on shapes (jump to a slide, open an
// address), the jump and external actions shared with text links, the pause before a
// click-triggered animation and the stop action of the last frame. The player provides
// `gotoSlide(index)` (index from 0), `pauseSlide()` and reads `_global.bPause`.
#pragma once

#include "automation/automation_action.h"

#include <string>

namespace movelle::swf {
class TFlashActionScript;
class TFlashButton;
class TFlashMovie;
class TFlashTimeline;
class TFlashVisualObject;
} // namespace movelle::swf

namespace movelle::engine {

class TEngineLog;

// Where a click leads: nowhere, to a slide of this presentation, or to an address outside it.
enum class TLinkKind { None, Slide, External };

struct TLinkTarget {
  TLinkKind Kind = TLinkKind::None;
  int SlideIndex = 0;    // from 0, for Slide; not range-checked (the player gets what the file says)
  std::u16string Address; // for External, as the presentation stores it

  bool IsLink() const { return Kind != TLinkKind::None; }
  bool operator==(const TLinkTarget&) const = default;
};

// The target of a mouse-click action: next, previous, first and last slide, and hyperlinks (a
// sub-address "id,number,title" names a slide, else the address is external); any other action
// gives no link. `slideIndex` counts from 1.
TLinkTarget LinkTargetOf(const platform::automation::ActionSettingInfo& click, int slideIndex, int slideCount);

// The address as getURL receives it, or empty when it must not be opened: only http, https and
// mailto addresses and relative file names (backslashes turned into slashes) are passed on;
// javascript:, file:, other schemes, absolute paths and control characters are refused.
std::string SafeExternalAddress(std::u16string_view address);

// `_global.bPause = false; gotoSlide(index)`.
void AddJumpAction(swf::TFlashActionScript& actions, int slideIndex);
// Opens the address: mailto addresses without a target window, others in "_blank". A refused
// address writes nothing and is logged; returns whether an action was written.
bool AddExternalAction(swf::TFlashActionScript& actions, std::u16string_view address, const TEngineLog& log);
// The jump or external action of a target; returns whether an action was written.
bool AddLinkAction(swf::TFlashActionScript& actions, const TLinkTarget& target, const TEngineLog& log);

// A clickable shape: an advanced button showing `visual` at depth 1 in the up, down and hit
// states and at scale 1.02 in the over state, whose release runs the link action. Null (and
// nothing added to the movie) when the target is no link or its address is refused.
swf::TFlashButton* MakeLinkButton(swf::TFlashMovie& movie, swf::TFlashVisualObject& visual, const TLinkTarget& target,
                                  const TEngineLog& log);

// The pause before a click-triggered animation: makes sure the movie has a frame, then adds
// `pauseSlide()` (called with `_root` read first) to the current frame's actions.
void AddClickPause(swf::TFlashMovie& movie);

// The stop action of the last frame of a slide or master movie (or sprite).
void AddStopAction(swf::TFlashTimeline& timeline);

} // namespace movelle::engine
