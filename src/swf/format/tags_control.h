// Tags that place, remove and run things on the timeline, plus file-level control tags and
// the two stand-ins for tags kept as bytes.
#pragma once

#include "swf/format/actions.h"
#include "swf/format/records.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace movelle::swf {

struct TSWFEnd { bool operator==(const TSWFEnd&) const = default; };
struct TSWFShowFrame { bool operator==(const TSWFShowFrame&) const = default; };

struct TSWFSetBackgroundColor {
  TSWFRGB Color;
  bool operator==(const TSWFSetBackgroundColor&) const = default;
};

struct TSWFFrameLabel {
  std::string Name;
  bool NamedAnchor = false;
  bool operator==(const TSWFFrameLabel&) const = default;
};

// The colour transform is written (without alpha) only when present.
struct TSWFPlaceObject {
  uint16_t CharacterId = 0, Depth = 0;
  TSWFMatrix Matrix;
  std::optional<TSWFColorTransform> ColorTransform;
  bool operator==(const TSWFPlaceObject&) const = default;
};

// Each optional field is written when present; Move changes the object already at Depth.
struct TSWFPlaceObject2 {
  uint16_t Depth = 0;
  bool Move = false;
  std::optional<uint16_t> CharacterId;
  std::optional<TSWFMatrix> Matrix;
  std::optional<TSWFColorTransform> ColorTransform; // its HasAlpha decides CXFORMWITHALPHA
  std::optional<uint16_t> Ratio;
  std::optional<std::string> Name;
  std::optional<uint16_t> ClipDepth;
  std::optional<TSWFClipActions> ClipActions; // written only when it holds records
  bool operator==(const TSWFPlaceObject2&) const = default;
};

struct TSWFRemoveObject {
  uint16_t CharacterId = 0, Depth = 0;
  bool operator==(const TSWFRemoveObject&) const = default;
};

struct TSWFRemoveObject2 {
  uint16_t Depth = 0;
  bool operator==(const TSWFRemoveObject2&) const = default;
};

struct TSWFDoAction {
  TSWFActionList Actions;
  bool operator==(const TSWFDoAction&) const = default;
};

struct TSWFDoInitAction {
  uint16_t SpriteID = 0;
  TSWFActionList Actions;
  bool operator==(const TSWFDoInitAction&) const = default;
};

// Protect (24), EnableDebugger (58), EnableDebugger2 (64). Only the stored password hash is
// kept (an MD5-crypt string); a plain password is never written.
struct TSWFProtect {
  uint16_t TagCode = 24;
  bool HasReservedWord = false; // a zero word before the hash
  std::optional<std::string> PasswordHash;
  bool operator==(const TSWFProtect&) const = default;
};

struct TSWFAsset {
  uint16_t CharacterId = 0;
  std::string Name;
  bool operator==(const TSWFAsset&) const = default;
};

struct TSWFExportAssets {
  std::vector<TSWFAsset> Assets;
  bool operator==(const TSWFExportAssets&) const = default;
};

struct TSWFImportAssets {
  std::string Url;
  std::vector<TSWFAsset> Assets;
  bool operator==(const TSWFImportAssets&) const = default;
};

struct TSWFScriptLimits {
  uint16_t MaxRecursionDepth = 0, ScriptTimeoutSeconds = 0;
  bool operator==(const TSWFScriptLimits&) const = default;
};

struct TSWFSetTabIndex {
  uint16_t Depth = 0, TabIndex = 0;
  bool operator==(const TSWFSetTabIndex&) const = default;
};

// A tag this writer does not model, kept byte for byte with its header form.
struct TSWFUnknownTag {
  uint16_t TagCode = 0;
  bool LongHeader = false;
  std::vector<uint8_t> Body;
  bool operator==(const TSWFUnknownTag&) const = default;
};

// A tag that failed to decode: the reason, and the bytes, which are written back unchanged.
struct TSWFErrorTag {
  uint16_t TagCode = 0;
  bool LongHeader = false;
  std::string Message;
  std::vector<uint8_t> Body;
  bool operator==(const TSWFErrorTag&) const = default;
};

} // namespace movelle::swf
