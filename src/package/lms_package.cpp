#include "package/lms_package.h"

#include "package/html_pages.h"
#include "package/output_names.h"
#include "package/scorm_manifest.h"
#include "package/zip_archive.h"

#include "platform/safe_output_file.h"

namespace movelle::package {

namespace fs = std::filesystem;

const char* runtimeArchiveName(LmsVersion version) {
  return version == LmsVersion::Scorm12 ? "lms12.zip" : "lms13.zip";
}

void buildLmsPackage(const LmsPackageRequest& request) {
  if (request.runtimeArchive) extractZip(*request.runtimeArchive, request.folder);
  // The manifest names the files that are there: a runtime archive that was missing or lacks a
  // file leaves no name of a file the package does not hold.
  std::vector<std::string> files = presentationContentFiles(request.folder);
  for (const auto& name : runtimeFiles(request.version)) {
    std::error_code ec;
    if (name == "imsmanifest.xml" || fs::is_regular_file(fs::symlink_status(request.folder / name, ec)))
      files.push_back(name);
  }
  const std::string manifest = joinPageLines(
      scormManifestLines(request.version, lmsIdentifier(request.baseName), request.baseName, files));
  platform::writeFileInFolder(request.folder, "imsmanifest.xml",
                              {reinterpret_cast<const uint8_t*>(manifest.data()), manifest.size()});
  zipFolder(request.folder, request.archive);
}

} // namespace movelle::package
