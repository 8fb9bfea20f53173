// Builds small compound files (version 3 with 512-byte sectors or version 4 with 4096-byte
// sectors) for tests: sector 0 holds the FAT, then come the
// directory, the mini FAT, the mini stream and the large streams. Streams below 4096 bytes go
// to the mini stream. The layout is returned so that tests can damage chosen structures.
#pragma once

#include <cstdint>
#include <cstring>
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace movelle::pptfile::test {

struct TestStream {
  std::u16string name;
  std::vector<uint8_t> bytes;
};

// Result of buildCompoundFile: the file bytes plus where each structure landed, so a test can
// overwrite chosen bytes in place. Sector numbers count from the first sector after the header,
// and a start is kEnd (0xFFFFFFFE) when its chain is empty.
struct BuiltCompoundFile {
  std::vector<uint8_t> bytes;
  uint32_t directoryStart = 0;
  uint32_t miniFatStart = 0;
  uint32_t miniStreamStart = 0;
  // In the order of the input streams. It holds a mini sector index for streams under 4096 bytes,
  // a FAT sector for larger ones, and kEnd for an empty stream.
  std::vector<uint32_t> streamStarts; // first sector (or mini sector) of each stream
  uint32_t sectorSize = 512;

  // The header fills the first sectorSize bytes, so sector N starts one sector further on. For
  // example, sector 0 of a version 3 file is at 512.
  uint64_t sectorOffset(uint32_t sector) const { return (uint64_t{sector} + 1) * sectorSize; }
  // Writes little-endian through operator[], so offset + 3 must already lie inside bytes.
  void putU32(uint64_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
  }
  // FAT entries live in sector 0.
  void setFat(uint32_t sector, uint32_t next) { putU32(sectorOffset(0) + 4 * uint64_t{sector}, next); }
  // Directory entry fields: 68 left, 72 right, 76 child, 116 start, 120 size.
  void setDirectoryField(uint32_t entry, uint32_t field, uint32_t value) {
    // Entries are 128 bytes each; entry 0 is the root and entry s + 1 is streams[s]. Offsets past
    // the first directory sector still hit the right entry because the directory's sectors are
    // allocated one after another.
    putU32(sectorOffset(directoryStart) + 128 * uint64_t{entry} + field, value);
  }
};

// Any majorVersion other than 4 gives 512-byte sectors, but the header still records the value
// passed in. Throws std::runtime_error when more sectors are needed than one FAT sector can map.
inline BuiltCompoundFile buildCompoundFile(const std::vector<TestStream>& streams, uint16_t majorVersion = 3) {
  const uint32_t kSector = majorVersion == 4 ? 4096 : 512;
  constexpr uint32_t kMini = 64, kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kFatSect = 0xFFFFFFFD;
  BuiltCompoundFile built;
  built.sectorSize = kSector;
  // Sector 0 is marked as a FAT sector; its bytes are appended only at the end, once the whole FAT
  // is known.
  std::vector<uint32_t> fat{kFatSect};
  std::vector<std::vector<uint8_t>> sectors(1);
  // Appends data as consecutive sectors and links them in the FAT. A 5000-byte stream with
  // 512-byte sectors takes 10 sectors, each pointing to the next, and the last holds kEnd. Empty
  // data adds nothing and returns kEnd.
  const auto addChain = [&](const std::vector<uint8_t>& data) {
    const uint32_t first = static_cast<uint32_t>(sectors.size());
    const size_t count = (data.size() + kSector - 1) / kSector;
    for (size_t i = 0; i < count; ++i) {
      std::vector<uint8_t> sector(kSector, 0);
      std::memcpy(sector.data(), data.data() + i * kSector, std::min<size_t>(kSector, data.size() - i * kSector));
      sectors.push_back(sector);
      fat.push_back(i + 1 < count ? first + static_cast<uint32_t>(i) + 1 : kEnd);
    }
    return count ? first : kEnd;
  };

  // Mini stream and mini FAT of the small streams; large streams keep their data for later.
  std::vector<uint8_t> miniStream;
  std::vector<uint32_t> miniFat;
  std::vector<uint32_t> starts(streams.size(), kEnd);
  for (size_t s = 0; s < streams.size(); ++s) {
    const auto& data = streams[s].bytes;
    // Empty streams keep start kEnd. Streams of 4096 bytes or more go to FAT sectors later,
    // matching the cutoff written at header offset 56.
    if (data.empty() || data.size() >= 4096) continue;
    const uint32_t first = static_cast<uint32_t>(miniFat.size());
    const size_t count = (data.size() + kMini - 1) / kMini;
    for (size_t i = 0; i < count; ++i) miniFat.push_back(i + 1 < count ? first + static_cast<uint32_t>(i) + 1 : kEnd);
    miniStream.insert(miniStream.end(), data.begin(), data.end());
    // Pads to whole 64-byte mini sectors so the next stream starts on a boundary. A 100-byte
    // stream takes mini FAT entries {first + 1, kEnd} and 128 bytes.
    miniStream.resize(miniFat.size() * kMini, 0);
    starts[s] = first;
  }

  // Holds the root plus one entry per stream, rounded up to a multiple of four 128-byte entries.
  // Three streams give 4 entries, or 512 bytes.
  std::vector<uint8_t> directory((streams.size() + 1 + 3) / 4 * 4 * 128, 0);
  const auto writeEntry = [&](size_t index, const std::u16string& name, uint8_t type, uint32_t right, uint32_t child,
                              uint32_t start, uint32_t size) {
    uint8_t* e = directory.data() + index * 128;
    for (size_t i = 0; i < name.size(); ++i) {
      e[2 * i] = static_cast<uint8_t>(name[i]);
      e[2 * i + 1] = static_cast<uint8_t>(name[i] >> 8);
    }
    // The name length counts the terminating null: "Root Entry" gives (10 + 1) * 2 = 22.
    const uint16_t nameBytes = static_cast<uint16_t>((name.size() + 1) * 2);
    e[64] = static_cast<uint8_t>(nameBytes);
    e[65] = static_cast<uint8_t>(nameBytes >> 8);
    e[66] = type;
    e[67] = 1;
    // The left sibling is always "no stream"; the entries are joined only through right siblings.
    const uint32_t fields[] = {kFree, right, child};
    for (int f = 0; f < 3; ++f)
      for (int k = 0; k < 4; ++k) e[68 + 4 * f + k] = static_cast<uint8_t>(fields[f] >> (8 * k));
    for (int k = 0; k < 4; ++k) e[116 + k] = static_cast<uint8_t>(start >> (8 * k));
    for (int k = 0; k < 4; ++k) e[120 + k] = static_cast<uint8_t>(size >> (8 * k));
  };
  // Fill the unused entries' sibling links with "no stream".
  for (size_t i = streams.size() + 1; i < directory.size() / 128; ++i)
    for (int k = 0; k < 12; ++k) directory[i * 128 + 68 + k] = 0xFF;

  // The directory is placed first, still without its entries; the starts its entries need are only
  // known after the mini FAT, mini stream and large streams are placed.
  built.directoryStart = addChain(directory);
  std::vector<uint8_t> miniFatBytes;
  for (uint32_t v : miniFat)
    for (int k = 0; k < 4; ++k) miniFatBytes.push_back(static_cast<uint8_t>(v >> (8 * k)));
  built.miniFatStart = addChain(miniFatBytes);
  built.miniStreamStart = addChain(miniStream);
  for (size_t s = 0; s < streams.size(); ++s)
    if (streams[s].bytes.size() >= 4096) starts[s] = addChain(streams[s].bytes);
  built.streamStarts = starts;

  // Rewrite the directory now that the starts are known, into its sectors.
  writeEntry(0, u"Root Entry", 5, kFree, streams.empty() ? kFree : 1, built.miniStreamStart,
             static_cast<uint32_t>(miniStream.size()));
  // The root's child is entry 1 and each stream's right sibling is the next entry, so the streams
  // form one chain to the right.
  for (size_t s = 0; s < streams.size(); ++s)
    writeEntry(s + 1, streams[s].name, 2, s + 1 < streams.size() ? static_cast<uint32_t>(s + 2) : kFree, kFree,
               starts[s], static_cast<uint32_t>(streams[s].bytes.size()));
  for (size_t i = 0; i * kSector < directory.size(); ++i)
    std::memcpy(sectors[built.directoryStart + i].data(), directory.data() + i * kSector,
                std::min<size_t>(kSector, directory.size() - i * kSector));

  // One FAT sector maps kSector / 4 sectors: 128 for version 3 and 1024 for version 4.
  if (fat.size() > kSector / 4) throw std::runtime_error("test compound file too large for one FAT sector");
  fat.resize(kSector / 4, kFree);
  for (size_t i = 0; i < fat.size(); ++i)
    for (int k = 0; k < 4; ++k) sectors[0].push_back(static_cast<uint8_t>(fat[i] >> (8 * k)));

  std::vector<uint8_t> header(kSector, 0);
  const uint8_t signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  std::memcpy(header.data(), signature, 8);
  const auto put16 = [&](size_t at, uint16_t v) { header[at] = v & 0xFF; header[at + 1] = v >> 8; };
  const auto put32 = [&](size_t at, uint32_t v) { for (int k = 0; k < 4; ++k) header[at + k] = static_cast<uint8_t>(v >> (8 * k)); };
  put16(24, 0x3E);
  put16(26, majorVersion);
  put16(28, 0xFFFE);
  // Sector shift: 2^9 = 512 and 2^12 = 4096. Offset 32 holds the mini sector shift, 2^6 = 64.
  put16(30, majorVersion == 4 ? 12 : 9);
  put16(32, 6);
  put32(44, 1);
  put32(48, built.directoryStart);
  put32(56, 4096);
  put32(60, miniFat.empty() ? kEnd : built.miniFatStart);
  // Number of mini FAT sectors, rounded up. Two mini FAT entries (8 bytes) take one sector.
  put32(64, miniFat.empty() ? 0 : static_cast<uint32_t>((miniFatBytes.size() + kSector - 1) / kSector));
  put32(68, kEnd);
  put32(76, 0);
  // Offset 76 is the first of the header's 109 DIFAT slots; slot 0 names sector 0 as the only FAT
  // sector, and the rest are free.
  for (int i = 1; i < 109; ++i) put32(76 + 4 * i, kFree);

  built.bytes = header;
  for (size_t i = 0; i < sectors.size(); ++i) {
    auto& sector = sectors[i];
    // Brings any sector shorter than kSector up to full length before appending it.
    sector.resize(kSector, 0);
    built.bytes.insert(built.bytes.end(), sector.begin(), sector.end());
  }
  return built;
}

} // namespace movelle::pptfile::test
