// One placement on a timeline (PlaceObject2): a new visual at a depth, or a change (Move) of
// the object already there. Values are in the visual's units unless stated.
#pragma once

#include "swf/movie/flash_action_script.h"
#include "swf/movie/flash_object.h"
#include "swf/format/tags_control.h"

#include <memory>
#include <string>
#include <vector>

namespace movelle::swf {

class TFlashPlaceObject : public TFlashObject {
public:
  TFlashPlaceObject(TFlashVisualObject* visual, uint16_t depth);

  TFlashVisualObject* Visual() const { return visual_; }
  TSWFPlaceObject2& Place() { return place_; }
  const TSWFPlaceObject2& Place() const { return place_; }

  void SetTranslateX(int32_t x);
  void SetTranslateY(int32_t y);
  // Nothing happens for (0, 0) on a place without matrix and without Move.
  void SetTranslate(int32_t x, int32_t y);
  // As SetTranslate, plus the visual's origin.
  void SetPosition(int32_t x, int32_t y);
  double X() const;
  double Y() const;
  void SetScale(float scaleX, float scaleY) { Matrix().SetScale(scaleX, scaleY); }
  void SetSkew(float skewX, float skewY) { Matrix().SetSkew(skewX, skewY); }
  void SetRotate(float degrees) { Matrix().SetRotate(degrees); }

  // Created on first use; the colour transform starts with alpha terms.
  TSWFColorTransform& ColorTransform();
  TSWFMatrix& Matrix();
  void SetClipDepth(uint16_t depth) { place_.ClipDepth = depth; }
  void SetName(const std::string& name);
  void SetRatio(uint16_t ratio) { place_.Ratio = ratio; }
  void SetMove(bool move) { place_.Move = move; }

  // Actions run on the given clip events of a placed sprite (ClipEvent bits).
  TFlashActionScript& ClipActions(uint32_t events, uint8_t keyCode = 0);

  int MinVersion() const override;
  void Emit(std::vector<TSWFTag>& out, int version) const override;

private:
  int factor() const { return visual_ ? visual_->UnitFactor() : 1; }

  struct ClipRecord {
    ClipRecord(uint32_t events, uint8_t keyCode) : Events(events), KeyCode(keyCode) {}
    uint32_t Events;
    uint8_t KeyCode;
    TFlashActionScript Actions;
  };
  TFlashVisualObject* visual_; // not owned
  TSWFPlaceObject2 place_;
  std::vector<std::unique_ptr<ClipRecord>> clipRecords_;
};

} // namespace movelle::swf
