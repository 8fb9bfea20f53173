#include "pptfile/picture_atom.h"

#include "pptfile/read_error.h"

namespace movelle::pptfile {

TPictureAtom::TPictureAtom(const TGenericBiff& header) : header_(header), instance_(header.Instance) {
  const TBlipFormat format = BlipFormatOf(header.Instance);
  pictureType_ = format.PictureType;
  extension_ = format.Extension;
}

TPictureAtom TPictureAtom::Missing(std::string problem) {
  TPictureAtom atom;
  atom.loaded_ = true;
  atom.problem_ = std::move(problem);
  return atom;
}

void TPictureAtom::Load() const {
  if (loaded_) return;
  loaded_ = true;
  try {
    if (!header_->Stream) throw ReadError("the file was closed before the picture was read");
    TBlipContent content = ReadBlip(*header_);
    pictureType_ = content.PictureType;
    extension_ = std::move(content.Extension);
    data_ = std::move(content.Data);
    problem_ = std::move(content.Problem);
  } catch (const ReadError& error) {
    data_.clear();
    problem_ = error.what();
  }
  header_.reset();
}

const std::vector<uint8_t>& TPictureAtom::Data() const {
  Load();
  return data_;
}

const std::string& TPictureAtom::Problem() const {
  Load();
  return problem_;
}

} // namespace movelle::pptfile
