#include "package/lms_package.h"

#include "package/aicc_course_files.h"
#include "package/output_names.h"
#include "package/scorm_manifest.h"
#include "package/zip_archive.h"

#include "platform/safe_output_file.h"

namespace movelle::package {

namespace fs = std::filesystem;

const char* runtimeArchiveName(LmsVersion version) {
  return version == LmsVersion::Scorm2004 ? "lms13.zip" : "lms12.zip";
}

namespace {

void writePackageText(const fs::path& folder, const std::string& name, const std::string& text) {
  platform::writeFileInFolder(folder, name, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

} // namespace

void buildLmsPackage(const LmsPackageRequest& request) {
  if (request.runtimeArchive) extractZip(*request.runtimeArchive, request.folder);
  if (request.version == LmsVersion::Aicc) {
    for (const AiccCourseFile& file : aiccCourseFiles(lmsIdentifier(request.baseName), request.baseName))
      writePackageText(request.folder, file.name, file.text);
    zipFolder(request.folder, request.archive);
    return;
  }
  // The manifest names the files that are there: a runtime archive that was missing or lacks a
  // file leaves no name of a file the package does not hold.
  std::vector<std::string> files = presentationContentFiles(request.folder);
  for (const auto& name : runtimeFiles(request.version)) {
    std::error_code ec;
    if (name == "imsmanifest.xml" || fs::is_regular_file(fs::symlink_status(request.folder / name, ec)))
      files.push_back(name);
  }
  const std::string manifest = scormManifest(request.version, lmsIdentifier(request.baseName), request.baseName, files);
  writePackageText(request.folder, "imsmanifest.xml", manifest);
  zipFolder(request.folder, request.archive);
}

} // namespace movelle::package
