// Bodies of the sound tags.
#include "swf/format/swf_error.h"
#include "swf/format/tag_codec_parts.h"

namespace movelle::swf::detail {

namespace {

// Writes one flag byte: two zero reserved bits, the sync stop and no-multiple bits, then presence
// bits for envelope, loop count, out point and in point. The optional fields then follow in the
// reverse of that bit order: in point, out point, loop count, envelope. The 255-point limit comes
// from the one-byte point count. An empty envelope clears its flag and writes no count.
void writeSoundInfo(BitWriter& w, const TSWFSoundInfo& info) {
  if (info.Envelope.size() > 255) throw SwfError("a sound envelope holds at most 255 points");
  w.WriteBits(0, 2);
  w.WriteBit(info.SyncStop);
  w.WriteBit(info.SyncNoMultiple);
  w.WriteBit(!info.Envelope.empty());
  w.WriteBit(info.LoopCount.has_value());
  w.WriteBit(info.OutPoint.has_value());
  w.WriteBit(info.InPoint.has_value());
  if (info.InPoint) w.WriteDWord(*info.InPoint);
  if (info.OutPoint) w.WriteDWord(*info.OutPoint);
  if (info.LoopCount) w.WriteWord(*info.LoopCount);
  if (!info.Envelope.empty()) {
    w.WriteByte(static_cast<uint8_t>(info.Envelope.size()));
    for (const auto& p : info.Envelope) {
      w.WriteDWord(p.Pos44);
      w.WriteWord(p.LeftLevel);
      w.WriteWord(p.RightLevel);
    }
  }
}

// The two reserved bits are read and dropped, so whatever they held is written back as zero. The
// fields are read in the same order writeSoundInfo writes them.
TSWFSoundInfo readSoundInfo(BitReader& r) {
  TSWFSoundInfo info;
  r.ReadBits(2);
  info.SyncStop = r.ReadBit();
  info.SyncNoMultiple = r.ReadBit();
  bool hasEnvelope = r.ReadBit(), hasLoops = r.ReadBit(), hasOut = r.ReadBit(), hasIn = r.ReadBit();
  if (hasIn) info.InPoint = r.ReadDWord();
  if (hasOut) info.OutPoint = r.ReadDWord();
  if (hasLoops) info.LoopCount = r.ReadWord();
  if (hasEnvelope) {
    uint8_t count = r.ReadByte();
    for (uint8_t i = 0; i < count; ++i) {
      TSWFSoundEnvelope p;
      p.Pos44 = r.ReadDWord();
      p.LeftLevel = r.ReadWord();
      p.RightLevel = r.ReadWord();
      info.Envelope.push_back(p);
    }
    // An envelope without points reads back as none; it cannot be written.
  }
  return info;
}

} // namespace

// The 4-bit format, 2-bit rate and the size and channel bits together fill one byte. The sound
// data is written last and unprefixed, so ReadBody takes everything after the sample count as the
// data.
void WriteBody(BitWriter& w, const TSWFDefineSound& t, const TagContext&) {
  w.WriteWord(t.SoundId);
  w.WriteBits(t.Format, 4);
  w.WriteBits(t.Rate, 2);
  w.WriteBit(t.Is16Bit);
  w.WriteBit(t.Stereo);
  w.WriteDWord(t.SampleCount);
  w.WriteBytes(t.SoundData);
}
void ReadBody(BitReader& r, TSWFDefineSound& t, const TagContext&) {
  t.SoundId = r.ReadWord();
  t.Format = static_cast<uint8_t>(r.ReadBits(4));
  t.Rate = static_cast<uint8_t>(r.ReadBits(2));
  t.Is16Bit = r.ReadBit();
  t.Stereo = r.ReadBit();
  t.SampleCount = r.ReadDWord();
  t.SoundData = r.ReadRest();
}

void WriteBody(BitWriter& w, const TSWFStartSound& t, const TagContext&) {
  w.WriteWord(t.SoundId);
  writeSoundInfo(w, t.Info);
}
void ReadBody(BitReader& r, TSWFStartSound& t, const TagContext&) {
  t.SoundId = r.ReadWord();
  t.Info = readSoundInfo(r);
}

// Walks every slot of Sounds in order. An empty slot, or one whose ID is 0, becomes a single zero
// word with no sound info. Any other slot writes its ID followed by its sound info.
void WriteBody(BitWriter& w, const TSWFDefineButtonSound& t, const TagContext&) {
  w.WriteWord(t.ButtonId);
  for (const auto& sound : t.Sounds) {
    if (!sound || sound->SoundId == 0) {
      w.WriteWord(0);
      continue;
    }
    w.WriteWord(sound->SoundId);
    writeSoundInfo(w, sound->Info);
  }
}
// Reads exactly as many slots as t.Sounds holds. A slot whose ID reads as 0 consumes only that
// word and is left untouched, so it keeps whatever value it had before the call.
void ReadBody(BitReader& r, TSWFDefineButtonSound& t, const TagContext&) {
  t.ButtonId = r.ReadWord();
  for (auto& sound : t.Sounds) {
    uint16_t id = r.ReadWord();
    if (id == 0) continue;
    sound = TSWFButtonSound{id, readSoundInfo(r)};
  }
}

// The first byte holds four zero reserved bits and the playback rate, size and channel bits. The
// second byte holds the same fields for the stream, starting with its 4-bit compression. The
// sample count follows, and only for compression 2 the latency seek, written as the raw 16 bits of
// the signed value.
void WriteBody(BitWriter& w, const TSWFSoundStreamHead& t, const TagContext&) {
  w.WriteBits(0, 4);
  w.WriteBits(t.PlaybackRate, 2);
  w.WriteBit(t.Playback16Bit);
  w.WriteBit(t.PlaybackStereo);
  w.WriteBits(t.StreamCompression, 4);
  w.WriteBits(t.StreamRate, 2);
  w.WriteBit(t.Stream16Bit);
  w.WriteBit(t.StreamStereo);
  w.WriteWord(t.SampleCount);
  if (t.StreamCompression == 2) w.WriteWord(static_cast<uint16_t>(t.LatencySeek));
}
// The latency seek is read only when at least two bytes remain. A compression-2 head without it
// still reads, but LatencySeek then keeps its prior value.
void ReadBody(BitReader& r, TSWFSoundStreamHead& t, const TagContext&) {
  r.ReadBits(4);
  t.PlaybackRate = static_cast<uint8_t>(r.ReadBits(2));
  t.Playback16Bit = r.ReadBit();
  t.PlaybackStereo = r.ReadBit();
  t.StreamCompression = static_cast<uint8_t>(r.ReadBits(4));
  t.StreamRate = static_cast<uint8_t>(r.ReadBits(2));
  t.Stream16Bit = r.ReadBit();
  t.StreamStereo = r.ReadBit();
  t.SampleCount = r.ReadWord();
  if (t.StreamCompression == 2 && r.Remaining() >= 2) t.LatencySeek = r.ReadSignedWord();
}

// A stream block is opaque: the whole body is its data in both directions.
void WriteBody(BitWriter& w, const TSWFSoundStreamBlock& t, const TagContext&) { w.WriteBytes(t.Data); }
void ReadBody(BitReader& r, TSWFSoundStreamBlock& t, const TagContext&) { t.Data = r.ReadRest(); }

} // namespace movelle::swf::detail
