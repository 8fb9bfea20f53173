// The LMS package of one converted presentation: the runtime (scripts, pages and schemas) from the
// version's runtime archive, the manifest (SCORM) or the course structure files (AICC), and the
// whole folder packed into one zip archive.
#pragma once

#include "package/output_options.h"

#include <filesystem>
#include <optional>
#include <string>

namespace movelle::package {

// "lms12.zip" for SCORM 1.2 and AICC (its scripts speak AICC when the LMS launches them with
// AICC parameters), "lms13.zip" for SCORM 2004: the runtime archives shipped with the program.
const char* runtimeArchiveName(LmsVersion version);

struct LmsPackageRequest {
  std::filesystem::path folder;  // the presentation folder, already holding the player and data
  std::string baseName;          // the presentation's name: the package title and identifier
  LmsVersion version = LmsVersion::Scorm2004;
  std::optional<std::filesystem::path> runtimeArchive; // none: packed without the runtime files
  std::filesystem::path archive; // where the package goes (next to the folder, ".zip")
};

// Unpacks the runtime into the folder, writes "imsmanifest.xml" naming every file of the
// package that is there (SCORM) or the four AICC course files, and packs the folder. Throws ZipError or std::runtime_error naming the
// file and the reason.
void buildLmsPackage(const LmsPackageRequest& request);

} // namespace movelle::package
