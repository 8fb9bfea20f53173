// The files of the viewer and CD outputs in the project output folder: the presentation list
// "Data.dat" the viewer program reads, "autorun.inf" for the CD; and the player page the viewer
// program serves.
#pragma once

#include "package/html_pages.h"

#include <filesystem>
#include <string>
#include <vector>

namespace movelle::package {

// One line per presentation: its file name with extension, "=", and its folder name followed by
// "\shell.swf" (the viewer's path form): "Lesson 1.ppt=Lesson 1\shell.swf".
std::string dataDatLine(const std::filesystem::path& presentation, const std::string& folderName);

// "[AutoRun]", "Open=Viewer.exe", "Icon=Viewer.ico".
std::vector<std::string> autorunLines();

// The player page the viewer serves for one presentation: the web output's page, except that it
// stays open when no other page opened it. The viewer opens it in a browser tab of its own, which
// the web page's "close when there is no opener" would shut at once.
std::vector<std::string> viewerPlayerPageLines(const std::string& fileName, const RuffleLocation& ruffle);

} // namespace movelle::package
