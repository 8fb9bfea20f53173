// The marker an output folder carries: the list of the files and folders this program wrote into
// it. Only what the marker lists is ever removed again; anything else in the folder is the
// user's.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace movelle::package {

inline constexpr const char* kOutputMarkerName = ".movelle-output";

struct MarkedEntry {
  std::string relativePath; // below the output folder, '/'-separated
  bool folder = false;
  bool operator==(const MarkedEntry&) const = default;
};

struct OutputMarker {
  std::string programVersion;
  std::vector<MarkedEntry> entries;
};

// The marker's text: a comment for whoever opens it, a format line, the version and one line per
// entry ("f NAME" or "d NAME"); '%', CR and LF in names are written as %25, %0D and %0A.
std::string outputMarkerText(const OutputMarker& marker);

// Reads the text back. Nothing when the text is not a marker of this program (no format line).
// Lines it does not understand, and names that are not plain relative paths, are left out.
std::optional<OutputMarker> parseOutputMarker(const std::string& text);

// The marker of `folder`, or nothing when it has none, or when the file there is not one of ours
// (a link, not a regular file, too large, or not in the marker's format).
std::optional<OutputMarker> readOutputMarker(const std::filesystem::path& folder);

// Replaces the marker of `folder` as a whole (written beside it, then renamed over it). Throws
// std::runtime_error naming the file.
void writeOutputMarker(const std::filesystem::path& folder, const OutputMarker& marker);

} // namespace movelle::package
