// What the metafile fuzz targets share: each input is played onto a canvas that ignores the
// calls and onto one that records them, and a MetafileError is an accepted outcome.
#pragma once

#include "swf/metafile/metafile_error.h"
#include "swf/metafile/metafile_recording_canvas.h"

namespace movelle::fuzz {

template <class Play>
void playOnTestCanvases(Play&& play) {
  movelle::swf::NullCanvas null;
  movelle::swf::RecordingCanvas recording;
  for (movelle::swf::DrawCanvas* canvas : {static_cast<movelle::swf::DrawCanvas*>(&null),
                                           static_cast<movelle::swf::DrawCanvas*>(&recording)}) {
    try {
      play(*canvas);
    } catch (const movelle::swf::MetafileError&) {
    }
  }
}

} // namespace movelle::fuzz
