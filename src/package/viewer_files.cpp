#include "package/viewer_files.h"

namespace movelle::package {

std::string dataDatLine(const std::filesystem::path& presentation, const std::string& folderName) {
  // The folder name is the trimmed one the presentation's files really went to.
  return presentation.filename().string() + "=" + folderName + "\\shell.swf";
}

std::vector<std::string> autorunLines() { return {"[AutoRun]", "Open=Viewer.exe", "Icon=Viewer.ico"}; }

} // namespace movelle::package
