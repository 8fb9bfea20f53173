// Internal to the tag codec: one body writer and reader per tag type, defined in the
// tag_codec_*.cpp file of its family.
#pragma once

#include "swf/format/tag_codec.h"

namespace movelle::swf::detail {

// Declares, for one tag type, the overloaded pair that writes and reads the tag's body. Overload
// resolution on the tag type picks the pair, and each pair also gets the shared TagContext. A
// listed type whose pair is called but never defined fails at link time.
#define MOVELLE_SWF_TAG_BODY(Type)                                       \
  void WriteBody(BitWriter& w, const Type& tag, const TagContext& ctx); \
  void ReadBody(BitReader& r, Type& tag, const TagContext& ctx);

// This list fixes which tag types have body codecs, including the unknown and error tags. The
// macro is undefined right after the list, so files that include this header do not see it.
MOVELLE_SWF_TAG_BODY(TSWFEnd)
MOVELLE_SWF_TAG_BODY(TSWFShowFrame)
MOVELLE_SWF_TAG_BODY(TSWFSetBackgroundColor)
MOVELLE_SWF_TAG_BODY(TSWFFrameLabel)
MOVELLE_SWF_TAG_BODY(TSWFPlaceObject)
MOVELLE_SWF_TAG_BODY(TSWFPlaceObject2)
MOVELLE_SWF_TAG_BODY(TSWFRemoveObject)
MOVELLE_SWF_TAG_BODY(TSWFRemoveObject2)
MOVELLE_SWF_TAG_BODY(TSWFDoAction)
MOVELLE_SWF_TAG_BODY(TSWFDoInitAction)
MOVELLE_SWF_TAG_BODY(TSWFProtect)
MOVELLE_SWF_TAG_BODY(TSWFExportAssets)
MOVELLE_SWF_TAG_BODY(TSWFImportAssets)
MOVELLE_SWF_TAG_BODY(TSWFScriptLimits)
MOVELLE_SWF_TAG_BODY(TSWFSetTabIndex)
MOVELLE_SWF_TAG_BODY(TSWFDefineShape)
MOVELLE_SWF_TAG_BODY(TSWFDefineBits)
MOVELLE_SWF_TAG_BODY(TSWFJPEGTables)
MOVELLE_SWF_TAG_BODY(TSWFDefineBitsJPEG2)
MOVELLE_SWF_TAG_BODY(TSWFDefineBitsJPEG3)
MOVELLE_SWF_TAG_BODY(TSWFDefineBitsLossless)
MOVELLE_SWF_TAG_BODY(TSWFDefineFont)
MOVELLE_SWF_TAG_BODY(TSWFDefineFontInfo)
MOVELLE_SWF_TAG_BODY(TSWFDefineFont2)
MOVELLE_SWF_TAG_BODY(TSWFDefineText)
MOVELLE_SWF_TAG_BODY(TSWFDefineEditText)
MOVELLE_SWF_TAG_BODY(TSWFDefineSound)
MOVELLE_SWF_TAG_BODY(TSWFStartSound)
MOVELLE_SWF_TAG_BODY(TSWFDefineButtonSound)
MOVELLE_SWF_TAG_BODY(TSWFSoundStreamHead)
MOVELLE_SWF_TAG_BODY(TSWFSoundStreamBlock)
MOVELLE_SWF_TAG_BODY(TSWFDefineButton)
MOVELLE_SWF_TAG_BODY(TSWFDefineButton2)
MOVELLE_SWF_TAG_BODY(TSWFDefineButtonCxform)
MOVELLE_SWF_TAG_BODY(TSWFDefineVideoStream)
MOVELLE_SWF_TAG_BODY(TSWFVideoFrame)
MOVELLE_SWF_TAG_BODY(TSWFDefineSprite)
MOVELLE_SWF_TAG_BODY(TSWFUnknownTag)
MOVELLE_SWF_TAG_BODY(TSWFErrorTag)

#undef MOVELLE_SWF_TAG_BODY

} // namespace movelle::swf::detail
