// The account of one output folder over a run: which of its entries this program wrote. Before a
// run the folder is checked (no input inside it; a folder holding files of someone else is not
// used unless asked) and cleared of what the last run's marker lists, and nothing else; while the
// run goes, the marker is rewritten to list what this run wrote, so that it stays right when the
// run is cancelled or fails.
#pragma once

#include "package/output_marker.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace movelle::package {

// The folder cannot be used as it is; nothing in it was changed.
class OutputFolderRefused : public std::runtime_error {
public:
  enum class Reason { HoldsAnInput, HoldsOtherFiles, NotAFolder, TooManyEntries };
  OutputFolderRefused(Reason reason, const std::string& message) : std::runtime_error(message), reason_(reason) {}
  Reason reason() const { return reason_; }

private:
  Reason reason_;
};

struct OutputFolderPolicy {
  // Use a folder that holds entries this program did not write: they stay, and only files of the
  // same name as one the run writes are overwritten.
  bool keepExisting = false;
};

// What is in a folder at one moment, by '/'-separated path relative to it; links are not followed.
struct EntryFacts {
  enum class Kind { File, Folder, Link, Other } kind = Kind::Other;
  std::uint64_t device = 0, inode = 0, size = 0;
  std::int64_t modifiedNs = 0;
  bool sameAs(const EntryFacts& other) const {
    return kind == other.kind && device == other.device && inode == other.inode && size == other.size &&
           modifiedNs == other.modifiedNs;
  }
};
using FolderSnapshot = std::map<std::string, EntryFacts>;

// The entries below `folder`, the marker left out. Throws OutputFolderRefused past `maxEntries`.
FolderSnapshot snapshotFolder(const std::filesystem::path& folder, std::size_t maxEntries);

// The first of `inputs` that lies inside `folder` (or is it), comparing resolved paths.
std::optional<std::filesystem::path> inputInsideFolder(const std::filesystem::path& folder,
                                                       const std::vector<std::filesystem::path>& inputs);

// What preparing a folder would do, without doing it.
struct OutputFolderPlan {
  bool marked = false;                  // the folder carries our marker
  std::vector<MarkedEntry> toRemove;    // listed entries that are there now
  std::vector<std::string> othersKept;  // top-level entries not listed, which stay
};

// Checks `folder` as the constructor below does and says what it would remove. Throws
// OutputFolderRefused when the run would be refused.
OutputFolderPlan planOutputFolder(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& inputs,
                                  OutputFolderPolicy policy);

class OutputLedger {
public:
  static constexpr std::size_t kMaxEntries = 200000;

  // Checks and prepares `folder` (created when missing) and writes its marker. Throws
  // OutputFolderRefused, before anything is written or removed, when an input lies inside it, when
  // it is a link or not a folder, or when it holds entries without our marker and the policy does
  // not say to keep them; std::runtime_error when the marker cannot be written.
  OutputLedger(std::filesystem::path folder, const std::vector<std::filesystem::path>& inputs,
               OutputFolderPolicy policy, std::string programVersion);

  const std::filesystem::path& folder() const { return folder_; }
  // Top-level entries of the folder this program did not write, which the run leaves alone.
  const std::vector<std::string>& othersKept() const { return othersKept_; }
  // Listed entries that could not be removed ("path: reason").
  const std::vector<std::string>& removalFailures() const { return removalFailures_; }

  // Our entries now: what the last marker listed and is still there, and what this run made or
  // replaced since it began.
  std::vector<MarkedEntry> ourEntries() const;

  // Rewrites the marker to list ourEntries(). Throws std::runtime_error naming the file.
  void save();

  // Removes the files this run wrote directly in the subfolder `relativeFolder` (scratch files
  // such as the sounds the slides were mixed from); files that were there before stay.
  void removeWrittenFilesIn(const std::string& relativeFolder);

private:
  bool writtenThisRun(const std::string& relativePath, const EntryFacts& now) const;

  std::filesystem::path folder_;
  std::string programVersion_;
  FolderSnapshot before_;
  std::vector<MarkedEntry> stillListed_;
  std::vector<std::string> othersKept_;
  std::vector<std::string> removalFailures_;
};

} // namespace movelle::package
