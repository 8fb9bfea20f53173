// Bodies of the bitmap and video tags. JPEG data are written exactly as given.
#include "swf/format/swf_error.h"
#include "swf/format/tag_codec_parts.h"

namespace movelle::swf::detail {

namespace {
// DefineBits and DefineBitsJPEG2: the identifier and the JPEG data.
template <class T> void writeIdAndJpeg(BitWriter& w, const T& t) {
  // An identifier word, then the JPEG data with no length field. The reader takes every byte after
  // the identifier as the data.
  w.WriteWord(t.CharacterID);
  w.WriteBytes(t.JPEGData);
}
template <class T> void readIdAndJpeg(BitReader& r, T& t) {
  t.CharacterID = r.ReadWord();
  t.JPEGData = r.ReadRest();
}
} // namespace

void WriteBody(BitWriter& w, const TSWFDefineBits& t, const TagContext&) { writeIdAndJpeg(w, t); }
void ReadBody(BitReader& r, TSWFDefineBits& t, const TagContext&) { readIdAndJpeg(r, t); }

void WriteBody(BitWriter& w, const TSWFJPEGTables& t, const TagContext&) { w.WriteBytes(t.JPEGData); }
void ReadBody(BitReader& r, TSWFJPEGTables& t, const TagContext&) { t.JPEGData = r.ReadRest(); }

void WriteBody(BitWriter& w, const TSWFDefineBitsJPEG2& t, const TagContext&) { writeIdAndJpeg(w, t); }
void ReadBody(BitReader& r, TSWFDefineBitsJPEG2& t, const TagContext&) { readIdAndJpeg(r, t); }

// The alpha data need no length because they run to the end of the body.
void WriteBody(BitWriter& w, const TSWFDefineBitsJPEG3& t, const TagContext&) {
  w.WriteWord(t.CharacterID);
  // AlphaDataOffset: the size of the JPEG data that follow it.
  w.WriteDWord(static_cast<uint32_t>(t.JPEGData.size()));
  w.WriteBytes(t.JPEGData);
  w.WriteBytes(t.AlphaData);
}
void ReadBody(BitReader& r, TSWFDefineBitsJPEG3& t, const TagContext&) {
  t.CharacterID = r.ReadWord();
  uint32_t jpegSize = r.ReadDWord();
  // Guards the size read from the file before it sizes the JPEG read. Whatever follows the JPEG
  // data is alpha data, possibly none.
  if (jpegSize > r.Remaining()) throw SwfError("JPEG data size exceeds the tag");
  t.JPEGData = r.ReadBytes(jpegSize);
  t.AlphaData = r.ReadRest();
}

void WriteBody(BitWriter& w, const TSWFDefineBitsLossless& t, const TagContext&) {
  w.WriteWord(t.CharacterID);
  w.WriteByte(t.BitmapFormat);
  w.WriteWord(t.Width);
  w.WriteWord(t.Height);
  // Only format 3 has the colour table size byte. Formats 4 and 5 go straight to the zlib data.
  if (t.BitmapFormat == 3) w.WriteByte(t.ColorTableSize);
  w.WriteBytes(t.ZlibData);
}
void ReadBody(BitReader& r, TSWFDefineBitsLossless& t, const TagContext&) {
  t.CharacterID = r.ReadWord();
  t.BitmapFormat = r.ReadByte();
  // Any other format throws, so the tag becomes an error tag that keeps its bytes.
  if (t.BitmapFormat != 3 && t.BitmapFormat != 4 && t.BitmapFormat != 5)
    throw SwfError("unknown lossless bitmap format " + std::to_string(t.BitmapFormat));
  t.Width = r.ReadWord();
  t.Height = r.ReadWord();
  if (t.BitmapFormat == 3) t.ColorTableSize = r.ReadByte();
  t.ZlibData = r.ReadRest();
}

void WriteBody(BitWriter& w, const TSWFDefineVideoStream& t, const TagContext&) {
  w.WriteWord(t.CharacterID);
  w.WriteWord(t.NumFrames);
  w.WriteWord(t.Width);
  w.WriteWord(t.Height);
  // One flag byte, in the order written: 5 reserved zero bits, 2 deblocking bits, 1 smoothing bit.
  w.WriteBits(0, 5);
  w.WriteBits(t.Deblocking, 2);
  w.WriteBit(t.Smoothing);
  w.WriteByte(t.CodecID);
}
void ReadBody(BitReader& r, TSWFDefineVideoStream& t, const TagContext&) {
  t.CharacterID = r.ReadWord();
  t.NumFrames = r.ReadWord();
  t.Width = r.ReadWord();
  t.Height = r.ReadWord();
  // The reserved bits are read and dropped.
  r.ReadBits(5);
  t.Deblocking = static_cast<uint8_t>(r.ReadBits(2));
  t.Smoothing = r.ReadBit();
  t.CodecID = r.ReadByte();
}

void WriteBody(BitWriter& w, const TSWFVideoFrame& t, const TagContext&) {
  w.WriteWord(t.StreamID);
  w.WriteWord(t.FrameNum);
  // The frame data run to the end of the body.
  w.WriteBytes(t.Data);
}
void ReadBody(BitReader& r, TSWFVideoFrame& t, const TagContext&) {
  t.StreamID = r.ReadWord();
  t.FrameNum = r.ReadWord();
  t.Data = r.ReadRest();
}

} // namespace movelle::swf::detail
