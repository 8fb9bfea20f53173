// The project file (".qvp"): an XML document
//   <Pro Name="Lesson"><PPts><PPt0>/path/a.ppt</PPt0><PPt1>...</PPt1></PPts><Info/></Pro>
// holding the presentation paths in conversion order.
#pragma once

#include <QByteArray>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace movelle::package {

struct ProjectDocument {
  std::string name;               // the Name attribute of Pro
  std::vector<std::string> files; // presentation paths, in order
};

// A project file that cannot be read. what() is "Invalid project! FILE: REASON"; the message
// shown to users is kInvalidProjectMessage.
class InvalidProjectError : public std::runtime_error {
public:
  static constexpr const char* kInvalidProjectMessage = "Invalid project!";
  InvalidProjectError(const std::string& file, const std::string& reason);
};

// Largest project file read; real ones hold a few paths.
inline constexpr qint64 kMaxProjectFileBytes = 4 * 1024 * 1024;

// Parses the document; throws InvalidProjectError (naming `file`) when it is not XML or its root
// is not Pro. The presentation paths are the texts of the children of Pro's first child element.
ProjectDocument parseProjectXml(const QByteArray& xml, const std::string& file);
// The document as UTF-8 XML. Throws std::invalid_argument for a path that XML cannot hold
// (control characters, bytes that are not UTF-8), rather than writing a file that cannot be read.
QByteArray serializeProjectXml(const ProjectDocument& document);

// Reads and parses a project file; throws InvalidProjectError.
ProjectDocument readProjectFile(const std::filesystem::path& file);
// Replaces the file as a whole: a failed write leaves the previous file as it was.
// Throws std::runtime_error naming the file.
void writeProjectFile(const std::filesystem::path& file, const ProjectDocument& document);

} // namespace movelle::package
