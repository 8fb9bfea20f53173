// The files of the viewer and CD outputs in the project output folder: the presentation list
// "Data.dat" the viewer program reads, "autorun.inf" for the CD.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace movelle::package {

// One line per presentation: its file name with extension, "=", and its folder name followed by
// "\shell.swf" (the viewer's path form): "Lesson 1.ppt=Lesson 1\shell.swf".
std::string dataDatLine(const std::filesystem::path& presentation, const std::string& folderName);

// "[AutoRun]", "Open=Viewer.exe", "Icon=Viewer.ico".
std::vector<std::string> autorunLines();

} // namespace movelle::package
