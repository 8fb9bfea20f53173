/*
 * Reads the external hyperlink list. Each ExHyperlink container gives a display text, a target and
 * an id, and the slide reference is cut out of the target. FindById then looks a link up by that
 * id.
 */
#include "pptfile/hyperlink.h"

#include "pptfile/read_error.h"
#include "pptfile/reader_limits.h"
#include "pptfile/record_types.h"
#include "pptfile/rec_hd_enumerator.h"
#include "pptfile/sv_stream.h"

namespace movelle::pptfile {

const THyperLinkObject* THyperLinks::FindById(uint32_t hyperLinkId) const {
  // A linear search; with duplicate ids, the first link read wins.
  for (const auto& item : items_)
    if (item.HyperLinkId == hyperLinkId) return &item;
  return nullptr;
}

std::u16string SlideRefOfTarget(const std::u16string& target) {
  std::vector<std::u16string> parts;
  size_t start = 0;
  while (true) {
    const size_t comma = target.find(u',', start);
    const std::u16string part = target.substr(start, comma == std::u16string::npos ? std::u16string::npos : comma - start);
    if (!part.empty()) parts.push_back(part);
    if (comma == std::u16string::npos) break;
    start = comma + 1;
  }
  // Empty parts are dropped, so "a,,c" gives two parts and no reference, while "a,b,c" gives "b".
  // A target with two or fewer parts gives an empty string.
  return parts.size() > 2 ? parts[1] : std::u16string();
}

THyperLinkObject ReadHyperLink(const TGenericBiff& exHyperlink) {
  THyperLinkObject link;
  if (!exHyperlink.IsContainer()) return link;
  TSvStream& stream = *exHyperlink.Stream;
  int textIndex = 0;
  for (auto children = exHyperlink.GetEnumerator(); !children.Eof(); children.Next()) {
    const TGenericBiff child = children.Current();
    if (child.IsTextAtom()) {
      // The display text first, then the target.
      const std::u16string text = stream.ReadRecordText(child);
      // Text atoms after the second are ignored. Without a second one, the target and so the slide
      // reference stay empty.
      if (textIndex == 0) link.FriendlyName = text;
      else if (textIndex == 1) link.Name = text;
      ++textIndex;
    } else if (child.RecType == rt::kExHyperlinkAtom && child.Length >= 4) {
      child.SeekToData();
      link.HyperLinkId = stream.ReadDWord();
    }
  }
  link.SlideRef = SlideRefOfTarget(link.Name);
  return link;
}

THyperLinks ReadHyperLinks(const TGenericBiff& exObjList) {
  THyperLinks links;
  if (!exObjList.IsContainer()) return links;
  for (auto children = exObjList.GetEnumerator(); !children.Eof(); children.Next()) {
    const TGenericBiff child = children.Current();
    if (child.RecType != rt::kExHyperlink) continue;
    // The count is checked before adding, so reading throws once kMaxListItems links are held and
    // another one follows.
    if (links.Count() >= limits::kMaxListItems) throw ReadError("the hyperlink list has too many entries");
    links.Add(ReadHyperLink(child));
  }
  return links;
}

} // namespace movelle::pptfile
