/*
 * Parses a compound file held in memory. The constructor checks the header, builds the FAT from
 * the header and DIFAT chain, reads the directory chain and collects the root storage's children,
 * then maps the mini stream and mini FAT. That order is required: the directory and mini stream
 * chains are followed through fat_, and the mini stream starts at the root entry. openStream later
 * turns a stream's sector chain into a list of file offsets, and the resulting CompoundStream
 * shares the same file bytes.
 */
#include "pptfile/compound_file.h"

#include "pptfile/little_endian.h"
#include "pptfile/read_error.h"
#include "pptfile/reader_limits.h"
#include "text/utf.h"

#include <algorithm>
#include <cstring>

namespace movelle::pptfile {

namespace {

constexpr uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
// Numbers above this are markers such as end of chain or free, never positions in the file.
constexpr uint32_t kMaxRegularSector = 0xFFFFFFFA;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFreeSector = 0xFFFFFFFF;
constexpr uint32_t kNoStream = 0xFFFFFFFF;
constexpr uint32_t kHeaderDifatEntries = 109;
constexpr uint32_t kDirectoryEntrySize = 128;
constexpr uint32_t kMiniSectorSize = 64;

bool isRegularSector(uint32_t sector) { return sector <= kMaxRegularSector; }

// Only a to z fold, so characters outside ASCII must match exactly.
char16_t asciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

bool sameName(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return asciiUpper(x) == asciiUpper(y); });
}

// Rounds up, e.g. ceilDiv(1000, 512) = 2 and ceilDiv(1024, 512) = 2.
uint64_t ceilDiv(uint64_t value, uint64_t divisor) { return value / divisor + (value % divisor != 0); }

} // namespace

bool CompoundFile::hasSignature(const uint8_t* data, size_t size) {
  return size >= sizeof kSignature && std::memcmp(data, kSignature, sizeof kSignature) == 0;
}

void CompoundFile::checkSignature(const uint8_t* data, size_t size) {
  if (!hasSignature(data, size)) throw ReadError("not a compound file (the OLE2 signature is missing)");
}

CompoundFile::CompoundFile(std::vector<uint8_t> fileBytes)
    : file_(std::make_shared<const std::vector<uint8_t>>(std::move(fileBytes))) {
  const auto& file = *file_;
  checkSignature(file.data(), file.size());
  // At least 512 bytes must exist before any header field is read; a version 4 file's full
  // 4096-byte first sector is checked once the shift is known.
  if (file.size() < 512) throw ReadError("the compound file header is truncated");
  if (file.size() > limits::kMaxFileBytes) throw ReadError("the file is too large");
  const uint8_t* header = file.data();
  majorVersion_ = loadU16(header + 26);
  sectorShift_ = loadU16(header + 30);
  if (loadU16(header + 28) != 0xFFFE) throw ReadError("the compound file header has a wrong byte order mark");
  // Only version 3 with shift 9 and version 4 with shift 12 pass, so sectors are either 512 or
  // 4096 bytes.
  if (!((majorVersion_ == 3 && sectorShift_ == 9) || (majorVersion_ == 4 && sectorShift_ == 12)))
    throw ReadError("unsupported compound file version " + std::to_string(majorVersion_) + " with sector shift " +
                    std::to_string(sectorShift_));
  // A stored shift of 6 matches the fixed 64-byte kMiniSectorSize used below.
  if (loadU16(header + 32) != 6) throw ReadError("the compound file has an unsupported mini sector size");
  sectorSize_ = 1u << sectorShift_;
  // The mini stream cutoff is fixed at 4096 by the format; a different stored value is damage
  // that does not change where the streams are, so it is not used.
  if (file.size() < sectorSize_) throw ReadError("the compound file header is truncated");

  readFat(header);
  readDirectory(loadU32(header + 48));
  readMiniStream(loadU32(header + 60));
}

uint64_t CompoundFile::sectorOffset(uint32_t sector) const {
  // Sector n starts at (n + 1) << shift because the header takes the first slot, e.g. sector 2
  // with shift 9 is at 1536. The 64-bit shift cannot wrap. Only the start is checked here; callers
  // check that the whole sector fits.
  const uint64_t offset = (static_cast<uint64_t>(sector) + 1) << sectorShift_;
  if (!isRegularSector(sector) || offset >= file_->size())
    throw ReadError("sector " + std::to_string(sector) + " lies beyond the end of the compound file");
  return offset;
}

void CompoundFile::readFat(const uint8_t* header) {
  // The number of sectors after the header, e.g. a 5000-byte version 3 file has ceilDiv(5000, 512)
  // - 1 = 9. This bounds the claimed FAT sector count.
  const uint64_t fileSectors = ceilDiv(file_->size(), sectorSize_) - 1;
  const uint32_t fatSectorCount = loadU32(header + 44);
  if (fatSectorCount > fileSectors) throw ReadError("the compound file claims more FAT sectors than it has");

  std::vector<uint32_t> fatSectors;
  // The header holds up to 109 FAT sector numbers from offset 76; only as many as the count claims
  // are taken.
  for (uint32_t i = 0; i < kHeaderDifatEntries && fatSectors.size() < fatSectorCount; ++i)
    fatSectors.push_back(loadU32(header + 76 + 4 * i));
  // The rest of the FAT sector list lives in the DIFAT chain; each DIFAT sector ends with the
  // number of the next one.
  uint32_t difatSector = loadU32(header + 68);
  // The last 4-byte slot of each DIFAT sector is the link, leaving 127 entries at 512 bytes.
  const uint32_t entriesPerDifat = sectorSize_ / 4 - 1;
  std::vector<bool> seenDifat;
  while (fatSectors.size() < fatSectorCount && isRegularSector(difatSector)) {
    // The visited table is built only when a DIFAT sector is actually followed, sized to every
    // sector number the file can hold.
    if (seenDifat.empty()) seenDifat.resize(static_cast<size_t>(fileSectors) + 1);
    if (difatSector >= seenDifat.size() || seenDifat[difatSector])
      throw ReadError("the compound file's DIFAT chain loops or leaves the file");
    seenDifat[difatSector] = true;
    const uint8_t* data = file_->data() + sectorOffset(difatSector);
    for (uint32_t i = 0; i < entriesPerDifat && fatSectors.size() < fatSectorCount; ++i)
      fatSectors.push_back(loadU32(data + 4 * i));
    difatSector = loadU32(data + 4 * entriesPerDifat);
  }
  // Reached when the DIFAT chain ends before the claimed count is filled.
  if (fatSectors.size() < fatSectorCount) throw ReadError("the compound file's FAT sector list is incomplete");

  const uint32_t entriesPerSector = sectorSize_ / 4;
  fat_.reserve(fatSectors.size() * entriesPerSector);
  for (uint32_t sector : fatSectors) {
    const uint64_t offset = sectorOffset(sector);
    // sectorOffset only proves the start lies inside the file; the full sector must fit too.
    if (offset + sectorSize_ > file_->size()) throw ReadError("a FAT sector of the compound file is truncated");
    for (uint32_t i = 0; i < entriesPerSector; ++i) fat_.push_back(loadU32(file_->data() + offset + 4 * i));
  }
}

// Collects sector numbers from start until the end-of-chain marker or until wanted entries are
// gathered; SIZE_MAX means follow to the end. Each step is checked against the table's bounds and
// a visited list, so a chain can neither leave the table nor revisit a sector.
std::vector<uint32_t> CompoundFile::followChain(uint32_t start, const std::vector<uint32_t>& table, size_t wanted,
                                                const char* what) const {
  std::vector<uint32_t> chain;
  std::vector<bool> seen;
  uint32_t sector = start;
  while (chain.size() < wanted && sector != kEndOfChain) {
    if (sector >= table.size())
      throw ReadError(std::string("the sector chain of the ") + what + " points outside the allocation table");
    if (seen.empty()) seen.resize(table.size());
    if (seen[sector]) throw ReadError(std::string("the sector chain of the ") + what + " loops");
    seen[sector] = true;
    chain.push_back(sector);
    sector = table[sector];
  }
  // A sized request whose chain ends too soon is an error; a longer chain is simply cut at wanted.
  if (wanted != SIZE_MAX && chain.size() < wanted)
    throw ReadError(std::string("the sector chain of the ") + what + " is shorter than its size");
  return chain;
}

void CompoundFile::readDirectory(uint32_t firstSector) {
  const auto chain = followChain(firstSector, fat_, SIZE_MAX, "directory");
  // Each directory sector holds 4 entries at 512 bytes and 32 at 4096.
  const uint32_t perSector = sectorSize_ / kDirectoryEntrySize;
  std::vector<CompoundDirectoryEntry> all;
  all.reserve(chain.size() * perSector);
  for (uint32_t sector : chain) {
    const uint64_t offset = sectorOffset(sector);
    if (offset + sectorSize_ > file_->size()) throw ReadError("a directory sector of the compound file is truncated");
    for (uint32_t i = 0; i < perSector; ++i) {
      const uint8_t* raw = file_->data() + offset + i * kDirectoryEntrySize;
      CompoundDirectoryEntry entry;
      // The stored length is in bytes, clamped to the 64-byte name field. Reading stops at the
      // first zero character, so the terminator never enters the name.
      const uint16_t nameBytes = std::min<uint16_t>(loadU16(raw + 64), 64);
      for (uint16_t k = 0; k + 1 < nameBytes; k += 2) {
        const char16_t c = loadU16(raw + k);
        if (c == 0) break;
        entry.name.push_back(c);
      }
      entry.type = raw[66];
      entry.leftSibling = loadU32(raw + 68);
      entry.rightSibling = loadU32(raw + 72);
      entry.child = loadU32(raw + 76);
      entry.startSector = loadU32(raw + 116);
      // Version 3 keeps only the low 32 bits of the size field.
      entry.size = majorVersion_ == 3 ? loadU32(raw + 120) : loadU64(raw + 120);
      all.push_back(std::move(entry));
    }
  }
  if (all.empty() || all[0].type != CompoundDirectoryEntry::kRoot)
    throw ReadError("the compound file has no root directory entry");
  root_ = all[0];
  collectRootEntries(all);
}

void CompoundFile::collectRootEntries(const std::vector<CompoundDirectoryEntry>& all) {
  // The children of a storage form a binary tree through the sibling links; walk it in order
  // with an explicit stack, visiting each entry at most once so that a damaged tree cannot loop.
  std::vector<bool> visited(all.size());
  std::vector<uint32_t> stack;
  // An in-order walk of the sibling tree under the root's first child: descend left, pushing each
  // node; pop one, record it, then go right.
  uint32_t node = root_.child;
  // kNoStream, an out-of-range id or an already visited id each end a branch, so no entry is
  // pushed twice.
  auto valid = [&](uint32_t id) { return id != kNoStream && id < all.size() && !visited[id]; };
  while (valid(node) || !stack.empty()) {
    while (valid(node)) {
      visited[node] = true;
      stack.push_back(node);
      node = all[node].leftSibling;
    }
    if (stack.empty()) break;
    const uint32_t current = stack.back();
    stack.pop_back();
    const auto& entry = all[current];
    // Empty and root-typed entries in the tree are skipped.
    if (entry.type == CompoundDirectoryEntry::kStream || entry.type == CompoundDirectoryEntry::kStorage)
      rootEntries_.push_back(entry);
    node = entry.rightSibling;
  }
}

void CompoundFile::readMiniStream(uint32_t firstMiniFatSector) {
  // With no mini stream, the tables stay empty and any small stream later fails in followChain.
  if (root_.size == 0) return;
  // A damaged mini stream only matters to the small streams; the others stay readable, so
  // problems here surface when such a stream is opened.
  try {
    if (root_.size > file_->size()) throw ReadError("the mini stream is larger than the file");
    const auto bigSectors = followChain(root_.startSector, fat_, ceilDiv(root_.size, sectorSize_), "mini stream");
    // A partial last 64-byte mini sector is dropped. Because 64 divides the sector size, each mini
    // sector lies in one big sector. For example, with 512-byte sectors, mini sector 9 is at
    // position 576, which is 64 bytes into big sector 1.
    const uint64_t miniSectors = root_.size / kMiniSectorSize;
    miniStreamOffsets_.reserve(static_cast<size_t>(miniSectors));
    for (uint64_t m = 0; m < miniSectors; ++m) {
      const uint64_t position = m * kMiniSectorSize;
      miniStreamOffsets_.push_back(sectorOffset(bigSectors[position / sectorSize_]) + position % sectorSize_);
    }
    const auto miniFatSectors = followChain(firstMiniFatSector, fat_, SIZE_MAX, "mini FAT");
    for (uint32_t sector : miniFatSectors) {
      const uint64_t offset = sectorOffset(sector);
      if (offset + sectorSize_ > file_->size()) throw ReadError("a mini FAT sector of the compound file is truncated");
      for (uint32_t i = 0; i < sectorSize_ / 4; ++i) miniFat_.push_back(loadU32(file_->data() + offset + 4 * i));
    }
  } catch (const ReadError& error) {
    miniStreamError_ = error.what();
    miniStreamOffsets_.clear();
    miniFat_.clear();
  }
}

const CompoundDirectoryEntry* CompoundFile::findRootEntry(std::u16string_view name) const {
  // A linear scan in tree order; with duplicate names the first one wins.
  for (const auto& entry : rootEntries_)
    if (sameName(entry.name, name)) return &entry;
  return nullptr;
}

bool CompoundFile::contains(std::u16string_view name) const { return findRootEntry(name) != nullptr; }

std::optional<CompoundStream> CompoundFile::openStream(std::u16string_view name) const {
  const CompoundDirectoryEntry* entry = findRootEntry(name);
  // Missing names and storages both give nothing.
  if (!entry || entry->type != CompoundDirectoryEntry::kStream) return std::nullopt;
  const std::string printable = text::utf16ToUtf8(entry->name);
  // The size is checked against the file before any chain is followed, which bounds the sector
  // count requested.
  if (entry->size > file_->size())
    throw ReadError("the \"" + printable + "\" stream claims to be larger than the file");
  std::vector<uint64_t> offsets;
  if (entry->size == 0) return CompoundStream(printable, file_, {}, sectorSize_, 0);
  // Streams under 4096 bytes live in the mini stream and are chained through the mini FAT, e.g. a
  // 100-byte stream needs ceilDiv(100, 64) = 2 mini sectors.
  if (entry->size < kMiniStreamCutoff) {
    if (!miniStreamError_.empty())
      throw ReadError("the \"" + printable + "\" stream cannot be read: " + miniStreamError_);
    const auto chain = followChain(entry->startSector, miniFat_, ceilDiv(entry->size, kMiniSectorSize),
                                   ("\"" + printable + "\" stream").c_str());
    for (uint32_t miniSector : chain) {
      // A chain can name a mini sector past those mapped, e.g. when the root's size covers fewer
      // mini sectors.
      if (miniSector >= miniStreamOffsets_.size())
        throw ReadError("the \"" + printable + "\" stream lies outside the mini stream");
      offsets.push_back(miniStreamOffsets_[miniSector]);
    }
    return CompoundStream(printable, file_, std::move(offsets), kMiniSectorSize, entry->size);
  }
  const auto chain = followChain(entry->startSector, fat_, ceilDiv(entry->size, sectorSize_),
                                 ("\"" + printable + "\" stream").c_str());
  offsets.reserve(chain.size());
  for (uint32_t sector : chain) offsets.push_back(sectorOffset(sector));
  return CompoundStream(printable, file_, std::move(offsets), sectorSize_, entry->size);
}

} // namespace movelle::pptfile
