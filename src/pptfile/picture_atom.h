// One stored picture: the header of its blip record until the bytes are read, then the picture
// as a file of its format. Reading is lazy and never throws: a damaged picture simply has no
// data and says why.
#pragma once

#include "pptfile/blip.h"
#include "pptfile/generic_biff.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace movelle::pptfile {

class TPictureAtom {
public:
  // A picture whose blip record was found at Header.
  explicit TPictureAtom(const TGenericBiff& header);
  // A store entry whose blip cannot be reached; it keeps its place in the list.
  static TPictureAtom Missing(std::string problem);

  // The blip header while the data is not read yet.
  const std::optional<TGenericBiff>& Header() const { return header_; }
  bool Loaded() const { return loaded_; }
  // Set from the header, and updated when reading finds a GIF inside a PNG.
  uint16_t PictureType() const { return pictureType_; }
  const std::u16string& Extension() const { return extension_; }
  // The blip record's instance (0 when missing): tells formats the model has no type for.
  uint16_t Instance() const { return instance_; }

  // Reads the picture if not yet read (the blip's stream must still be open); the header is
  // dropped afterwards. Safe to call again.
  void Load() const;
  // The picture bytes (read on first use); empty when the picture is unusable.
  const std::vector<uint8_t>& Data() const;
  // Why Data is empty; empty when it is not.
  const std::string& Problem() const;
  // Frees the bytes once the caller has decoded them.
  void ReleaseData() { data_.clear(); data_.shrink_to_fit(); }

private:
  TPictureAtom() = default;

  // Lazily read state: reading is logically const, the picture does not change.
  mutable std::optional<TGenericBiff> header_;
  mutable bool loaded_ = false;
  mutable uint16_t pictureType_ = kPictureNone;
  mutable std::u16string extension_;
  mutable std::vector<uint8_t> data_;
  mutable std::string problem_;
  uint16_t instance_ = 0;
};

} // namespace movelle::pptfile
