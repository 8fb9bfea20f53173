// The logo button in the bottom right corner of a slide movie: two 236 x 84 pictures (normal,
// and pressed or hovered) from the application folder; pressing it opens the product's home
// page in a new window. Without both pictures there is no button.
#pragma once

#include <filesystem>

namespace movelle::swf {
class TFlashMovie;
}

namespace movelle::engine {

inline constexpr const char* kLogoUpPicture = "iLogoa.jpg";
inline constexpr const char* kLogoDownPicture = "iLogob.jpg";
inline constexpr const char* kProductHomePage = "https://movelle.korvane.example/";

// Returns whether the button was added.
bool AddLogoButton(swf::TFlashMovie& movie, const std::filesystem::path& appFolder);

} // namespace movelle::engine
