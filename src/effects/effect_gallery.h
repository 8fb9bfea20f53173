// Movies that show one effect on a test object (a picture with lettering, so that position,
// scale, cropping and fading all show) on a slide-sized stage: the developer's gallery of
// effects and the browser checks use them.
#pragma once

#include "swf/movie/flash_movie.h"

#include <memory>
#include <optional>

namespace movelle::effects {

struct GalleryMovieOptions {
  int FramesPerSecond = 12;
  double Seconds = 1.0; // the effect's duration
  // End the movie on this step of the effect (stopped there) instead of looping it.
  std::optional<int> StopAtStep;
};

// The stage and the test object's box on it.
inline constexpr int kGalleryStageWidth = 720, kGalleryStageHeight = 540;
inline constexpr int kGalleryObjectX = 260, kGalleryObjectY = 220, kGalleryObjectWidth = 200, kGalleryObjectHeight = 100;
// The object is placed half a second into the movie and stays half a second after the effect.
inline constexpr double kGalleryLeadSeconds = 0.5;

// One effect (2002/2003 type number, generator direction code) played on the test object.
std::unique_ptr<swf::TFlashMovie> MakeGalleryMovie(int effectType, bool exit, int code,
                                                   const GalleryMovieOptions& options);

} // namespace movelle::effects
