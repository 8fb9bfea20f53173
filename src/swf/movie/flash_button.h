// A button: records showing visuals in the up, over, down and hit states, and actions run on
// transitions. A simple button (DefineButton) runs its actions on release; an advanced one
// (DefineButton2) keeps actions per set of transition conditions.
#pragma once

#include "swf/movie/flash_action_script.h"
#include "swf/movie/flash_object.h"
#include "swf/format/tags_button.h"
#include "swf/format/tags_sound.h"

#include <memory>
#include <vector>

namespace movelle::swf {

class TFlashButton : public TFlashVisualObject {
public:
  TFlashButton(bool trackAsMenu, bool advanced) : trackAsMenu_(trackAsMenu), advanced_(advanced) {}

  bool Advanced() const { return advanced_; }
  // States are ButtonState bits. In an advanced button the record carries a colour transform.
  TSWFButtonRecord& AddRecord(TFlashVisualObject* visual, uint8_t states, uint16_t depth);
  TSWFButtonRecord& AddRecord(uint16_t characterId, uint8_t states, uint16_t depth);
  // A new condition record (ButtonCondition bits) of an advanced button.
  TFlashActionScript& AddCondAction(uint16_t conditions, uint8_t keyCode = 0);
  // The first condition record holding the condition, or a new one holding only it.
  TFlashActionScript& FindCondAction(uint16_t condition);
  // Simple button: its own actions; advanced button: the release (OverDownToOverUp) actions.
  TFlashActionScript& Actions();
  TFlashActionScript& OnReleaseActions() { return advanced_ ? FindCondAction(kCondOverDownToOverUp) : simpleActions_; }
  // Written only when one of its four sounds is set.
  TSWFDefineButtonSound& SoundInfo() { return sounds_; }

  int MinVersion() const override;
  void Emit(std::vector<TSWFTag>& out, int version) const override;

private:
  struct CondRecord {
    CondRecord(uint16_t conditions, uint8_t keyCode) : Conditions(conditions), KeyCode(keyCode) {}
    uint16_t Conditions;
    uint8_t KeyCode;
    TFlashActionScript Actions;
  };
  struct RecordSource {
    TFlashVisualObject* Visual; // none when given by identifier
    TSWFButtonRecord Record;
  };
  TSWFTag buttonTag() const;

  bool trackAsMenu_, advanced_;
  std::vector<std::unique_ptr<RecordSource>> records_;
  std::vector<std::unique_ptr<CondRecord>> conditions_;
  TFlashActionScript simpleActions_;
  TSWFDefineButtonSound sounds_;
};

} // namespace movelle::swf
