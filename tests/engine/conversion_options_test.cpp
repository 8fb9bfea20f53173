// The converter's settings from the options store: frame rates, modes and the defaults of a
// store that holds nothing.
#include "engine/conversion_options.h"

#include "platform/options_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace movelle::engine {
namespace {

using platform::OptionType;

// Each test gets its own ini file in the temp folder, named by process id. The file is removed
// before and after the test, so values from an earlier run cannot leak in. store() makes a new
// TOptionsStore over that file on every call, so values written through one instance reach the
// next one only through the file.
class ConversionOptions : public ::testing::Test {
protected:
  void SetUp() override {
    file_ = std::filesystem::temp_directory_path() / ("movelle-options-" + std::to_string(getpid()) + ".ini");
    std::filesystem::remove(file_);
  }
  void TearDown() override { std::filesystem::remove(file_); }
  platform::TOptionsStore store() const { return platform::TOptionsStore(file_.string()); }

  std::filesystem::path file_;
};

// Nothing is written, so every setting is a default: 1 << 30 bytes is 1 GiB, and 1 << 28 pixels is
// 256 megapixels.
TEST_F(ConversionOptions, AnEmptyStoreGivesTheDefaults) {
  TConversionSettings settings;
  ReadConvertOptions(store(), settings);
  EXPECT_EQ(settings.FrameRate, 12);
  EXPECT_TRUE(settings.AdvancedMode);
  EXPECT_FALSE(settings.DelayBetweenSlides);
  EXPECT_FALSE(settings.AdvanceByUser);
  EXPECT_FALSE(settings.TriggerByMouse);
  EXPECT_FALSE(settings.EmbedFonts);
  EXPECT_EQ(settings.DecodeLimits.MaxBytes, uint64_t{1} << 30);
  EXPECT_EQ(settings.DecodeLimits.MaxPixels, uint64_t{1} << 28);
}

// The stored numbers are shifted by 20: 4096 MB gives 4096 << 20 = 4 << 30 bytes, and 1024
// megapixels gives 1 << 30 pixels. Zero and negative values leave the defaults in place.
TEST_F(ConversionOptions, TheDecodingBudgetComesInMebibytesAndMegapixels) {
  struct Case {
    int megabytes, megapixels;
    uint64_t bytes, pixels;
  };
  const Case cases[] = {
      {0, 0, uint64_t{1} << 30, uint64_t{1} << 28},    // missing: the defaults
      {4096, 1024, uint64_t{4} << 30, uint64_t{1} << 30}, // raised
      {1, 1, uint64_t{1} << 20, uint64_t{1} << 20},    // lowered
      {-5, -1, uint64_t{1} << 30, uint64_t{1} << 28},  // nonsense keeps the defaults
  };
  // The same two keys are rewritten on each pass, so each case overwrites the previous one in the
  // file.
  for (const auto& c : cases) {
    store().write("MaxDecodedMB", c.megabytes, OptionType::Integer);
    store().write("MaxDecodedMegapixels", c.megapixels, OptionType::Integer);
    TConversionSettings settings;
    ReadConvertOptions(store(), settings);
    EXPECT_EQ(settings.DecodeLimits.MaxBytes, c.bytes) << c.megabytes;
    EXPECT_EQ(settings.DecodeLimits.MaxPixels, c.pixels) << c.megapixels;
  }
  // 2^50 mebibytes times 2^20 is 2^60 bytes, which still fits in 64 bits; the zero pixel count
  // leaves the pixel limit at its default.
  EXPECT_EQ(pptfile::DecodeLimitsInMebiUnits(int64_t{1} << 50, 0).MaxBytes, uint64_t{1} << 60); // no overflow
}

// Codes 0 to 3 pick 12, 18, 24 and 30 frames per second. Codes 4 and -1 are outside the table, so
// the preset value of 25 stays.
TEST_F(ConversionOptions, SlideFpsSelectsTheFrameRate) {
  const std::pair<int, int> cases[] = {{0, 12}, {1, 18}, {2, 24}, {3, 30}, {4, 25}, {-1, 25}};
  for (const auto& [code, expected] : cases) {
    store().write("SlideFps", code, OptionType::Integer);
    TConversionSettings settings;
    settings.FrameRate = 25; // a value outside the table keeps what was set
    ReadConvertOptions(store(), settings);
    EXPECT_EQ(settings.FrameRate, expected) << "SlideFps " << code;
  }
}

// All five options are written together; ConvertModel 1 turns AdvancedMode off, although its
// default is on.
TEST_F(ConversionOptions, StoredFlagsAndModeReachTheSettings) {
  store().write("Delay", true, OptionType::Boolean);
  store().write("CtrlByUser", true, OptionType::Boolean);
  store().write("ByMouse", true, OptionType::Boolean);
  store().write("ConvertModel", 1, OptionType::Integer);
  store().write("EmbedFonts", true, OptionType::Boolean);
  TConversionSettings settings;
  ReadConvertOptions(store(), settings);
  EXPECT_TRUE(settings.EmbedFonts);
  EXPECT_TRUE(settings.DelayBetweenSlides);
  EXPECT_TRUE(settings.AdvanceByUser);
  EXPECT_TRUE(settings.TriggerByMouse);
  EXPECT_FALSE(settings.AdvancedMode);
}

} // namespace
} // namespace movelle::engine
