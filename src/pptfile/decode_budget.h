// One budget per opened presentation for the bytes its pictures and sounds take once read or
// inflated and for the pixels its pictures take once decoded. Each picture fits its own caps,
// but a small file can name the same highly compressed picture thousands of times; the budget
// caps the sum, so that past it pictures are left out (each saying why) and the slides go on.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace movelle::pptfile {

struct TDecodeLimits {
  uint64_t MaxBytes = uint64_t{1} << 30;  // picture, metafile and sound bytes in memory
  uint64_t MaxPixels = uint64_t{1} << 28; // decoded picture pixels
};

// The limits as settings and the command line give them: bytes in MiB, pixels in units of 2^20
// ("megapixels"); zero or less keeps that half of the default (1024 MiB, 256 megapixels).
TDecodeLimits DecodeLimitsInMebiUnits(int64_t megabytes, int64_t megapixels);

class TDecodeBudget {
public:
  explicit TDecodeBudget(TDecodeLimits limits = {}) : limits_(limits) {}
  TDecodeBudget(const TDecodeBudget&) = delete;
  TDecodeBudget& operator=(const TDecodeBudget&) = delete;

  const TDecodeLimits& Limits() const { return limits_; }
  uint64_t BytesLeft() const { return limits_.MaxBytes - bytesUsed_.load(); }
  uint64_t PixelsLeft() const { return limits_.MaxPixels - pixelsUsed_.load(); }

  // Take the amount before allocating it; false, taking nothing, when it does not fit.
  bool TakeBytes(uint64_t bytes) { return take(bytesUsed_, limits_.MaxBytes, bytes); }
  bool TakePixels(uint64_t pixels) { return take(pixelsUsed_, limits_.MaxPixels, pixels); }

  // Note that `what` (a picture, a sound) is left out for want of bytes or pixels; returns the
  // reason, for the item's own problem.
  std::string RefuseBytes(std::string_view what);
  std::string RefusePixels(std::string_view what, uint64_t wanted);
  // One line per item left out, in the order they were met, for the command's warnings and the
  // conversion log.
  std::vector<std::string> Refusals() const;

private:
  static bool take(std::atomic<uint64_t>& used, uint64_t limit, uint64_t amount);

  TDecodeLimits limits_;
  std::atomic<uint64_t> bytesUsed_{0};
  std::atomic<uint64_t> pixelsUsed_{0};
  mutable std::mutex refusalsLock_;
  std::vector<std::string> refusals_;
};

} // namespace movelle::pptfile
