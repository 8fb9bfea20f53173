// Zip archives through libzip: packing a folder (the LMS package, the e-mail archive) and
// unpacking the LMS runtime archives. Entry names always stay inside their folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace movelle::package {

class ZipError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Which entries to pack, by their '/'-separated path relative to the folder.
using ZipEntryFilter = std::function<bool(const std::string& relativePath)>;

// Packs every file under `folder` (recursively, names relative to it with '/') into `archive`,
// replacing it as a whole; with `include`, only the entries it accepts. Symbolic links are left out, never followed, and so is the archive
// itself when it lies inside the folder: an archive never holds itself or an older copy of
// itself. The archive is written in a private temporary folder and then moved into place.
// Throws ZipError naming the archive and the reason.
void zipFolder(const std::filesystem::path& folder, const std::filesystem::path& archive,
               const ZipEntryFilter& include = {});

// The entry names of an archive, in archive order. Throws ZipError.
std::vector<std::string> zipEntryNames(const std::filesystem::path& archive);

struct ExtractLimits {
  std::uint64_t maxEntries = 10000;
  std::uint64_t maxTotalBytes = std::uint64_t{1} << 30; // uncompressed, all entries together
};

// Whether an entry name stays inside the folder it is unpacked into: relative, no "..",
// no backslash, drive letter or NUL.
bool isSafeEntryName(const std::string& name);

// Unpacks every entry into `folder` (created when missing), with its subfolders. Throws
// ZipError naming the archive and the entry for an entry that would leave the folder, a link
// entry, an existing link on the way, or an archive past the limits; nothing is written
// through a link.
void extractZip(const std::filesystem::path& archive, const std::filesystem::path& folder,
                const ExtractLimits& limits = {});

} // namespace movelle::package
