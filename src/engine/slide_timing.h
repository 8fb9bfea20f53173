// Frame arithmetic of a slide movie: the pause added at the end of a slide when slides are
// delayed, and the frames a slide that advances on time still needs.
#pragma once

namespace movelle::engine {

// The end pause in frames for a slide that has `framesSoFar` frames at `frameRate`.
int EndPauseFrames(int framesSoFar, int frameRate);

// Frames to add so that a slide advancing after `advanceSeconds` lasts that long (0 when it
// already does).
int AdvanceTimeFrames(int framesSoFar, int frameRate, double advanceSeconds);

// Rounding to the nearest integer, ties to even.
int RoundHalfEven(double value);

} // namespace movelle::engine
