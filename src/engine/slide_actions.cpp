/*
 * Turns a shape's click setting into a link target and writes the ActionScript that follows it. A
 * slide jump clears _global.bPause and calls gotoSlide. An external link must pass an address
 * filter before getURL. MakeLinkButton wraps a visual in a button carrying these release actions.
 * AddClickPause and AddStopAction add frame actions to a movie or a timeline.
 */
#include "engine/slide_actions.h"

#include "engine/engine_log.h"
#include "engine/text_placement.h"
#include "automation/automation_enums.h"
#include "swf/movie/flash_movie.h"
#include "text/utf.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace movelle::engine {
namespace {

namespace action_type = platform::automation::action_type;
using swf::TPushValueInfo;

constexpr const char* kLogSource = "SlideActions";
constexpr float kOverScale = 1.02f;

// The slide number between the first and the second comma of "slide id,slide number,title".
std::optional<int> slideNumberOfSubAddress(std::u16string_view subAddress) {
  const size_t first = subAddress.find(u',');
  if (first == std::u16string_view::npos) return std::nullopt;
  const size_t second = subAddress.find(u',', first + 1);
  if (second == std::u16string_view::npos) return std::nullopt;
  // Spaces are dropped and any non-ASCII character rejects the field, so " 12 " gives 12.
  std::string digits;
  for (char16_t c : subAddress.substr(first + 1, second - first - 1)) {
    if (c == u' ') continue;
    if (c > 0x7F) return std::nullopt;
    digits.push_back(static_cast<char>(c));
  }
  int number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // An empty field, a value out of int range or trailing characters such as "3a" give no number.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return number;
}

// Only the first seven characters are compared after LowerAscii, so a shorter address never
// matches.
bool isMailto(std::string_view address) { return LowerAscii(std::string(address.substr(0, 7))) == "mailto:"; }

} // namespace

// slideIndex counts from 1 while targets count from 0. On slide 3, next gives 3, previous gives 1
// and last gives slideCount-1. A non-empty sub-address takes precedence over the address even when
// its number is unreadable, leaving the target as constructed.
TLinkTarget LinkTargetOf(const platform::automation::ActionSettingInfo& click, int slideIndex, int slideCount) {
  TLinkTarget target;
  switch (click.Action) {
  case action_type::kNextSlide: target = {TLinkKind::Slide, slideIndex, {}}; break;
  case action_type::kPreviousSlide: target = {TLinkKind::Slide, slideIndex - 2, {}}; break;
  case action_type::kFirstSlide: target = {TLinkKind::Slide, 0, {}}; break;
  case action_type::kLastSlide: target = {TLinkKind::Slide, slideCount - 1, {}}; break;
  case action_type::kHyperlink:
    if (!click.Hyperlink.SubAddress.empty()) {
      if (const auto number = slideNumberOfSubAddress(click.Hyperlink.SubAddress))
        target = {TLinkKind::Slide, *number - 1, {}};
    } else if (!click.Hyperlink.Address.empty()) {
      target = {TLinkKind::External, 0, click.Hyperlink.Address};
    }
    break;
  default: break;
  }
  return target;
}

std::string SafeExternalAddress(std::u16string_view address) {
  // Browsers drop control characters inside a scheme ("java\tscript:"), so none is accepted.
  if (std::any_of(address.begin(), address.end(), [](char16_t c) { return c < 0x20 || c == 0x7F; })) return {};
  while (!address.empty() && address.front() == u' ') address.remove_prefix(1);
  while (!address.empty() && address.back() == u' ') address.remove_suffix(1);
  if (address.empty()) return {};
  std::string text = text::utf16ToUtf8(address);
  // A colon before any '/', '\\', '?' or '#' marks a scheme. Only http, https and mailto pass,
  // returned in their original case. "C:\x" reads as scheme "c" and is refused, while "docs/a:b"
  // is a file.
  const size_t colon = text.find(':');
  const size_t pathStart = text.find_first_of("/\\?#");
  if (colon != std::string::npos && (pathStart == std::string::npos || colon < pathStart)) {
    const std::string scheme = LowerAscii(text.substr(0, colon));
    return scheme == "http" || scheme == "https" || scheme == "mailto" ? text : std::string();
  }
  // A file beside the presentation: never an absolute or network path.
  std::replace(text.begin(), text.end(), '\\', '/');
  // The address cannot be empty here. A leading slash, which covers rooted paths and backslash
  // network paths, is refused; "sub\a.pdf" becomes "sub/a.pdf".
  if (text.front() == '/') return {};
  return text;
}

void AddJumpAction(swf::TFlashActionScript& actions, int slideIndex) {
  // The arguments go on the stack before the argument count 1 and the function name, as
  // CallFunction takes them. Pop discards the result.
  actions.Push({TPushValueInfo::String("_global")});
  actions.GetVariable();
  actions.Push({TPushValueInfo::String("bPause"), TPushValueInfo::Boolean(false)});
  actions.SetMember();
  actions.Push({TPushValueInfo::Integer(slideIndex), TPushValueInfo::Integer(1), TPushValueInfo::String("gotoSlide")});
  actions.CallFunction();
  actions.Pop();
}

bool AddExternalAction(swf::TFlashActionScript& actions, std::u16string_view address, const TEngineLog& log) {
  std::string safe = SafeExternalAddress(address);
  // A refused address is logged and writes no action.
  if (safe.empty()) {
    log.Error(kLogSource, "Link refused (not an http, https, mailto or relative file address): " +
                              text::utf16ToUtf8(address));
    return false;
  }
  const bool mail = isMailto(safe);
  // A mailto link gets an empty window target; every other link opens in _blank.
  actions.GetUrl(std::move(safe), mail ? "" : "_blank");
  return true;
}

bool AddLinkAction(swf::TFlashActionScript& actions, const TLinkTarget& target, const TEngineLog& log) {
  switch (target.Kind) {
  case TLinkKind::Slide: AddJumpAction(actions, target.SlideIndex); return true;
  case TLinkKind::External: return AddExternalAction(actions, target.Address, log);
  case TLinkKind::None: break;
  }
  // None writes nothing and returns false, as does a refused external address.
  return false;
}

swf::TFlashButton* MakeLinkButton(swf::TFlashMovie& movie, swf::TFlashVisualObject& visual, const TLinkTarget& target,
                                  const TEngineLog& log) {
  // The action is built before the button is added. A non-link target or a refused address returns
  // null and adds nothing to the movie.
  if (!target.IsLink()) return nullptr;
  swf::TFlashActionScript release;
  if (!AddLinkAction(release, target, log)) return nullptr;
  auto& button = movie.AddButton(false, true);
  // The visual shows unscaled for the up, down and hit states, and at kOverScale for over.
  button.AddRecord(&visual, swf::kButtonUp | swf::kButtonDown | swf::kButtonHitTest, 1);
  // The shape grows slightly while the pointer is over it.
  button.AddRecord(&visual, swf::kButtonOver, 1).Matrix.SetScale(kOverScale, kOverScale);
  for (auto& action : release.Actions()) button.OnReleaseActions().Add(std::move(action));
  return &button;
}

void AddClickPause(swf::TFlashMovie& movie) {
  // An empty movie shows a frame before the pause actions are added.
  if (movie.FrameCount() == 0) movie.ShowFrame();
  auto& actions = movie.FrameActions();
  actions.Push({TPushValueInfo::String("_root")});
  actions.GetVariable();
  // The single argument 0 is pushed before the count 1 and the name pauseSlide, and the result is
  // popped.
  actions.Push({TPushValueInfo::Integer(0), TPushValueInfo::String("pauseSlide")});
  actions.CallFunction();
  actions.Pop();
}

void AddStopAction(swf::TFlashTimeline& timeline) { timeline.FrameActions().Stop(); }

} // namespace movelle::engine
