#include "pptfile/shape_interactions.h"

#include "pptfile/generic_biff.h"
#include "pptfile/officeart_records.h"
#include "pptfile/rec_hd_enumerator.h"
#include "pptfile/record_types.h"
#include "pptfile/shape_record.h"
#include "pptfile/sv_stream.h"

namespace movelle::pptfile {

namespace {

constexpr uint16_t kInteractiveInfoAtom = 4083;
constexpr uint16_t kMacroNameInstance = 2;
constexpr uint32_t kInteractiveInfoAtomSize = 16;

} // namespace

TInteractiveInfo ReadInteractiveInfo(const TGenericBiff& interactiveInfo) {
  TInteractiveInfo info;
  if (!interactiveInfo.IsContainer()) return info;
  TSvStream& s = *interactiveInfo.Stream;
  for (auto children = interactiveInfo.GetEnumerator(); !children.Eof(); children.Next()) {
    const TGenericBiff child = children.Current();
    if (child.RecType == kInteractiveInfoAtom) {
      child.RequireLength(kInteractiveInfoAtomSize);
      child.SeekToData();
      info.SoundIdRef = s.ReadDWord();
      info.HyperlinkIdRef = s.ReadDWord();
      info.ActionKind = s.ReadByte();
      info.OleVerb = s.ReadByte();
      info.JumpKind = s.ReadByte();
      info.Flags = s.ReadByte();
      info.HyperlinkType = s.ReadByte();
    } else if (child.RecType == rt::kCString && child.Instance == kMacroNameInstance) {
      info.MacroName = s.ReadRecordText(child);
    }
  }
  return info;
}

TShapeInteractions ReadShapeInteractions(const TShape& shape) {
  TShapeInteractions interactions;
  const auto container = ShapeContainerRecord(shape);
  if (!container) return interactions;
  auto children = container->GetEnumerator();
  const TGenericBiff* clientData = children.Find(rt::kOfficeArtClientData, TSearchMode::FromFirst);
  if (!clientData || !clientData->IsContainer()) return interactions;
  const TGenericBiff data = *clientData;
  for (auto records = data.GetEnumerator(); !records.Eof(); records.Next()) {
    const TGenericBiff record = records.Current();
    if (record.RecType != rt::kInteractiveInfo) continue;
    auto& slot = record.Instance == 0 ? interactions.Click : interactions.Over;
    if (record.Instance > 1 || slot) continue; // the first of each kind counts
    slot = ReadInteractiveInfo(record);
  }
  return interactions;
}

} // namespace movelle::pptfile
