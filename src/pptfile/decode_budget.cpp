/*
 * Converts user-facing limits into byte and pixel caps. The budget itself is charged without a
 * lock, while its log of refusals is guarded by a mutex.
 */
#include "pptfile/decode_budget.h"

#include <algorithm>

namespace movelle::pptfile {

TDecodeLimits DecodeLimitsInMebiUnits(int64_t megabytes, int64_t megapixels) {
  TDecodeLimits limits;
  // Past 2^40 units the shift would overflow; no machine has that much memory anyway.
  constexpr int64_t kLargest = int64_t{1} << 40;
  // For example, 512 gives 512 << 20 = 536870912 bytes; zero or less leaves the default in place.
  if (megabytes > 0) limits.MaxBytes = uint64_t(std::min(megabytes, kLargest)) << 20;
  if (megapixels > 0) limits.MaxPixels = uint64_t(std::min(megapixels, kLargest)) << 20;
  return limits;
}

bool TDecodeBudget::take(std::atomic<uint64_t>& used, uint64_t limit, uint64_t amount) {
  uint64_t current = used.load();
  do {
    // Comparing against limit - current avoids overflow. A failed compare_exchange_weak reloads
    // current, so the check reruns on the latest total and concurrent takers together stay within
    // the limit.
    if (amount > limit - current) return false;
  } while (!used.compare_exchange_weak(current, current + amount));
  return true;
}

// The log line pairs what with the reason, but only the reason is returned.
std::string TDecodeBudget::RefuseBytes(std::string_view what) {
  std::string reason = "left out: the presentation's pictures and sounds would take more than " +
                       std::to_string(limits_.MaxBytes) + " bytes in memory (its decoding budget: the setting MaxDecodedMB or --max-decoded-mb raises it)";
  const std::lock_guard lock(refusalsLock_);
  refusals_.push_back(std::string(what) + " " + reason);
  return reason;
}

std::string TDecodeBudget::RefusePixels(std::string_view what, uint64_t wanted) {
  std::string reason = "left out: its " + std::to_string(wanted) + " pixels would take the presentation's decoded " +
                       "pictures past " + std::to_string(limits_.MaxPixels) + " pixels (its decoding budget: the setting MaxDecodedMegapixels or --max-decoded-megapixels raises it)";
  const std::lock_guard lock(refusalsLock_);
  refusals_.push_back(std::string(what) + " " + reason);
  return reason;
}

std::vector<std::string> TDecodeBudget::Refusals() const {
  const std::lock_guard lock(refusalsLock_);
  // Returns a copy taken under the lock, so the caller's list stays stable while others keep
  // adding.
  return refusals_;
}

} // namespace movelle::pptfile
