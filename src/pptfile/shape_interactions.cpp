/*
 * Collects a shape's click and mouse-over actions from the InteractiveInfo records in the
 * OfficeArtClientData container among the shape container's children. Instance 0 becomes the click
 * action and instance 1 the mouse-over action.
 */
#include "pptfile/shape_interactions.h"

#include "pptfile/generic_biff.h"
#include "pptfile/officeart_records.h"
#include "pptfile/rec_hd_enumerator.h"
#include "pptfile/shape_record.h"

namespace movelle::pptfile {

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
    // Records of any other type are skipped, and so are InteractiveInfo records with an instance
    // above 1.
    if (record.RecType != rt::kInteractiveInfo || record.Instance > 1) continue;
    auto& slot = record.Instance == 0 ? interactions.Click : interactions.Over;
    if (!slot) slot = ReadTextLinkAction(record); // the first of each kind counts
  }
  return interactions;
}

} // namespace movelle::pptfile
