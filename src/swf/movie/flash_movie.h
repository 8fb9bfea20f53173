// The movie builder: hands out character identifiers, keeps every definition and control
// object in file order, and saves the movie as a SWF file.
#pragma once

#include "swf/movie/flash_action_script.h"
#include "swf/movie/flash_button.h"
#include "swf/movie/flash_definition.h"
#include "swf/movie/flash_external_movie.h"
#include "swf/movie/flash_object_lists.h"
#include "swf/movie/flash_place_object.h"
#include "swf/movie/flash_sprite.h"
#include "swf/movie/flash_timeline.h"
#include "swf/format/swf_container.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace movelle::swf {

class TFlashMovie : public TFlashTimeline {
public:
  // The frame rectangle in the caller's units: pixels when inPixels (stored ×20), else twips.
  TFlashMovie(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax, float frameRate, bool inPixels);

  int UnitFactor() const { return unitFactor_; }
  double Width() const { return frameRect_.Width() / double(unitFactor_); }
  double Height() const { return frameRect_.Height() / double(unitFactor_); }
  const TSWFRect& FrameRect() const { return frameRect_; }
  uint8_t Version() const { return version_; }
  // A compressed movie needs version 6 at least.
  void SetVersion(uint8_t version);
  bool Compressed() const { return compressed_; }
  void SetCompressed(bool compressed);
  void SetFrameRate(float rate);
  float FrameRate() const;
  void SetBackgroundColor(TSWFRGB color) { background_ = color; }
  // A Protect tag. A password is stored only as its MD5-crypt hash, with a new random salt
  // at each save; the plain text never leaves memory.
  void SetProtect(bool protect, std::string password = {});

  // The next free identifier (1..65535); throws SwfError when all are used.
  uint32_t CurrentObjID() const { return nextId_; }
  uint16_t TakeCharacterID();

  // Adds an object that takes the next identifier.
  template <class T> T& AddIdentified(std::unique_ptr<T> object) {
    object->SetCharacterID(TakeCharacterID());
    return static_cast<T&>(Append(std::move(object), this));
  }
  // A definition tag as it stands; its identifier field receives the next identifier.
  TFlashDefinition& AddDefinition(TSWFTag tag) { return AddIdentified(std::make_unique<TFlashDefinition>(std::move(tag))); }
  // A control tag placed in the current frame as it stands.
  TFlashTagObject& AddTag(TSWFTag tag) {
    return static_cast<TFlashTagObject&>(Append(std::make_unique<TFlashTagObject>(std::move(tag)), this));
  }
  // A new sprite; a given visual is placed in it at depth 1.
  TFlashSprite& AddSprite(TFlashVisualObject* visual = nullptr);
  TFlashButton& AddButton(bool trackAsMenu, bool advanced);
  // Imports a SWF file (kind 0 to 3, see TExternalMovieKind). The import takes the next
  // identifier and reserves a block after it for the file's characters.
  TFlashExternalMovie& AddExternalMovie(const std::filesystem::path& fileName, uint8_t kind, bool parseTags);

  // The builder objects of one type, in file order.
  TFlashButtonList Buttons() const;
  TFlashFontList Fonts() const;
  TFlashImageList Images() const;
  TFlashShapeList Shapes() const;
  TFlashSpriteList Sprites() const;
  TFlashTextList Texts() const;

  TFlashPlaceObject& PlaceObject(TFlashVisualObject* visual, uint16_t depth);
  // A new sprite holding the mask (depth 1, clipping depth 2) and the visual (depth 2, named
  // "mc_Gif"), placed at `depth`.
  TFlashPlaceObject& PlaceMaskedObject(TFlashVisualObject* visual, TFlashVisualObject* mask, uint16_t depth);
  // RemoveObject with the visual's identifier, or RemoveObject2 when no visual is given.
  void RemoveObject(uint16_t depth, TFlashVisualObject* visual = nullptr);

  // Moves `definition` in the object list to just before `user` when it stands after it, so
  // that a character is always defined before it is used.
  void EnsureDefinedBefore(const TFlashObject* definition, const TFlashObject* user);

  ProgressCallback OnProgress;

  // The encoded tags; raises the version to what the content needs and counts the frames.
  std::vector<uint8_t> MakeStream();
  std::vector<uint8_t> SaveToBytes();
  // Throws SwfError naming the file when it cannot be written.
  void SaveToFile(const std::filesystem::path& path);

private:
  int unitFactor_;
  TSWFRect frameRect_;
  uint16_t frameRate_;
  uint8_t version_ = 5;
  bool compressed_ = false;
  uint16_t fileFrameCount_ = 0;
  uint32_t nextId_ = 1;
  std::optional<TSWFRGB> background_;
  bool protect_ = false;
  std::string password_;
};

} // namespace movelle::swf
