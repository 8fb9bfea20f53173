// TSwfPro: the current project, an ordered list of presentation files converted together, and
// the project file it is kept in.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace movelle::platform {
class LogHandle;
}

namespace movelle::package {

// The file name a typed project name is saved under: ".qvp" is appended unless the name already
// contains it anywhere ("deck" -> "deck.qvp", "deck.qvp.bak" stays).
std::string projectFileNameFor(const std::string& typedName);

class TSwfPro {
public:
  const std::string& name() const { return name_; }         // FileName without folder and extension
  const std::string& fileName() const { return fileName_; } // empty for a project never saved
  const std::vector<std::string>& files() const { return files_; }
  bool modified() const { return modified_; }

  // Removes the last entry equal to path (case-sensitive); true when one was found. The project
  // counts as modified either way.
  bool removeFile(const std::string& path);
  // Removes the entry at a zero-based position; throws std::out_of_range.
  void removeAt(std::size_t index);
  void addFiles(const std::vector<std::string>& paths);
  // Empties the list and forgets the file name.
  void clear();
  // Takes a new file name (and the name from it); clears Modified when it differs.
  void setFileName(const std::string& path);

  // Reads the project file and makes it the current project (file name, name, list; not
  // modified). Throws InvalidProjectError naming the file and the reason, and then changes
  // nothing. Paths read are kept as text, never opened here.
  void load(const std::string& path);
  // Writes the list to path under the name taken from FileName; clears Modified.
  // Throws std::runtime_error on failure.
  void write(const std::string& path);
  // Writes to FileName when modified, logging "project FILE be saved!" (category "pros").
  // Throws std::logic_error when the project has no file name yet (use saveAs), and
  // std::runtime_error when writing fails; Modified then stays set.
  void save(platform::LogHandle* log = nullptr);
  // Saves under projectFileNameFor(typedName) and makes that the file name. On failure the
  // previous file name and Modified flag are restored and the error is rethrown.
  void saveAs(const std::string& typedName, platform::LogHandle* log = nullptr);

private:
  std::string name_;
  std::string fileName_;
  std::vector<std::string> files_;
  bool modified_ = false;
};

} // namespace movelle::package
