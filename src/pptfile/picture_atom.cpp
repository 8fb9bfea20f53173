/*
 * Keeps one blip's lazily read state in a shared State, so copies of an atom read, hold and
 * release the same bytes. Load is reached through Data or Problem. It calls ReadBlip once, turns a
 * ReadError into Problem and then drops the header. TakeDecodedPixels charges the budget only for
 * pixels beyond those already taken.
 */
#include "pptfile/picture_atom.h"

#include "pptfile/decode_budget.h"
#include "pptfile/read_error.h"

namespace movelle::pptfile {

TPictureAtom::TPictureAtom(const TGenericBiff& header, TDecodeBudget* budget)
    : state_(std::make_shared<State>()), instance_(header.Instance) {
  const TBlipFormat format = BlipFormatOf(header.Instance);
  state_->header = header;
  state_->pictureType = format.PictureType;
  state_->extension = format.Extension;
  state_->budget = budget;
}

TPictureAtom TPictureAtom::Missing(std::string problem) {
  TPictureAtom atom;
  // Marked loaded so that Load never looks for a header this atom lacks.
  atom.state_->loaded = true;
  atom.state_->problem = std::move(problem);
  return atom;
}

void TPictureAtom::Load() const {
  State& state = *state_;
  if (state.loaded) return;
  // Set before reading, so a picture that failed is not read again.
  state.loaded = true;
  try {
    if (!state.header->Stream) throw ReadError("the file was closed before the picture was read");
    TBlipContent content = ReadBlip(*state.header, state.budget);
    state.pictureType = content.PictureType;
    state.extension = std::move(content.Extension);
    state.data = std::move(content.Data);
    state.problem = std::move(content.Problem);
  } catch (const ReadError& error) {
    state.data.clear();
    state.problem = error.what();
  }
  // The header is dropped after a success or a failure alike.
  state.header.reset();
}

const std::vector<uint8_t>& TPictureAtom::Data() const {
  Load();
  return state_->data;
}

const std::string& TPictureAtom::Problem() const {
  Load();
  return state_->problem;
}

std::optional<std::string> TPictureAtom::TakeDecodedPixels(uint64_t pixels) const {
  State& state = *state_;
  // For example, a first call with 1000 takes 1000, a later call with 1500 takes 500, and a call
  // with 800 takes nothing.
  if (!state.budget || pixels <= state.pixelsTaken) return std::nullopt;
  if (!state.budget->TakePixels(pixels - state.pixelsTaken)) {
    return state.budget->RefusePixels(DescribeStoredPicture(state.extension), pixels);
  }
  // This advances only when the budget granted the pixels, so a refused amount is asked for in
  // full again next time.
  state.pixelsTaken = pixels;
  return std::nullopt;
}

} // namespace movelle::pptfile
