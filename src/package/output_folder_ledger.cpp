/*
 * Tracks, through a marker file in the output folder, which entries this program wrote, so that a
 * later run removes only those. The constructor first checks the folder: no input may lie inside
 * it, it may not be a link or a non-folder, and it must be marked, empty or allowed to keep its
 * contents. It then removes what the old marker lists and snapshots what remains. Entries written
 * later are found by comparing a fresh snapshot with that first snapshot. save() rewrites the
 * marker from ourEntries(), and removeWrittenFilesIn() deletes only files of one subfolder that
 * this run wrote. planOutputFolder makes the same checks without changing anything.
 */
#include "package/output_folder_ledger.h"

#include "platform/remove_below.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>

namespace movelle::package {

namespace fs = std::filesystem;

namespace {

// The marker and its ".new" file are skipped by every snapshot, so they are never listed as ours
// or as someone else's.
bool isMarkerFile(const std::string& relativePath) {
  return relativePath == kOutputMarkerName || relativePath == std::string(kOutputMarkerName) + ".new";
}

// Built from lstat results, so a symbolic link is recorded as Link and not as its target. For
// example, tv_sec 2 and tv_nsec 5 give modifiedNs 2000000005.
EntryFacts factsOf(const struct stat& facts) {
  EntryFacts entry;
  entry.kind = S_ISREG(facts.st_mode)   ? EntryFacts::Kind::File
               : S_ISDIR(facts.st_mode) ? EntryFacts::Kind::Folder
               : S_ISLNK(facts.st_mode) ? EntryFacts::Kind::Link
                                        : EntryFacts::Kind::Other;
  entry.device = static_cast<std::uint64_t>(facts.st_dev);
  entry.inode = static_cast<std::uint64_t>(facts.st_ino);
  entry.size = static_cast<std::uint64_t>(facts.st_size);
  entry.modifiedNs = static_cast<std::int64_t>(facts.st_mtim.tv_sec) * 1000000000 + facts.st_mtim.tv_nsec;
  return entry;
}

// weakly_canonical resolves links in the part of the path that exists. If that fails, the
// absolute, lexically normalised path is used, so a comparison is still possible.
fs::path resolvedPath(const fs::path& path) {
  std::error_code ec;
  fs::path resolved = fs::weakly_canonical(fs::absolute(path, ec), ec);
  if (ec) resolved = fs::absolute(path, ec).lexically_normal();
  return resolved;
}

// Compares whole path components, not characters. "/out/ab" is therefore not inside "/out/a",
// while "/out/P/x.ppt" is inside "/out/P/".
bool liesInsideOrIs(const fs::path& inner, const fs::path& outer) {
  auto i = inner.begin();
  for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
    if (o->empty()) continue; // a trailing separator
    if (i == inner.end() || *i != *o) return false;
  }
  return true;
}

// Only the topmost of nested paths: "Music" stands for "Music/a.mp3" too.
std::vector<std::string> topmostOnly(std::vector<std::string> paths) {
  // After sorting, a folder comes before the paths below it, so comparing with the last path kept
  // is enough. For example, "Music/a.mp3", "Music" and "Notes" give "Music" and "Notes".
  std::sort(paths.begin(), paths.end());
  std::vector<std::string> top;
  for (const std::string& path : paths)
    if (top.empty() || path.rfind(top.back() + "/", 0) != 0) top.push_back(path);
  return top;
}

// The input check comes first, so a refusal happens before anything is touched. A folder that does
// not exist yet gives no marker and nothing to clear. lstat is used so that a link is refused
// rather than followed. Without a marker and without keepExisting, the first entry found refuses
// the folder.
std::optional<OutputMarker> checkOutputFolder(const fs::path& folder, const std::vector<fs::path>& inputs,
                                              OutputFolderPolicy policy) {
  if (auto input = inputInsideFolder(folder, inputs))
    throw OutputFolderRefused(OutputFolderRefused::Reason::HoldsAnInput,
                              "the output folder " + folder.string() + " holds the input " + input->string() +
                                  ": nothing was written or removed; choose another output folder or folder name");
  struct stat facts {};
  if (::lstat(folder.c_str(), &facts) != 0) {
    if (errno == ENOENT) return std::nullopt;
    throw OutputFolderRefused(OutputFolderRefused::Reason::NotAFolder,
                              "cannot use the output folder " + folder.string() + ": " + std::strerror(errno));
  }
  if (S_ISLNK(facts.st_mode))
    throw OutputFolderRefused(OutputFolderRefused::Reason::NotAFolder,
                              "the output folder " + folder.string() +
                                  " is a symbolic link: the output is not written through it");
  if (!S_ISDIR(facts.st_mode))
    throw OutputFolderRefused(OutputFolderRefused::Reason::NotAFolder,
                              "the output folder " + folder.string() + " exists and is not a folder");
  if (auto marker = readOutputMarker(folder)) return marker;
  if (policy.keepExisting) return std::nullopt;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    throw OutputFolderRefused(OutputFolderRefused::Reason::HoldsOtherFiles,
                              "the output folder " + folder.string() + " already holds files this program did not write (\"" +
                                  name + "\"): nothing was written or removed");
  }
  if (ec)
    throw OutputFolderRefused(OutputFolderRefused::Reason::NotAFolder,
                              "cannot read the output folder " + folder.string() + ": " + ec.message());
  return std::nullopt;
}

std::vector<platform::EntryBelow> asEntriesBelow(const std::vector<MarkedEntry>& entries) {
  std::vector<platform::EntryBelow> below;
  for (const MarkedEntry& entry : entries) below.push_back({entry.relativePath, entry.folder});
  return below;
}

} // namespace

// Links are not descended into, and folders that cannot be read are skipped. An entry that
// vanishes before its lstat is left out. The marker files do not count toward maxEntries.
FolderSnapshot snapshotFolder(const fs::path& folder, std::size_t maxEntries) {
  FolderSnapshot snapshot;
  std::error_code ec;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::string relative = it->path().lexically_relative(folder).generic_string();
    if (isMarkerFile(relative)) continue;
    if (snapshot.size() >= maxEntries)
      throw OutputFolderRefused(OutputFolderRefused::Reason::TooManyEntries,
                                "the output folder " + folder.string() + " holds more than " +
                                    std::to_string(maxEntries) + " entries");
    struct stat facts {};
    if (::lstat(it->path().c_str(), &facts) != 0) continue;
    snapshot[relative] = factsOf(facts);
  }
  return snapshot;
}

std::optional<fs::path> inputInsideFolder(const fs::path& folder, const std::vector<fs::path>& inputs) {
  const fs::path resolvedFolder = resolvedPath(folder);
  for (const fs::path& input : inputs)
    if (!input.empty() && liesInsideOrIs(resolvedPath(input), resolvedFolder)) return input;
  return std::nullopt;
}

OutputFolderPlan planOutputFolder(const fs::path& folder, const std::vector<fs::path>& inputs, OutputFolderPolicy policy) {
  OutputFolderPlan plan;
  const std::optional<OutputMarker> marker = checkOutputFolder(folder, inputs, policy);
  std::error_code ec;
  // A folder that does not exist yet gives an empty plan.
  if (!fs::is_directory(fs::symlink_status(folder, ec))) return plan;
  const FolderSnapshot now = snapshotFolder(folder, OutputLedger::kMaxEntries);
  std::set<std::string> listed;
  if (marker) {
    plan.marked = true;
    for (const MarkedEntry& entry : marker->entries) {
      listed.insert(entry.relativePath);
      // Only listed entries that still exist are planned for removal.
      if (now.count(entry.relativePath)) plan.toRemove.push_back(entry);
    }
  }
  std::vector<std::string> others;
  for (const auto& [path, facts] : now)
    if (!listed.count(path)) others.push_back(path);
  plan.othersKept = topmostOnly(std::move(others));
  return plan;
}

OutputLedger::OutputLedger(fs::path folder, const std::vector<fs::path>& inputs, OutputFolderPolicy policy,
                           std::string programVersion)
    : folder_(std::move(folder)), programVersion_(std::move(programVersion)) {
  const std::optional<OutputMarker> marker = checkOutputFolder(folder_, inputs, policy);
  if (marker) {
    // The old output is removed before the snapshot, so the snapshot shows what is left. Removal
    // failures are kept for the caller to report.
    const platform::RemovalResult removal = platform::removeEntriesBelow(folder_, asEntriesBelow(marker->entries));
    removalFailures_ = removal.failures;
  }
  // Creates the folder when it did not exist; the snapshot below needs it.
  fs::create_directories(folder_);
  before_ = snapshotFolder(folder_, kMaxEntries);
  // Listed entries that are still there (a folder holding files of someone else, a file that could
  // not be removed) stay ours.
  std::set<std::string> ours;
  if (marker)
    for (const MarkedEntry& entry : marker->entries)
      if (before_.count(entry.relativePath)) {
        stillListed_.push_back(entry);
        ours.insert(entry.relativePath);
      }
  std::vector<std::string> others;
  for (const auto& [path, facts] : before_)
    if (!ours.count(path)) others.push_back(path);
  othersKept_ = topmostOnly(std::move(others));
  // Saved at once, so the folder carries a marker before anything is written into it.
  save();
}

bool OutputLedger::writtenThisRun(const std::string& relativePath, const EntryFacts& now) const {
  const auto before = before_.find(relativePath);
  // A path missing from the first snapshot is new, and therefore ours.
  if (before == before_.end()) return true;
  // A folder that was there stays whoever's it was; a file replaced or rewritten is ours now.
  return now.kind != EntryFacts::Kind::Folder && !now.sameAs(before->second);
}

std::vector<MarkedEntry> OutputLedger::ourEntries() const {
  // Entries still listed come first, and the fresh snapshot may overwrite their folder flag. The
  // map's order gives a list sorted by path.
  std::map<std::string, bool> entries; // path -> folder
  for (const MarkedEntry& entry : stillListed_) entries[entry.relativePath] = entry.folder;
  for (const auto& [path, facts] : snapshotFolder(folder_, kMaxEntries))
    if (writtenThisRun(path, facts)) entries[path] = facts.kind == EntryFacts::Kind::Folder;
  std::vector<MarkedEntry> list;
  for (const auto& [path, folder] : entries) list.push_back({path, folder});
  return list;
}

void OutputLedger::save() { writeOutputMarker(folder_, OutputMarker{programVersion_, ourEntries()}); }

void OutputLedger::removeWrittenFilesIn(const std::string& relativeFolder) {
  const fs::path subfolder = folder_ / relativeFolder;
  std::error_code ec;
  // Only the direct children of the subfolder are looked at. Folders and entries whose lstat fails
  // are kept, and a link counts as a file.
  if (!fs::is_directory(fs::symlink_status(subfolder, ec))) return;
  std::vector<platform::EntryBelow> written;
  for (fs::directory_iterator it(subfolder, ec), end; !ec && it != end; it.increment(ec)) {
    struct stat facts {};
    if (::lstat(it->path().c_str(), &facts) != 0 || S_ISDIR(facts.st_mode)) continue;
    const std::string relative = relativeFolder + "/" + it->path().filename().string();
    if (writtenThisRun(relative, factsOf(facts))) written.push_back({relative, false});
  }
  platform::removeEntriesBelow(folder_, std::move(written));
}

} // namespace movelle::package
