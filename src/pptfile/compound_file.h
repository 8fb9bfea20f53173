// A read-only reader of compound files (structured storage, versions 3 and 4): header, FAT with
// its DIFAT, mini FAT and mini stream, and the directory tree of the root storage. Every sector
// number, chain and tree link read from the file is checked: chains and the directory tree cannot
// loop, and nothing beyond the file is read.
#pragma once

#include "pptfile/compound_stream.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace movelle::pptfile {

struct CompoundDirectoryEntry {
  enum Type : uint8_t { kEmpty = 0, kStorage = 1, kStream = 2, kRoot = 5 };
  std::u16string name;
  uint8_t type = kEmpty;
  uint32_t leftSibling = 0;
  uint32_t rightSibling = 0;
  uint32_t child = 0;
  uint32_t startSector = 0;
  uint64_t size = 0;
};

class CompoundFile {
public:
  // Parses the structure of the file; throws ReadError naming what is wrong.
  explicit CompoundFile(std::vector<uint8_t> fileBytes);

  // True when the bytes start with the compound file signature.
  static bool hasSignature(const uint8_t* data, size_t size);
  // Throws ReadError when they do not.
  static void checkSignature(const uint8_t* data, size_t size);

  uint16_t majorVersion() const { return majorVersion_; }
  // The entries (streams and storages) directly inside the root storage, in tree order.
  const std::vector<CompoundDirectoryEntry>& rootEntries() const { return rootEntries_; }
  // A stream of the root storage by name (compared ignoring ASCII case), or nothing.
  std::optional<CompoundStream> openStream(std::u16string_view name) const;
  // True when the root storage has a stream or storage of that name.
  bool contains(std::u16string_view name) const;

private:
  uint64_t sectorOffset(uint32_t sector) const;
  std::vector<uint32_t> followChain(uint32_t start, const std::vector<uint32_t>& table, size_t wanted,
                                    const char* what) const;
  void readFat(const uint8_t* header);
  void readDirectory(uint32_t firstSector);
  void readMiniStream(uint32_t firstMiniFatSector);
  void collectRootEntries(const std::vector<CompoundDirectoryEntry>& all);
  const CompoundDirectoryEntry* findRootEntry(std::u16string_view name) const;

  std::shared_ptr<const std::vector<uint8_t>> file_;
  uint16_t majorVersion_ = 3;
  uint32_t sectorShift_ = 9;
  uint32_t sectorSize_ = 512;
  static constexpr uint32_t kMiniStreamCutoff = 4096;
  std::vector<uint32_t> fat_;
  std::vector<uint32_t> miniFat_;
  std::vector<uint64_t> miniStreamOffsets_; // file offset of each 64-byte mini sector
  std::string miniStreamError_;             // why the mini stream is unusable, when it is
  CompoundDirectoryEntry root_;
  std::vector<CompoundDirectoryEntry> rootEntries_;
};

} // namespace movelle::pptfile
