// Names the output is made of: the folder of each presentation (its file name without extension,
// trimmed of blanks) and the LMS package identifier. Folder names come from file and project
// names a user chose, so a name that would not be one plain folder inside the output folder is
// refused before anything is created or cleared.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace movelle::package {

class UnsafeFolderNameError : public std::invalid_argument {
public:
  using std::invalid_argument::invalid_argument;
};

// The file name without its last extension, trimmed of blanks and control characters at both
// ends ("  Lesson 1 .ppt" -> "Lesson 1", "a.b.ppt" -> "a.b", ".ppt" -> "").
std::string presentationBaseName(const std::filesystem::path& presentation);

// Why `name` cannot be a folder inside the output folder, or an empty string when it can: it is
// empty, "." or "..", or holds a path separator ('/' or '\') or a NUL.
std::string folderNameProblem(const std::string& name);

// presentationBaseName, checked with folderNameProblem; throws UnsafeFolderNameError naming the
// presentation and the reason.
std::string presentationFolderName(const std::filesystem::path& presentation);

// The names made distinct where two are the same ignoring ASCII case (as the file systems of
// CDs and of other systems compare them): the second "Talk" becomes "Talk (2)", and so on. Empty
// names stay empty and take no number.
std::vector<std::string> distinctFolderNames(const std::vector<std::string>& names);

// The folder name of each presentation of a run, made distinct with distinctFolderNames. A
// presentation whose name cannot be a folder gets an empty name and the reason in `errors`.
struct PresentationFolderNames {
  std::vector<std::string> names;
  std::vector<std::string> errors;
};
PresentationFolderNames presentationFolderNames(const std::vector<std::string>& presentations);

// The extension of a file name in lower case, with its dot (".wav"), or "".
std::string lowerCaseExtension(const std::filesystem::path& file);

// The package identifier: blanks become "_"; a name that reads as a number as a whole gets "zq"
// in front; "." becomes "_". The result is then made a valid XML identifier (NCName): any other
// character outside ASCII letters, digits, '-' and '_' becomes "_", and "zq" is put in front
// when it would not start with a letter or "_" ("2007" -> "zq2007", "Unit 1.2" -> "Unit_1_2").
std::string lmsIdentifier(const std::string& baseName);

} // namespace movelle::package
