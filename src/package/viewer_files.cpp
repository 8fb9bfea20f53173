#include "package/viewer_files.h"

namespace movelle::package {

std::string dataDatLine(const std::filesystem::path& presentation, const std::string& folderName) {
  // The folder name is the trimmed one the presentation's files really went to.
  return presentation.filename().string() + "=" + folderName + "\\shell.swf";
}

std::vector<std::string> autorunLines() { return {"[AutoRun]", "Open=Viewer.exe", "Icon=Viewer.ico"}; }

std::vector<std::string> viewerPlayerPageLines(const std::string& fileName, const RuffleLocation& ruffle) {
  std::vector<std::string> lines = playerPageLines(fileName, false, ruffle);
  for (std::string& line : lines)
    if (line.rfind("<body ", 0) == 0) line = "<body leftmargin=\"0\" topmargin=\"0\">";
  return lines;
}

} // namespace movelle::package
