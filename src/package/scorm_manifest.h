// The LMS package manifest ("imsmanifest.xml") for SCORM 1.2 and SCORM 2004, and the lists of
// files it names.
#pragma once

#include "package/output_options.h"

#include <filesystem>
#include <string>
#include <vector>

namespace movelle::package {

// The content files of a presentation folder in manifest order, relative with '/', each when
// present: "shell.swf", "player.swf", "player.html", "swfs.xml", "attach.xml", "logo.jpg", "photo.jpg";
// "data/" + each ".swf" of the data folder by name; then what else the player needs when present
// ("Model.xml", "sound.mp3", "flvPlayer.swf", the data folder's other files, the "ruffle/"
// player files, the "fonts/" movies).
std::vector<std::string> presentationContentFiles(const std::filesystem::path& folder);

// The runtime and schema files of the version's runtime archive, in manifest order.
const std::vector<std::string>& runtimeFiles(LmsVersion version);

// The manifest document (UTF-8). `identifier` is already a valid XML identifier (lmsIdentifier);
// file names become percent-encoded links.
std::string scormManifest(LmsVersion version, const std::string& identifier, const std::string& title,
                          const std::vector<std::string>& files);

} // namespace movelle::package
