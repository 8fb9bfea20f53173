// Buttons: DefineButton (actions on release), DefineButton2 (actions per transition) and the
// colour transform of a simple button.
#pragma once

#include "swf/format/actions.h"
#include "swf/format/records.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace movelle::swf {

enum ButtonState : uint8_t { kButtonUp = 1, kButtonDown = 2, kButtonOver = 4, kButtonHitTest = 8 };

struct TSWFButtonRecord {
  uint8_t States = 0; // ButtonState bits
  uint16_t CharacterID = 0, PlaceDepth = 0;
  TSWFMatrix Matrix;
  std::optional<TSWFColorTransform> ColorTransform; // DefineButton2 always writes one
  bool operator==(const TSWFButtonRecord&) const = default;
};

struct TSWFDefineButton {
  uint16_t ButtonId = 0;
  std::vector<TSWFButtonRecord> Records;
  TSWFActionList Actions;
  bool operator==(const TSWFDefineButton&) const = default;
};

struct TSWFDefineButton2 {
  uint16_t ButtonId = 0;
  bool TrackAsMenu = false;
  std::vector<TSWFButtonRecord> Records;
  std::vector<TSWFButtonCondAction> CondActions;
  bool operator==(const TSWFDefineButton2&) const = default;
};

struct TSWFDefineButtonCxform {
  uint16_t ButtonId = 0;
  TSWFColorTransform ColorTransform;
  bool operator==(const TSWFDefineButtonCxform&) const = default;
};

} // namespace movelle::swf
