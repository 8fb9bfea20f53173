// The AICC course structure of one converted presentation: a course of one assignable unit (the
// presentation's "index.html"), described by the four files an AICC LMS imports: the course
// (".crs"), the assignable unit (".au"), its descriptor (".des") and the course structure (".cst").
#pragma once

#include <string>
#include <vector>

namespace movelle::package {

struct AiccCourseFile {
  std::string name; // file name in the presentation folder
  std::string text; // CR LF line ends
};

// The four files, named `identifier` + extension. `identifier` is a valid XML identifier
// (lmsIdentifier), so it is a plain file name; the title may hold any text: quotes are doubled
// in the quoted fields and line breaks become blanks.
std::vector<AiccCourseFile> aiccCourseFiles(const std::string& identifier, const std::string& title);

} // namespace movelle::package
