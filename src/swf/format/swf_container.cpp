/*
 * Writes and reads the SWF container. SaveSwf writes the eight-byte prefix, then the frame fields
 * and the body, either copied or passed through compressInto as one zlib stream. LoadSwf checks
 * the prefix, inflates or copies a bounded number of bytes, and splits off the frame fields from
 * the body.
 */
#include "swf/format/swf_container.h"

#include "swf/format/bit_reader.h"
#include "swf/format/bit_writer.h"
#include "swf/format/record_codec.h"
#include "swf/format/swf_error.h"
#include "swf/format/value_helpers.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace movelle::swf {

namespace {

// The zlib output buffer size, and the largest input piece handed to zlib at once.
constexpr size_t kChunk = 64 * 1024;

// The frame fields are built apart from the prefix because in a compressed file they sit inside
// the compressed stream.
std::vector<uint8_t> frameFields(const TSWFHeader& h) {
  std::vector<uint8_t> bytes;
  BitWriter w(bytes);
  WriteRect(w, h.FrameRect);
  w.WriteWord(h.FrameRate);
  w.WriteWord(h.FrameCount);
  return bytes;
}

// Compresses the frame fields and the body as one zlib stream, reporting progress.
void compressInto(std::vector<uint8_t>& out, std::span<const uint8_t> fields, std::span<const uint8_t> body,
                  const ProgressCallback& progress) {
  z_stream z{};
  if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK) throw SwfError("cannot start zlib compression");
  const size_t total = fields.size() + body.size();
  size_t fed = 0;
  std::vector<uint8_t> buffer(kChunk);
  auto feed = [&](std::span<const uint8_t> input, bool last) {
    size_t offset = 0;
    // The do-while runs once even for empty input, so an empty body still sends Z_FINISH.
    do {
      size_t piece = std::min(kChunk, input.size() - offset);
      z.next_in = const_cast<Bytef*>(input.data() + offset);
      z.avail_in = static_cast<uInt>(piece);
      offset += piece;
      // Only the body's final piece finishes the stream: a 150 KiB body goes in as 64, 64 and 22
      // KiB, and only the last gets Z_FINISH.
      int flush = last && offset == input.size() ? Z_FINISH : Z_NO_FLUSH;
      int rc;
      do {
        z.next_out = buffer.data();
        z.avail_out = static_cast<uInt>(buffer.size());
        rc = deflate(&z, flush);
        if (rc == Z_STREAM_ERROR) {
          deflateEnd(&z);
          throw SwfError("zlib compression failed");
        }
        out.insert(out.end(), buffer.data(), buffer.data() + (buffer.size() - z.avail_out));
      } while (z.avail_out == 0 || (flush == Z_FINISH && rc != Z_STREAM_END));
      fed += piece;
      // The share of bytes fed so far; a tiny body cannot divide by zero or go negative.
      if (progress) progress(total == 0 ? 100 : static_cast<int>(std::lround(100.0 * fed / total)),
                             ProgressKind::Compressing);
    } while (offset < input.size());
  };
  feed(fields, false);
  feed(body, true);
  deflateEnd(&z);
}

// Stops at the stream end or once limit bytes are out, and the last chunk is cut to fit, so the
// output never exceeds limit. Input beyond UINT32_MAX bytes is not offered.
std::vector<uint8_t> inflateBounded(std::span<const uint8_t> input, size_t limit) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) throw SwfError("cannot start zlib decompression");
  std::vector<uint8_t> out;
  std::vector<uint8_t> buffer(kChunk);
  z.next_in = const_cast<Bytef*>(input.data());
  z.avail_in = static_cast<uInt>(std::min<size_t>(input.size(), UINT32_MAX));
  int rc = Z_OK;
  while (rc != Z_STREAM_END && out.size() < limit) {
    z.next_out = buffer.data();
    z.avail_out = static_cast<uInt>(buffer.size());
    rc = inflate(&z, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) {
      inflateEnd(&z);
      if (rc == Z_BUF_ERROR) throw SwfError("compressed data are truncated");
      throw SwfError(std::string("compressed data are corrupt (") + (z.msg ? z.msg : "zlib error") + ")");
    }
    size_t produced = buffer.size() - z.avail_out;
    out.insert(out.end(), buffer.data(), buffer.data() + std::min(produced, limit - out.size()));
  }
  inflateEnd(&z);
  return out;
}

} // namespace

// Twelve fixed bytes, plus a RECT of a five-bit width and four values rounded up to bytes. With
// width 15: 5 + 60 = 65 bits, so 9 bytes and 21 in all.
size_t HeaderSize(const TSWFRect& frameRect) {
  int nbits = GetSignedBitsCount(MaxAbs4(frameRect.XMin, frameRect.XMax, frameRect.YMin, frameRect.YMax));
  return 12 + static_cast<size_t>((5 + 4 * nbits + 7) / 8);
}

bool HasSwfSignature(std::span<const uint8_t> file) {
  return file.size() >= 4 && (file[0] == 'F' || file[0] == 'C') && file[1] == 'W' && file[2] == 'S';
}

std::vector<uint8_t> SaveSwf(const TSWFHeader& header, std::span<const uint8_t> body, const ProgressCallback& progress) {
  TSWFHeader h = header;
  // The SWF format allows the compressed form only from version 6.
  if (h.Compressed && h.Version < 6) h.Version = 6;
  size_t length = HeaderSize(h.FrameRect) + body.size();
  if (length > UINT32_MAX) throw SwfError("movie larger than 4 GiB");
  h.FileLength = static_cast<uint32_t>(length);
  std::vector<uint8_t> file;
  file.reserve(h.Compressed ? body.size() / 2 + 64 : length);
  BitWriter w(file);
  w.WriteByte(h.Compressed ? 'C' : 'F');
  w.WriteByte('W');
  w.WriteByte('S');
  w.WriteByte(h.Version);
  w.WriteDWord(h.FileLength);
  std::vector<uint8_t> fields = frameFields(h);
  if (h.Compressed) {
    compressInto(file, fields, body, progress);
  } else {
    w.WriteBytes(fields);
    w.WriteBytes(body);
  }
  return file;
}

TSWFLoaded LoadSwf(std::span<const uint8_t> file, size_t maxBodySize) {
  if (!HasSwfSignature(file)) throw SwfError("not a SWF file (no FWS or CWS signature)");
  if (file.size() < 8) throw SwfError("file too short for a SWF header");
  TSWFLoaded loaded;
  TSWFHeader& h = loaded.Header;
  h.Compressed = file[0] == 'C';
  h.Version = file[3];
  // The top byte is widened before the shift so a value of 0x80 or more does not overflow int.
  h.FileLength = static_cast<uint32_t>(file[4] | (file[5] << 8) | (file[6] << 16) | (uint32_t{file[7]} << 24));
  if (h.FileLength < 8) throw SwfError("stored file length " + std::to_string(h.FileLength) + " is too small");
  std::vector<uint8_t> rest;
  // The stored length is not trusted: it only bounds what is read, never what is reserved.
  size_t limit = std::min<size_t>(h.FileLength - 8, maxBodySize + 64);
  // The 64 spare bytes in limit cover the frame fields, at most 17 RECT bytes plus four more. So a
  // body of exactly maxBodySize still passes the check below.
  if (h.Compressed) {
    rest = inflateBounded(file.subspan(8), limit);
  } else {
    auto tail = file.subspan(8);
    rest.assign(tail.begin(), tail.begin() + static_cast<ptrdiff_t>(std::min(tail.size(), limit)));
  }
  BitReader r(rest);
  // Any SwfError from these reads is reported as a short header.
  try {
    h.FrameRect = ReadRect(r);
    h.FrameRate = r.ReadWord();
    h.FrameCount = r.ReadWord();
  } catch (const SwfError&) {
    throw SwfError("file too short for a SWF header");
  }
  // Checked after the frame fields are taken, so only the body counts against maxBodySize.
  if (r.Remaining() > maxBodySize) throw SwfError("movie body larger than " + std::to_string(maxBodySize) + " bytes");
  loaded.Body = r.ReadRest();
  return loaded;
}

} // namespace movelle::swf
