/*
 * Builds the player configuration of one presentation from the run's options and from whether
 * music, logo and photo were found. The frame rate is derived from the two option indices.
 */
#include "package/player_configuration.h"

#include "package/output_options.h"

namespace movelle::package {

double playingFrameRate(int slideFps, int playSpeed) {
  static constexpr int kBase[] = {12, 18, 24, 30};
  static constexpr double kSpeed[] = {0.25, 0.5, 0.75, 1, 1.25, 1.5, 1.75, 2};
  // Out-of-range indices fall back to 12 and 1 instead of reading past the tables. For example,
  // slideFps 2 and playSpeed 5 give 24 × 1.5 = 36.
  const int base = slideFps >= 0 && slideFps <= 3 ? kBase[slideFps] : 12;
  const double speed = playSpeed >= 0 && playSpeed <= 7 ? kSpeed[playSpeed] : 1;
  return base * speed;
}

PlayerConfiguration makePlayerConfiguration(const OutputOptions& options, const std::string& presentationPath,
                                            bool backgroundMusic, bool logo, bool photo) {
  PlayerConfiguration configuration;
  configuration.presentationPath = presentationPath;
  // An empty model option becomes "Full", the first built-in model.
  configuration.model = options.playerModel.empty() ? "Full" : options.playerModel;
  configuration.loop = options.loopPlay;
  configuration.byMouse = options.byMouse;
  configuration.frameRate = playingFrameRate(options.slideFps, options.playSpeed);
  configuration.backgroundMusic = backgroundMusic;
  configuration.logo = logo;
  configuration.authorName = options.authorName;
  configuration.authorMail = options.authorMail;
  configuration.authorDescription = options.authorDescription;
  configuration.photo = photo;
  return configuration;
}

} // namespace movelle::package
