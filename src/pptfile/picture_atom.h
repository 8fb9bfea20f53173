// One stored picture: the header of its blip record until the bytes are read, then the picture
// as a file of its format. Reading is lazy and never throws: a damaged picture simply has no
// data and says why. Store entries that name the same blip record share one read picture, so
// that a file naming one picture many times costs it once.
#pragma once

#include "pptfile/blip.h"
#include "pptfile/generic_biff.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace movelle::pptfile {

class TDecodeBudget;

class TPictureAtom {
public:
  // A picture whose blip record was found at Header; its bytes are taken from the budget (when
  // given, it must outlive the atom) as they are read.
  explicit TPictureAtom(const TGenericBiff& header, TDecodeBudget* budget = nullptr);
  // A store entry whose blip cannot be reached; it keeps its place in the list.
  static TPictureAtom Missing(std::string problem);

  // The blip header while the data is not read yet.
  const std::optional<TGenericBiff>& Header() const { return state_->header; }
  bool Loaded() const { return state_->loaded; }
  // Set from the header, and updated when reading finds a GIF inside a PNG.
  uint16_t PictureType() const { return state_->pictureType; }
  const std::u16string& Extension() const { return state_->extension; }
  // The blip record's instance (0 when missing): tells formats the model has no type for.
  uint16_t Instance() const { return instance_; }
  // The same for every entry that shares this picture: decoders key their caches on it.
  const void* Identity() const { return state_.get(); }

  // Reads the picture if not yet read (the blip's stream must still be open); the header is
  // dropped afterwards. Safe to call again.
  void Load() const;
  // The picture bytes (read on first use); empty when the picture is unusable.
  const std::vector<uint8_t>& Data() const;
  // Why Data is empty; empty when it is not.
  const std::string& Problem() const;
  // Frees the bytes once the caller has decoded them.
  void ReleaseData() {
    state_->data.clear();
    state_->data.shrink_to_fit();
  }

  // Takes the pixels of decoding this picture from the budget; a picture decoded again (by
  // another drawing) is taken once. Empty when they fit, otherwise why the picture is left out.
  std::optional<std::string> TakeDecodedPixels(uint64_t pixels) const;

private:
  TPictureAtom() : state_(std::make_shared<State>()) {}

  // Lazily read state: reading is logically const, the picture does not change.
  struct State {
    std::optional<TGenericBiff> header;
    bool loaded = false;
    uint16_t pictureType = kPictureNone;
    std::u16string extension;
    std::vector<uint8_t> data;
    std::string problem;
    TDecodeBudget* budget = nullptr;
    uint64_t pixelsTaken = 0;
  };
  std::shared_ptr<State> state_;
  uint16_t instance_ = 0;
};

} // namespace movelle::pptfile
