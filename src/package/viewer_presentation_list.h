// The viewer program's reading of "Data.dat": which presentations a viewer or CD output holds
// and in which folder each one's movies are.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace movelle::package {

struct ViewerPresentation {
  std::string fileName; // "Lesson 1.ppt", as shown in the list
  std::string folder;   // "Lesson 1": one folder name inside the output folder
};

// One entry per well-formed line ("Lesson 1.ppt=Lesson 1\shell.swf"). Lines whose folder is not
// one plain folder name (empty, ".", "..", or holding a separator) are dropped, so that the
// viewer never looks outside its output folder.
std::vector<ViewerPresentation> parseViewerPresentations(const std::string& dataDat);

// Reads "Data.dat" in `outputFolder`; throws std::runtime_error naming the file when it cannot be
// read or is larger than a presentation list can be.
std::vector<ViewerPresentation> readViewerPresentations(const std::filesystem::path& outputFolder);

} // namespace movelle::package
