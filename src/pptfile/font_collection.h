// The document's font table: the fonts that text runs refer to by index.
#pragma once

#include "pptfile/generic_biff.h"

#include <cstdint>
#include <string>
#include <vector>

namespace movelle::pptfile {

class TSvStream;

struct TpptFontEntityAtom {
  std::u16string FaceName; // trimmed of surrounding spaces
  uint8_t CharSet = 0;
  uint8_t Flags1 = 0; // byte 65 as stored (embedding subset flag)
  uint8_t Flags2 = 0; // byte 66 as stored (raster, device, TrueType, no-substitution flags)
  uint8_t Pitch = 0;  // 0 default, 1 fixed, 2 variable
  bool Embedded = false;

  static TpptFontEntityAtom Read(TSvStream& stream, const TGenericBiff& header);
};

class TFontCollection {
public:
  // The fonts of a FontCollection container; an embedded-font blob marks the font before it.
  static TFontCollection Read(TSvStream& stream, const TGenericBiff& fontCollection);

  const std::vector<TpptFontEntityAtom>& Items() const { return items_; }
  size_t Count() const { return items_.size(); }

private:
  std::vector<TpptFontEntityAtom> items_;
};

} // namespace movelle::pptfile
