// The presentation's stored pictures: one TPictureAtom per entry of the drawing group's blip
// store, in stream order, so that a shape's picture property n (1-based) is item n - 1. An
// entry whose blip cannot be reached still takes its place (with no data) to keep that order.
#pragma once

#include "pptfile/generic_biff.h"
#include "pptfile/picture_atom.h"

#include <cstddef>
#include <vector>

namespace movelle::pptfile {

class TDecodeBudget;
class TSvStream;

class TPictureCollection {
public:
  const std::vector<TPictureAtom>& Items() const { return items_; }
  size_t Count() const { return items_.size(); }
  // The item at a 0-based index, or null when the index is outside the list.
  const TPictureAtom* Find(int64_t index) const;
  void Add(TPictureAtom atom) { items_.push_back(std::move(atom)); }
  // Reads every picture now (before the file's streams are closed).
  void LoadAll() const;

private:
  std::vector<TPictureAtom> items_;
};

// The bullet pictures are a list of the same kind.
using TBulletGraphicCollection = TPictureCollection;

// The blip store of the DrawingGroup record. Blips stand in the "Pictures" stream (null when the
// file has none) or inside their store entries in the document stream. ReadNow reads the bytes
// at once instead of on first use. Entries naming one blip share it. The pictures take their bytes
// from the budget when one is given. Throws ReadError only when the store's records are damaged.
TPictureCollection ReadPictureStore(const TGenericBiff& drawingGroup, TSvStream* pictures, bool readNow,
                                    TDecodeBudget* budget = nullptr);

} // namespace movelle::pptfile
