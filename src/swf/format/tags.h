// Every tag the writer emits or reads, as one value type. Encoded by tag_codec.h.
#pragma once

#include "swf/format/tags_bitmap.h"
#include "swf/format/tags_button.h"
#include "swf/format/tags_control.h"
#include "swf/format/tags_shape.h"
#include "swf/format/tags_sound.h"
#include "swf/format/tags_text.h"
#include "swf/format/tags_video.h"

#include <variant>
#include <vector>

namespace movelle::swf {

struct TSWFTag;

// A movie clip definition: its own timeline of control tags. The End tag is written after
// them unless the last tag already is one.
struct TSWFDefineSprite {
  uint16_t SpriteID = 0;
  uint16_t FrameCount = 0;
  std::vector<TSWFTag> ControlTags;
  bool operator==(const TSWFDefineSprite&) const;
};

using TSWFTagVariant =
    std::variant<TSWFEnd, TSWFShowFrame, TSWFSetBackgroundColor, TSWFFrameLabel, TSWFPlaceObject, TSWFPlaceObject2,
                 TSWFRemoveObject, TSWFRemoveObject2, TSWFDoAction, TSWFDoInitAction, TSWFProtect,
                 TSWFExportAssets, TSWFImportAssets, TSWFScriptLimits, TSWFSetTabIndex, TSWFDefineShape,
                 TSWFDefineBits, TSWFJPEGTables, TSWFDefineBitsJPEG2, TSWFDefineBitsJPEG3, TSWFDefineBitsLossless,
                 TSWFDefineFont, TSWFDefineFontInfo, TSWFDefineFont2, TSWFDefineText, TSWFDefineEditText,
                 TSWFDefineSound, TSWFStartSound, TSWFDefineButtonSound, TSWFSoundStreamHead,
                 TSWFSoundStreamBlock, TSWFDefineButton, TSWFDefineButton2, TSWFDefineButtonCxform,
                 TSWFDefineVideoStream, TSWFVideoFrame, TSWFDefineSprite, TSWFUnknownTag, TSWFErrorTag>;

// The copy, move and destroy operations are defined once in tags.cpp: inline, every file that
// stores a tag would instantiate them for all the alternatives above, which made each such
// file take many seconds to compile.
struct TSWFTag : TSWFTagVariant {
  using TSWFTagVariant::TSWFTagVariant;
  TSWFTag() = default;
  TSWFTag(const TSWFTag&);
  TSWFTag(TSWFTag&&) noexcept;
  TSWFTag& operator=(const TSWFTag&);
  TSWFTag& operator=(TSWFTag&&) noexcept;
  ~TSWFTag();
  const TSWFTagVariant& AsVariant() const { return *this; }
  TSWFTagVariant& AsVariant() { return *this; }
};

inline bool TSWFDefineSprite::operator==(const TSWFDefineSprite& o) const {
  if (SpriteID != o.SpriteID || FrameCount != o.FrameCount || ControlTags.size() != o.ControlTags.size()) return false;
  for (size_t i = 0; i < ControlTags.size(); ++i)
    if (ControlTags[i].AsVariant() != o.ControlTags[i].AsVariant()) return false;
  return true;
}

} // namespace movelle::swf
