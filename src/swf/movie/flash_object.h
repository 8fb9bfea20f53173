// Builder objects of a movie: the common base, identified objects and visual objects.
// A builder object turns itself into tags when the movie is saved.
#pragma once

#include "swf/format/tags.h"

#include <cstdint>
#include <vector>

namespace movelle::swf {

class TFlashMovie;

class TFlashObject {
public:
  virtual ~TFlashObject() = default;
  TFlashObject() = default;
  TFlashObject(const TFlashObject&) = delete;
  TFlashObject& operator=(const TFlashObject&) = delete;

  // The lowest SWF version the object's tags need.
  virtual int MinVersion() const { return 1; }
  // Appends the object's tags; `version` is the version of the file being written.
  virtual void Emit(std::vector<TSWFTag>& out, int version) const = 0;

  TFlashMovie* Owner() const { return owner_; }
  void SetOwner(TFlashMovie* owner) {
    owner_ = owner;
    ChangeOwner();
  }

protected:
  // Called after the owner changed, so that an object can pass it on to what it holds.
  virtual void ChangeOwner() {}

private:
  TFlashMovie* owner_ = nullptr; // not owned
};

class TFlashIDObject : public TFlashObject {
public:
  uint16_t CharacterID() const { return characterId_; }
  virtual void SetCharacterID(uint16_t id) { characterId_ = id; }

private:
  uint16_t characterId_ = 0;
};

class TFlashVisualObject : public TFlashIDObject {
public:
  // Coordinates of this object are twips whatever the movie's unit.
  bool InTwips = false;
  // Twips added by TFlashPlaceObject::SetPosition.
  int32_t OriginX = 0, OriginY = 0;

  // 1 for twips (InTwips or no owner), else the movie's factor (20 for a movie in pixels).
  int UnitFactor() const;
};

} // namespace movelle::swf
