/*
 * Inflates a zlib stream in 32 KiB output chunks. Each chunk is appended to the result after the
 * running total is checked against the cap. Input is fed in pieces of at most 1 GiB. Every exit,
 * normal or thrown, ends the zlib stream first.
 */
#include "pptfile/zlib_inflate.h"

#include "pptfile/read_error.h"

#include <zlib.h>

#include <algorithm>
#include <string>

namespace movelle::pptfile {

std::vector<uint8_t> InflateZlib(std::span<const uint8_t> compressed, size_t maxBytes, size_t declaredBytes) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) throw ReadError("cannot start zlib decompression");
  std::vector<uint8_t> out;
  out.reserve(std::min(declaredBytes, maxBytes));
  uint8_t buffer[1 << 15];
  size_t fed = 0;
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    // Feed in pieces that fit zlib's 32-bit counters.
    if (z.avail_in == 0 && fed < compressed.size()) {
      const size_t piece = std::min<size_t>(compressed.size() - fed, 1u << 30);
      z.next_in = const_cast<Bytef*>(compressed.data() + fed);
      z.avail_in = static_cast<uInt>(piece);
      fed += piece;
    }
    z.next_out = buffer;
    z.avail_out = sizeof buffer;
    rc = inflate(&z, Z_NO_FLUSH);
    const size_t produced = sizeof buffer - z.avail_out;
    // A Z_BUF_ERROR that still produced output is only a pause; one with no output means no
    // progress.
    if (rc != Z_OK && rc != Z_STREAM_END && !(rc == Z_BUF_ERROR && produced > 0)) {
      inflateEnd(&z);
      throw ReadError(rc == Z_BUF_ERROR ? "the compressed data is cut short" : "the compressed data is damaged");
    }
    // The check comes before copying, so the result never grows past maxBytes.
    if (out.size() + produced > maxBytes) {
      inflateEnd(&z);
      throw InflateLimitError("the compressed data inflates to more than " + std::to_string(maxBytes) + " bytes");
    }
    out.insert(out.end(), buffer, buffer + produced);
    // All input is used, nothing was produced and the stream has not ended: the data stops early,
    // and looping further would never finish.
    if (rc != Z_STREAM_END && produced == 0 && z.avail_in == 0 && fed == compressed.size()) {
      inflateEnd(&z);
      throw ReadError("the compressed data is cut short");
    }
  }
  inflateEnd(&z);
  return out;
}

} // namespace movelle::pptfile
