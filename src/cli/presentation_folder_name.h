// The folder a command writes one of several presentations into: named after the file, made
// safe (it never leaves the output folder), and distinct from the others of the run even when
// two inputs share a base name (a/talk.ppt and b/talk.ppt become talk and talk-2).
#pragma once

#include <set>
#include <string>

namespace movelle::cli {

// `taken` holds the names given so far in this run; the new name is added to it.
std::string presentationFolderName(const std::string& path, std::set<std::string>& taken);

} // namespace movelle::cli
