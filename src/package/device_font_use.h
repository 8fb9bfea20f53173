// The device fonts a presentation's movies name: font definitions without glyph outlines, which
// the player must supply, and the characters their texts show.
#pragma once

#include <compare>
#include <cstddef>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace movelle::package {

struct DeviceFontFace {
  std::string family; // as the movie names it, UTF-8
  bool bold = false;
  bool italic = false;
  auto operator<=>(const DeviceFontFace&) const = default;
};

struct DeviceFontUse {
  std::set<DeviceFontFace> faces;
  std::set<char32_t> characters; // the texts' characters and the font tags' code tables
  std::vector<std::string> problems; // movies that could not be read, named with the reason
};

// Bounds on what one presentation may ask for, so a hostile movie cannot make the font movies
// grow without end.
inline constexpr size_t kMaxDeviceFontFaces = 64;
inline constexpr size_t kMaxDeviceFontCharacters = 20000;
inline constexpr size_t kMaxFontFamilyLength = 64;

// Adds what one movie file names. A movie that cannot be read adds a problem, never throws.
void collectDeviceFonts(const std::filesystem::path& movie, DeviceFontUse& use);

// The movies of a presentation folder: its own (the player and shell) and those of its "data"
// folder (the slides and masters), in name order.
std::vector<std::filesystem::path> presentationMovies(const std::filesystem::path& folder);

} // namespace movelle::package
