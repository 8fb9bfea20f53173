/*
 * Collects each ExHyperlink container of the presentation's external-object list into a
 * THyperlinkAddress: the id comes from the hyperlink atom, and the three texts come from CString
 * children told apart by their record instance. ReadHyperlinkAddresses walks the list and calls
 * readAddress for each container. fillMissingTargets runs only after all entries exist, since it
 * has to see every link before it fills any. The list size is capped by limits::kMaxListItems.
 */
#include "pptfile/hyperlink_addresses.h"

#include "pptfile/hyperlink_property.h"
#include "pptfile/presentation.h"
#include "pptfile/read_error.h"
#include "pptfile/reader_limits.h"
#include "pptfile/rec_hd_enumerator.h"
#include "pptfile/record_types.h"
#include "pptfile/sv_stream.h"

#include <algorithm>

namespace movelle::pptfile {

namespace {

// Instances not listed here, 2 among them, are read and then dropped.
enum AddressInstance : uint16_t { kFriendlyName = 0, kTarget = 1, kLocation = 3 };

THyperlinkAddress readAddress(const TGenericBiff& exHyperlink) {
  THyperlinkAddress link;
  TSvStream& s = *exHyperlink.Stream;
  for (auto children = exHyperlink.GetEnumerator(); !children.Eof(); children.Next()) {
    const TGenericBiff child = children.Current();
    // The atom is used only when it holds the 4-byte id; a later atom overwrites an earlier one's
    // id.
    if (child.RecType == rt::kExHyperlinkAtom && child.Length >= 4) {
      child.SeekToData();
      link.HyperlinkId = s.ReadDWord();
    } else if (child.RecType == rt::kCString) {
      std::u16string text = s.ReadRecordText(child);
      if (child.Instance == kFriendlyName) link.FriendlyName = std::move(text);
      else if (child.Instance == kTarget) link.Address = std::move(text);
      else if (child.Instance == kLocation) link.SubAddress = std::move(text);
    }
  }
  return link;
}

// A hyperlink whose record has no target takes the one "_PID_HLINKS" keeps. Its entries carry
// no hyperlink id to pair them with the records, so a target is taken only when every entry
// names the same one.
void fillMissingTargets(std::vector<THyperlinkAddress>& links, const CompoundFile& storage) {
  // A link counts as missing only when both its address and its sub-address are empty.
  const auto missing = [](const THyperlinkAddress& link) { return link.Address.empty() && link.SubAddress.empty(); };
  // The document summary stream is opened only when some link needs it.
  if (std::none_of(links.begin(), links.end(), missing)) return;
  const std::vector<THlinkEntry> entries = ReadHlinks(storage);
  // For example, entries {A, loc} and {A, loc} fill every missing link with A and loc; {A} and {B}
  // fill none.
  if (entries.empty() || entries.front().Address.empty()) return;
  const THlinkEntry& only = entries.front();
  for (const THlinkEntry& entry : entries)
    if (entry.Address != only.Address || entry.Location != only.Location) return;
  for (THyperlinkAddress& link : links) {
    if (!missing(link)) continue;
    link.Address = only.Address;
    link.SubAddress = only.Location;
  }
}

} // namespace

std::vector<THyperlinkAddress> ReadHyperlinkAddresses(const TPresentation& presentation) {
  std::vector<THyperlinkAddress> links;
  const auto& list = presentation.DocumentParts().ExternalObjects;
  // A closed presentation, or a list that is absent, streamless or an atom, yields an empty result
  // rather than an error.
  if (!presentation.IsOpen() || !list || !list->Stream || !list->IsContainer()) return links;
  for (auto children = list->GetEnumerator(); !children.Eof(); children.Next()) {
    const TGenericBiff child = children.Current();
    if (child.RecType != rt::kExHyperlink || !child.IsContainer()) continue;
    // The cap is checked before the push, so at most kMaxListItems links are kept.
    if (links.size() >= limits::kMaxListItems) throw ReadError("the hyperlink list has too many entries");
    links.push_back(readAddress(child));
  }
  if (const CompoundFile* storage = presentation.Storage()) fillMissingTargets(links, *storage);
  return links;
}

} // namespace movelle::pptfile
