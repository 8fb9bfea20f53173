// Random access to the bytes of a media file. Sound files can be large and are only walked, so
// the readers ask for small windows of bytes instead of loading whole files; tests and fuzz
// targets hand in memory instead of a file.
#pragma once

#include "swf/format/swf_error.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <span>
#include <string>
#include <vector>

namespace movelle::swf {

class ByteSource {
public:
  virtual ~ByteSource() = default;
  // The name used in error messages (the file name, or a label for memory).
  virtual const std::string& name() const = 0;
  virtual std::uint64_t size() const = 0;
  // The bytes at [offset, offset + count), cut short at the end of the source. The span stays
  // valid until the next call.
  virtual std::span<const std::uint8_t> read(std::uint64_t offset, std::size_t count) = 0;

  // As `read`, but throws when fewer than `count` bytes are there.
  std::span<const std::uint8_t> readExact(std::uint64_t offset, std::size_t count, const char* what);
};

class MemorySource final : public ByteSource {
public:
  MemorySource(std::span<const std::uint8_t> bytes, std::string name = "memory")
      : bytes_(bytes), name_(std::move(name)) {}
  const std::string& name() const override { return name_; }
  std::uint64_t size() const override { return bytes_.size(); }
  std::span<const std::uint8_t> read(std::uint64_t offset, std::size_t count) override;

private:
  std::span<const std::uint8_t> bytes_;
  std::string name_;
};

// Reads through a window of 64 KiB so that walking a file front to back costs one read per
// window, not one per record.
class FileSource final : public ByteSource {
public:
  // Throws SwfError "cannot open file" when the file cannot be read; wrap the use in
  // withFileName to name the file.
  explicit FileSource(const std::string& path);
  const std::string& name() const override { return path_; }
  std::uint64_t size() const override { return size_; }
  std::span<const std::uint8_t> read(std::uint64_t offset, std::size_t count) override;

private:
  std::string path_;
  std::ifstream file_;
  std::uint64_t size_ = 0;
  std::vector<std::uint8_t> window_;
  std::uint64_t windowOffset_ = 0;
  std::size_t windowLength_ = 0;
};

// Reads a whole file of at most `maxBytes` bytes; larger files are refused with an error
// (unnamed, as above).
std::vector<std::uint8_t> readWholeFile(const std::string& path, std::uint64_t maxBytes);

// Runs `parse` and prefixes any SwfError it throws with the file's name, so that every message
// says which file was at fault: "<name>: <reason>".
template <class Parse>
auto withFileName(const std::string& name, Parse&& parse) -> decltype(parse()) {
  try {
    return parse();
  } catch (const SwfError& error) {
    throw SwfError(name + ": " + error.what());
  }
}

// Opens the file and runs `parse` on its FileSource; error messages start with the file's name.
template <class Parse>
auto parseFile(const std::string& path, Parse&& parse) {
  return withFileName(path, [&] {
    FileSource source(path);
    return parse(source);
  });
}

} // namespace movelle::swf
