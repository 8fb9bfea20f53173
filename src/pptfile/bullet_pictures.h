// The pictures used as bullets: the blip collection kept in the document's "___PPT9" binary tag.
#pragma once

#include "pptfile/picture_store.h"

namespace movelle::pptfile {

class TTags;

// One picture per blip entity of the collection, in order. Empty when the document has no such
// tag. ReadNow reads the bytes at once. Throws ReadError only when the tag's records are damaged.
// The pictures take their bytes from the budget when one is given.
TBulletGraphicCollection ReadBulletPictures(const TTags& documentTags, bool readNow, TDecodeBudget* budget = nullptr);

} // namespace movelle::pptfile
