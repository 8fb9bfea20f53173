/*
 * Keeps TSwfPro's list of presentation paths, its file name and its Modified flag in step, and
 * moves the list to and from disk through readProjectFile and writeProjectFile. Every edit of the
 * list sets Modified. load, write and a changed file name clear it, and save writes only while it
 * is set.
 */
#include "package/project.h"

#include "package/project_file.h"
#include "platform/log_writer.h"

#include <stdexcept>

namespace movelle::package {

namespace {

// The stem drops the folder and the last extension: "/p/deck.qvp" gives "deck".
std::string nameOf(const std::string& fileName) { return std::filesystem::path(fileName).stem().string(); }

} // namespace

std::string projectFileNameFor(const std::string& typedName) {
  return typedName.find(".qvp") == std::string::npos ? typedName + ".qvp" : typedName;
}

bool TSwfPro::removeFile(const std::string& path) {
  modified_ = true;
  // Searching from the end finds the last match; std::next(it).base() is the forward iterator to
  // that same element, which is what erase needs.
  for (auto it = files_.rbegin(); it != files_.rend(); ++it) {
    if (*it == path) {
      files_.erase(std::next(it).base());
      return true;
    }
  }
  return false;
}

void TSwfPro::removeAt(std::size_t index) {
  if (index >= files_.size())
    throw std::out_of_range("the project has no presentation at position " + std::to_string(index));
  files_.erase(files_.begin() + static_cast<std::ptrdiff_t>(index));
  modified_ = true;
}

void TSwfPro::addFiles(const std::vector<std::string>& paths) {
  files_.insert(files_.end(), paths.begin(), paths.end());
  modified_ = true;
}

void TSwfPro::clear() {
  files_.clear();
  fileName_.clear();
  modified_ = true;
}

void TSwfPro::setFileName(const std::string& path) {
  if (path == fileName_) return;
  fileName_ = path;
  name_ = nameOf(path);
  modified_ = false;
}

void TSwfPro::load(const std::string& path) {
  // Parsed in full before anything changes, so a bad file leaves the current project intact.
  ProjectDocument document = readProjectFile(path);
  // Nothing is assigned until readProjectFile has returned, so a throw leaves all four fields as
  // they were; the name comes from the path, and the document's own Name is not used.
  fileName_ = path;
  name_ = nameOf(path);
  files_ = std::move(document.files);
  modified_ = false;
}

void TSwfPro::write(const std::string& path) {
  // The name stored in the file comes from FileName, not from path, so writing a copy elsewhere
  // keeps the project's own name.
  name_ = nameOf(fileName_);
  writeProjectFile(path, ProjectDocument{name_, files_});
  modified_ = false;
}

void TSwfPro::save(platform::LogHandle* log) {
  if (!modified_) return;
  if (fileName_.empty()) throw std::logic_error("the project has no file name yet");
  write(fileName_);
  platform::WriteLog(log, platform::kLogEvent, "pros", "project " + fileName_ + " be saved!");
}

void TSwfPro::saveAs(const std::string& typedName, platform::LogHandle* log) {
  const std::string previousFileName = fileName_;
  const std::string previousName = name_;
  const bool previousModified = modified_;
  try {
    setFileName(projectFileNameFor(typedName));
    // Forced on so that save writes even when setFileName found the same name and left the flag
    // alone, or the project had no edits.
    modified_ = true;
    save(log);
  } catch (...) {
    // All three fields are put back because setFileName has already replaced them by the time save
    // throws.
    fileName_ = previousFileName;
    name_ = previousName;
    modified_ = previousModified;
    throw;
  }
}

} // namespace movelle::package
