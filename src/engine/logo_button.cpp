/*
 * Adds a clickable logo to a movie from two pictures in the application folder, or adds nothing
 * when the folder or either picture is missing.
 */
#include "engine/logo_button.h"

#include "engine/image_shape.h"
#include "swf/movie/flash_image.h"
#include "swf/movie/flash_movie.h"
#include "swf/movie/flash_shape.h"

#include <system_error>

namespace movelle::engine {

bool AddLogoButton(swf::TFlashMovie& movie, const std::filesystem::path& appFolder) {
  if (appFolder.empty()) return false;
  const auto up = appFolder / kLogoUpPicture, down = appFolder / kLogoDownPicture;
  std::error_code error;
  // The error_code overloads make an unreadable path count as missing instead of throwing.
  if (!std::filesystem::is_regular_file(up, error) || !std::filesystem::is_regular_file(down, error)) return false;
  swf::TFlashImage& upImage = AddImage(movie, up.string());
  swf::TFlashImage& downImage = AddImage(movie, down.string());
  swf::TFlashShape& upShape = AddImageShape(movie, upImage, upImage.Width(), upImage.Height());
  swf::TFlashShape& downShape = AddImageShape(movie, downImage, downImage.Width(), downImage.Height());
  auto& button = movie.AddButton(false, true);
  // The normal picture also defines the hit area. The second picture shows while the button is
  // hovered or pressed.
  button.AddRecord(&upShape, swf::kButtonUp | swf::kButtonHitTest, 1);
  button.AddRecord(&downShape, swf::kButtonDown | swf::kButtonOver, 2);
  button.OnReleaseActions().GetUrl(kProductHomePage, "_blank");
  // Depth 65534 keeps the button above the slide's shapes, whose depths stop at 65000. The corner
  // is set so the normal picture ends at the movie's bottom right: a 720 x 540 movie with a 236 x
  // 84 picture gives 484, 456.
  movie.PlaceObject(&button, 65534)
      .SetTranslate(int(movie.Width()) - upImage.Width(), int(movie.Height()) - upImage.Height());
  return true;
}

} // namespace movelle::engine
