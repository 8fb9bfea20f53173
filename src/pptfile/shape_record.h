// A shape's container read again from the document stream, for the records the shape model
// does not keep (its client data) and for its atom as stored (the model folds a double flip
// into the rotation).
#pragma once

#include "pptfile/generic_biff.h"
#include "pptfile/officeart_records.h"

#include <optional>

namespace movelle::pptfile {

class TShape;

// The shape's OfficeArtSpContainer; nothing once the file is closed. Throws ReadError when the
// record does not fit in the stream.
std::optional<TGenericBiff> ShapeContainerRecord(const TShape& shape);
// The shape atom as stored; nothing without the container or the atom.
std::optional<TOfficeArtFSP> StoredShapeAtom(const TShape& shape);

} // namespace movelle::pptfile
