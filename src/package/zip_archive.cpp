/*
 * Packs folders into zip archives and unpacks archives into folders through libzip. Packing
 * collects regular files and folders in sorted order, builds the archive in a private temporary
 * folder and moves it into place only after zip_close succeeds. Unpacking first reads every
 * entry's header and rejects unsafe names, link entries and archives past the limits. It then
 * creates folders and writes files, checking each path for links. An ArchivePtr owns each open
 * handle and discards it when an exception leaves the function.
 */
#include "package/zip_archive.h"

#include "package/file_placement.h"
#include "platform/private_temp_folder.h"

#include <zip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace movelle::package {

namespace fs = std::filesystem;

namespace {

struct ArchiveCloser {
  // zip_discard drops the handle without writing, so an archive abandoned by an exception never
  // reaches the disk.
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveCloser>;

std::string libzipError(zip_t* archive) { return zip_strerror(archive); }

ArchivePtr openArchive(const fs::path& archive, int flags) {
  int error = 0;
  zip_t* handle = zip_open(archive.c_str(), flags, &error);
  if (!handle) {
    zip_error_t details;
    // zip_open reports only a numeric code, which is turned into text through a zip_error_t.
    zip_error_init_with_code(&details, error);
    const std::string reason = zip_error_strerror(&details);
    zip_error_fini(&details);
    throw ZipError("cannot open the archive " + archive.string() + ": " + reason);
  }
  return ArchivePtr(handle);
}

bool sameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  const bool same = fs::equivalent(a, b, ec);
  // Any error, including a path that does not exist yet, counts as a different file.
  return !ec && same;
}

// The files and folders to pack, relative to `folder`, in a stable order.
std::vector<fs::path> collectEntries(const fs::path& folder, const fs::path& archive, const ZipEntryFilter& include) {
  std::vector<fs::path> entries;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::none, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const auto status = it->symlink_status(ec);
    if (ec || fs::is_symlink(status)) continue; // a link is never followed nor stored
    if (!fs::is_regular_file(status) && !fs::is_directory(status)) continue;
    if (fs::is_regular_file(status) && sameFile(it->path(), archive)) continue;
    fs::path relative = it->path().lexically_relative(folder);
    // The filter also sees folders. Refusing one drops only its own entry: the iterator still
    // descends into it, and its files are judged one by one.
    if (include && !include(relative.generic_string())) continue;
    entries.push_back(std::move(relative));
  }
  if (ec) throw ZipError("cannot read the folder " + folder.string() + ": " + ec.message());
  // Sorting gives the same entry order whatever order the directory lists. It also puts a folder
  // before its contents, since a path sorts before the paths it prefixes.
  std::sort(entries.begin(), entries.end());
  return entries;
}

// Refuses a path under `folder` that passes through an existing link.
void checkNoLinkOnTheWay(const fs::path& folder, const fs::path& relative, const fs::path& archive,
                         const std::string& entry) {
  fs::path at = folder;
  for (const auto& part : relative) {
    at /= part;
    std::error_code ec;
    // A missing component is not a link, so a path that has not been created yet passes.
    if (fs::is_symlink(fs::symlink_status(at, ec)))
      throw ZipError("cannot unpack " + archive.string() + ": entry \"" + entry + "\" would be written through a link");
  }
}

bool isLinkEntry(zip_t* handle, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(handle, index, 0, &system, &attributes) != 0) return false;
  // The Unix mode sits in the upper 16 bits of the external attributes. Entries from other
  // systems, or entries whose attributes cannot be read, count as no link.
  return system == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16);
}

void writeEntry(zip_t* handle, zip_uint64_t index, const fs::path& target, std::uint64_t expectedSize,
                const fs::path& archive, const std::string& name) {
  std::unique_ptr<zip_file_t, decltype(&zip_fclose)> in(zip_fopen_index(handle, index, 0), &zip_fclose);
  if (!in) throw ZipError("cannot unpack \"" + name + "\" from " + archive.string() + ": " + libzipError(handle));
  // O_NOFOLLOW refuses a link at the last component, and O_TRUNC overwrites an existing file.
  const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) throw ZipError("cannot write " + target.string() + ": " + std::strerror(errno));
  char buffer[65536];
  std::uint64_t written = 0;
  std::string failure;
  for (;;) {
    const zip_int64_t n = zip_fread(in.get(), buffer, sizeof buffer);
    if (n < 0) failure = std::string("the entry is damaged: ") + zip_file_strerror(in.get());
    if (n <= 0) break;
    written += static_cast<std::uint64_t>(n);
    // The size stated by zip_stat is the bound: once the bytes read pass it, writing stops.
    if (written > expectedSize) failure = "the entry is larger than its stated size";
    else if (::write(fd, buffer, static_cast<size_t>(n)) != n) failure = std::strerror(errno);
    if (!failure.empty()) break;
  }
  ::close(fd);
  if (!failure.empty()) throw ZipError("cannot unpack \"" + name + "\" from " + archive.string() + ": " + failure);
}

} // namespace

void zipFolder(const fs::path& folder, const fs::path& archive, const ZipEntryFilter& include) {
  std::error_code ec;
  // symlink_status makes a link to a folder fail here as well.
  if (!fs::is_directory(fs::symlink_status(folder, ec)))
    throw ZipError("cannot pack " + folder.string() + ": it is not a folder");
  const std::vector<fs::path> entries = collectEntries(folder, archive, include);
  platform::PrivateTempFolder scratch;
  const fs::path staged = scratch.path() / "archive.zip";
  ArchivePtr handle = openArchive(staged, ZIP_CREATE | ZIP_TRUNCATE);
  for (const auto& relative : entries) {
    const std::string name = relative.generic_string();
    const fs::path source = folder / relative;
    if (fs::is_directory(fs::symlink_status(source, ec))) {
      if (zip_dir_add(handle.get(), name.c_str(), ZIP_FL_ENC_UTF_8) < 0)
        throw ZipError("cannot add the folder " + name + " to " + archive.string() + ": " + libzipError(handle.get()));
      continue;
    }
    zip_source_t* data = zip_source_file(handle.get(), source.c_str(), 0, 0 /* to the end */);
    if (!data || zip_file_add(handle.get(), name.c_str(), data, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
      // zip_file_add does not take over the source when it fails, so the source is freed here.
      if (data) zip_source_free(data);
      throw ZipError("cannot add " + source.string() + " to " + archive.string() + ": " + libzipError(handle.get()));
    }
  }
  if (zip_close(handle.get()) != 0)
    throw ZipError("cannot write the archive " + archive.string() + ": " + libzipError(handle.get()));
  // The pointer is released so that ArchiveCloser does not discard the handle zip_close already
  // freed.
  handle.release(); // zip_close freed it
  if (entries.empty()) {
    // libzip writes no file for an archive without entries; an empty zip is 22 bytes.
    static constexpr unsigned char kEmptyZip[22] = {0x50, 0x4B, 0x05, 0x06};
    FILE* out = std::fopen(staged.c_str(), "wb");
    if (!out || std::fwrite(kEmptyZip, 1, sizeof kEmptyZip, out) != sizeof kEmptyZip) {
      if (out) std::fclose(out);
      throw ZipError("cannot write the archive " + archive.string());
    }
    std::fclose(out);
  }
  try {
    moveIntoPlace(staged, archive);
  } catch (const std::runtime_error& e) {
    // Rethrown as ZipError so callers deal with one exception type.
    throw ZipError(e.what());
  }
}

std::vector<std::string> zipEntryNames(const fs::path& archive) {
  ArchivePtr handle = openArchive(archive, ZIP_RDONLY);
  std::vector<std::string> names;
  const zip_int64_t count = zip_get_num_entries(handle.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(handle.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    // A name libzip cannot give is kept as an empty string, so the list keeps one item per entry.
    names.emplace_back(name ? name : "");
  }
  return names;
}

bool isSafeEntryName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
      name.find('\0') != std::string::npos)
    return false;
  // "a/b" passes, while "/etc", "C:x", "a\\b" and "a/../b" fail.
  if (name.size() >= 2 && name[1] == ':') return false; // a drive letter
  for (const auto& part : fs::path(name))
    if (part == "..") return false;
  return true;
}

void extractZip(const fs::path& archive, const fs::path& folder, const ExtractLimits& limits) {
  ArchivePtr handle = openArchive(archive, ZIP_RDONLY);
  const zip_int64_t count = zip_get_num_entries(handle.get(), 0);
  if (count < 0 || static_cast<std::uint64_t>(count) > limits.maxEntries)
    throw ZipError("cannot unpack " + archive.string() + ": it holds more than " +
                   std::to_string(limits.maxEntries) + " entries");
  // Every check comes before the first file is written.
  std::uint64_t total = 0;
  std::vector<zip_stat_t> stats(static_cast<size_t>(count));
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t& stat = stats[static_cast<size_t>(i)];
    if (zip_stat_index(handle.get(), static_cast<zip_uint64_t>(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
        !(stat.valid & ZIP_STAT_SIZE))
      throw ZipError("cannot unpack " + archive.string() + ": entry " + std::to_string(i) + " cannot be read");
    const std::string name = stat.name;
    if (!isSafeEntryName(name))
      throw ZipError("cannot unpack " + archive.string() + ": entry \"" + name + "\" points outside its folder");
    if (isLinkEntry(handle.get(), static_cast<zip_uint64_t>(i)))
      throw ZipError("cannot unpack " + archive.string() + ": entry \"" + name + "\" is a link");
    total += stat.size;
    // Checked after each entry: with a 1 GiB limit, two entries of 600 MiB fail on the second,
    // before any file is written.
    if (total > limits.maxTotalBytes)
      throw ZipError("cannot unpack " + archive.string() + ": its content is larger than " +
                     std::to_string(limits.maxTotalBytes) + " bytes");
  }
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) throw ZipError("cannot create " + folder.string() + ": " + ec.message());
  for (zip_int64_t i = 0; i < count; ++i) {
    const zip_stat_t& stat = stats[static_cast<size_t>(i)];
    const std::string name = stat.name;
    // lexically_normal collapses "a//b" and "a/./b" to "a/b".
    const fs::path relative = fs::path(name).lexically_normal();
    checkNoLinkOnTheWay(folder, relative, archive, name);
    // Names are never empty here, because isSafeEntryName refused those; a trailing '/' marks a
    // folder entry.
    const bool isFolder = name.back() == '/';
    const fs::path target = folder / relative;
    // A file's missing parent folders are created too, so files may come without entries for their
    // folders.
    fs::create_directories(isFolder ? target : target.parent_path(), ec);
    if (ec) throw ZipError("cannot create the folder for " + target.string() + ": " + ec.message());
    if (!isFolder) writeEntry(handle.get(), static_cast<zip_uint64_t>(i), target, stat.size, archive, name);
  }
}

} // namespace movelle::package
