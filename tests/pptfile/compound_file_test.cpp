// The compound file reader: streams read back exactly from both versions, and damaged
// structures (loops, links out of range, sizes beyond the file) give errors, never hangs.
#include "pptfile/compound_file.h"
#include "pptfile/read_error.h"
#include "compound_file_builder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace movelle::pptfile {
namespace {

using test::buildCompoundFile;
using test::BuiltCompoundFile;
using ::testing::HasSubstr;

std::vector<uint8_t> pattern(size_t size, uint8_t seed) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7 + i / 251);
  return bytes;
}

const std::vector<test::TestStream> kStreams = {
    {u"PowerPoint Document", pattern(5000, 1)}, // a large stream, in FAT sectors
    {u"Current User", pattern(100, 2)},         // a small stream, in the mini stream
    {u"Empty", {}},
};

std::vector<uint8_t> readStream(const CompoundFile& file, std::u16string_view name) {
  auto stream = file.openStream(name);
  if (!stream) throw std::runtime_error("stream missing");
  return stream->readAll(1 << 20);
}

class CompoundFileVersions : public ::testing::TestWithParam<uint16_t> {};

TEST_P(CompoundFileVersions, StreamsReadBackExactly) {
  const CompoundFile file(buildCompoundFile(kStreams, GetParam()).bytes);
  EXPECT_EQ(file.majorVersion(), GetParam());
  ASSERT_EQ(file.rootEntries().size(), kStreams.size());
  for (const auto& stream : kStreams) EXPECT_EQ(readStream(file, stream.name), stream.bytes);
  // Names compare ignoring case, as the format says.
  EXPECT_EQ(readStream(file, u"current user"), kStreams[1].bytes);
  EXPECT_FALSE(file.openStream(u"Pictures").has_value());
}

INSTANTIATE_TEST_SUITE_P(Versions, CompoundFileVersions, ::testing::Values(3, 4));

TEST(CompoundStream, ReadsPastTheEndAreRefused) {
  const CompoundFile file(buildCompoundFile(kStreams).bytes);
  const auto stream = file.openStream(u"Current User");
  uint8_t buffer[8];
  EXPECT_NO_THROW(stream->read(92, buffer, 8));
  EXPECT_THROW(stream->read(93, buffer, 8), ReadError);
  EXPECT_THROW(stream->read(UINT64_MAX - 2, buffer, 8), ReadError);
}

struct Damage {
  const char* name;
  std::function<void(BuiltCompoundFile&)> apply;
  const char* openError;   // expected words when the file itself cannot be opened
  const char* streamError; // else the expected words when the first or second stream is read
};

const Damage kDamages[] = {
    {"not a compound file", [](auto& f) { f.bytes[0] = 'P'; }, "not a compound file", nullptr},
    {"truncated header", [](auto& f) { f.bytes.resize(300); }, "truncated", nullptr},
    {"unknown version", [](auto& f) { f.bytes[26] = 5; }, "unsupported compound file version", nullptr},
    {"absurd FAT sector count", [](auto& f) { f.putU32(44, 0xFFFFFFFF); }, "more FAT sectors", nullptr},
    {"directory chain loops", [](auto& f) { f.setFat(f.directoryStart, f.directoryStart); }, "loops", nullptr},
    {"file cut before the directory", [](auto& f) { f.bytes.resize(f.sectorOffset(f.directoryStart)); },
     "beyond the end", nullptr},
    {"large stream chain loops",
     [](auto& f) { f.setFat(f.streamStarts[0] + 1, f.streamStarts[0]); }, nullptr, "loops"},
    {"large stream chain leaves the table", [](auto& f) { f.setFat(f.streamStarts[0], 100000); }, nullptr,
     "outside the allocation table"},
    {"large stream chain ends early", [](auto& f) { f.setFat(f.streamStarts[0] + 2, 0xFFFFFFFE); }, nullptr,
     "shorter than its size"},
    {"stream size beyond the file", [](auto& f) { f.setDirectoryField(1, 120, 0x7FFFFFFF); }, nullptr,
     "larger than the file"},
    {"mini chain loops", [](auto& f) { f.putU32(f.sectorOffset(f.miniFatStart) + 4 * f.streamStarts[1], f.streamStarts[1]); },
     nullptr, "loops"},
    {"mini stream chain broken", [](auto& f) { f.setFat(f.miniStreamStart, 0xFFFFFFFE); f.setDirectoryField(0, 120, 4000); },
     nullptr, "\"Current User\" stream cannot be read"},
};

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class DamagedCompoundFile : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedCompoundFile, GivesAClearError) {
  const Damage& damage = GetParam();
  auto built = buildCompoundFile(kStreams);
  damage.apply(built);
  if (damage.openError) {
    try {
      CompoundFile file(built.bytes);
      FAIL() << "opened a damaged file";
    } catch (const ReadError& error) {
      EXPECT_THAT(error.what(), HasSubstr(damage.openError));
    }
    return;
  }
  const CompoundFile file(built.bytes);
  try {
    readStream(file, u"PowerPoint Document");
    readStream(file, u"Current User");
    FAIL() << "read a damaged stream";
  } catch (const ReadError& error) {
    EXPECT_THAT(error.what(), HasSubstr(damage.streamError));
  }
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedCompoundFile, ::testing::ValuesIn(kDamages),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& c : name) if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST(CompoundFileDirectory, SiblingLinksThatLoopListEachEntryOnce) {
  auto built = buildCompoundFile(kStreams);
  built.setDirectoryField(3, 72, 1); // the last entry's right sibling points back to the first
  built.setDirectoryField(2, 68, 2); // and an entry is its own left sibling
  const CompoundFile file(built.bytes);
  EXPECT_EQ(file.rootEntries().size(), kStreams.size());
}

TEST(CompoundFileDirectory, DifatChainThatLoopsIsAnError) {
  // 300 sectors; the header claims 250 FAT sectors, so 141 come from the DIFAT chain, whose
  // only sector names itself as the next one.
  std::vector<uint8_t> bytes = buildCompoundFile({}).bytes;
  bytes.resize(512 * 301, 0);
  BuiltCompoundFile file;
  file.bytes = bytes;
  file.putU32(44, 250);
  file.putU32(68, 1);
  file.putU32(512 * 2 + 508, 1);
  EXPECT_THROW(CompoundFile{file.bytes}, ReadError);
}

} // namespace
} // namespace movelle::pptfile
