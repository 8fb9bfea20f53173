/*
 * Re-reads a shape's records from the presentation's document stream. ShapeContainerRecord seeks
 * to the shape's saved record offset and checks the header found there. StoredShapeAtom looks
 * inside that container for the shape atom and reads it.
 */
#include "pptfile/shape_record.h"

#include "pptfile/presentation.h"
#include "pptfile/rec_hd_enumerator.h"
#include "pptfile/shape.h"
#include "pptfile/slide.h"
#include "pptfile/sv_stream.h"

namespace movelle::pptfile {

std::optional<TGenericBiff> ShapeContainerRecord(const TShape& shape) {
  TSvStream* stream = shape.Slide().Presentation().Document();
  if (!stream) return std::nullopt;
  // The seek comes before Create, which reads the header at the stream's current position.
  stream->Seek(shape.RecordOffset);
  TGenericBiff container = TGenericBiff::Create(*stream);
  // A record of another type, or an atom, at that offset is rejected rather than read as the
  // shape.
  if (container.RecType != rt::kOfficeArtSpContainer || !container.IsContainer()) return std::nullopt;
  return container;
}

std::optional<TOfficeArtFSP> StoredShapeAtom(const TShape& shape) {
  const auto container = ShapeContainerRecord(shape);
  if (!container) return std::nullopt;
  auto children = container->GetEnumerator();
  // Only the first matching child is used.
  const TGenericBiff* atom = children.Find(rt::kOfficeArtFSP, TSearchMode::FromFirst);
  if (!atom) return std::nullopt;
  return TOfficeArtFSP::Read(*container->Stream, *atom);
}

} // namespace movelle::pptfile
