// A SWF file imported into a movie. Its characters are renumbered into a block of the
// movie's identifiers, and its tags are written where the external movie stands in the
// object list, merged as its kind says.
#pragma once

#include "swf/movie/flash_object.h"
#include "swf/format/swf_container.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace movelle::swf {

class TSWFStreamReader;

// How the imported tags are merged into the movie.
enum class TExternalMovieKind : uint8_t {
  WholeTimeline = 0,   // every tag, its frames becoming frames of the movie
  DefinitionsOnly = 1, // no frames, placements or removals
  WithoutFrames = 2,   // no frames; placements and removals kept
  AsSprite = 3,        // definitions, then a sprite holding the control tags and frames
};

class TFlashExternalMovie : public TFlashIDObject {
public:
  // Reads `fileName` and renumbers its characters (when parseTags) from `firstId`, which also
  // becomes this object's identifier. A missing file gives an empty import. Throws SwfError
  // naming the file when it is malformed, or when the identifiers would pass 65535.
  static std::unique_ptr<TFlashExternalMovie> Import(const std::filesystem::path& fileName, uint8_t kind,
                                                     bool parseTags, uint16_t firstId);
  // The same for a file already in memory; `name` stands in its error messages.
  static std::unique_ptr<TFlashExternalMovie> ImportBytes(const std::string& name, std::span<const uint8_t> file,
                                                          uint8_t kind, bool parseTags, uint16_t firstId);

  TExternalMovieKind Kind() const { return kind_; }
  bool ParseTags() const { return parseTags_; }
  const std::filesystem::path& FileName() const { return fileName_; }
  const TSWFHeader& Header() const { return header_; }
  // The imported tags after renumbering, End tag excluded; unparsed tags kept as bytes.
  const std::vector<TSWFTag>& Tags() const { return tags_; }
  // The identifier the movie hands out after this import.
  uint32_t NextFreeID() const { return nextFreeId_; }
  // The sprite made for kind 3 takes the object's own identifier.
  uint16_t SpriteID() const { return CharacterID(); }

  // Consulted for each parsed tag at save time; clearing `write` leaves the tag out.
  std::function<void(const TSWFTag& tag, bool& write)> OnWriteTag;

  int MinVersion() const override;
  void Emit(std::vector<TSWFTag>& out, int version) const override;

private:
  TFlashExternalMovie(std::filesystem::path fileName, TExternalMovieKind kind, bool parseTags)
      : fileName_(std::move(fileName)), kind_(kind), parseTags_(parseTags) {}
  // `reader` holds the loaded file, or is none for a missing file.
  static std::unique_ptr<TFlashExternalMovie> create(const std::filesystem::path& fileName, uint8_t kind,
                                                     bool parseTags, uint16_t firstId, TSWFStreamReader* reader);
  void load(TSWFStreamReader* reader, uint16_t firstId);

  std::filesystem::path fileName_;
  TExternalMovieKind kind_;
  bool parseTags_;
  TSWFHeader header_;
  std::vector<TSWFTag> tags_;
  uint32_t nextFreeId_ = 0;
};

} // namespace movelle::swf
