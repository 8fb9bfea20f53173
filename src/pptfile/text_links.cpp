/*
 * Reads a text hyperlink's action fields from an InteractiveInfo container's atom, and its
 * character range from a TextInteractiveInfoAtom's bytes, into the same TTextLink.
 */
#include "pptfile/text_links.h"

#include "pptfile/generic_biff.h"
#include "pptfile/rec_hd_enumerator.h"
#include "pptfile/text_byte_reader.h"
#include "pptfile/text_record_types.h"

namespace movelle::pptfile {

TTextLink ReadTextLinkAction(const TGenericBiff& interactiveInfo) {
  TTextLink link;
  link.Trigger = interactiveInfo.Instance;
  // A plain atom, or a container without an InteractiveInfoAtom, gives a link with only its
  // trigger set.
  if (!interactiveInfo.IsContainer()) return link;
  auto children = interactiveInfo.GetEnumerator();
  const TGenericBiff* atom = children.Find(rt::kInteractiveInfoAtom, TSearchMode::FromFirst);
  if (!atom) return link;
  const std::vector<uint8_t> bytes = ReadRecordBytes(*atom);
  TTextByteReader in(bytes, "an interactive info atom");
  link.SoundId = in.DWord();
  link.HyperLinkId = in.DWord();
  link.Action = in.Byte();
  in.Skip(1); // OLE verb
  link.Jump = in.Byte();
  in.Skip(1); // flags
  link.HyperlinkType = in.Byte();
  return link;
}

void ReadTextLinkRange(std::span<const uint8_t> bytes, TTextLink& link) {
  TTextByteReader in(bytes, "a text link range");
  // Begin and End are taken as stored, without any check against the text's length.
  link.Begin = in.DWord();
  link.End = in.DWord();
}

} // namespace movelle::pptfile
