/*
 * Reads a SoundCollection container into sound entries and copies each sound's bytes out of the
 * stream at once. Each Sound container gives its name, extension and decimal id from its first
 * three text atoms. It gives its bytes from a sound data record, subject to a fixed size cap and
 * an optional decoding budget. Damaged or oversized data throws ReadError; a budget refusal only
 * marks the entry.
 */
#include "pptfile/sound_collection.h"

#include "pptfile/decode_budget.h"
#include "pptfile/read_error.h"
#include "pptfile/reader_limits.h"
#include "pptfile/rec_hd_enumerator.h"
#include "pptfile/sv_stream.h"

namespace movelle::pptfile {

namespace {

constexpr uint16_t kSound = 2022;
constexpr uint16_t kSoundData = 2023;

// A decimal id; 0 when the text is not a number that fits.
uint32_t parseSoundId(const std::u16string& text) {
  // More than ten digits cannot fit 32 bits. Ten digits can still overflow, which the 64-bit sum
  // catches: "4294967296" gives 0.
  if (text.empty() || text.size() > 10) return 0;
  uint64_t value = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return 0;
    value = value * 10 + (c - u'0');
  }
  return value > UINT32_MAX ? 0 : static_cast<uint32_t>(value);
}

TSoundEntry readSound(const TGenericBiff& sound, TDecodeBudget* budget) {
  TSoundEntry entry;
  TSvStream& stream = *sound.Stream;
  int textIndex = 0;
  for (auto children = sound.GetEnumerator(); !children.Eof(); children.Next()) {
    const TGenericBiff child = children.Current();
    if (child.IsTextAtom()) {
      // Name, extension and id come as the first three texts, in that order.
      const std::u16string text = stream.ReadRecordText(child);
      if (textIndex == 0) entry.SoundName = text;
      else if (textIndex == 1) entry.Extension = text;
      else if (textIndex == 2) entry.SoundId = parseSoundId(text);
      ++textIndex;
    } else if (child.RecType == kSoundData && !entry.Loaded) {
      // The size cap is checked before the budget is charged and before ReadBytes allocates.
      if (child.Length > kMaxSoundBytes) throw ReadError("a sound of " + std::to_string(child.Length) + " bytes is too large");
      if (budget && !budget->TakeBytes(child.Length)) {
        entry.Problem = budget->RefuseBytes("the sound of " + std::to_string(child.Length) + " bytes");
        // A refused sound keeps its name, extension and id without bytes, and the reason goes into
        // Problem.
        continue;
      }
      child.SeekToData();
      entry.Data = stream.ReadBytes(child.Length);
      entry.Loaded = true;
    }
  }
  return entry;
}

} // namespace

const TSoundEntry* TSoundCollection::FindById(uint32_t soundId) const {
  for (const auto& item : items_)
    if (item.SoundId == soundId) return &item;
  return nullptr;
}

TSoundCollection ReadSoundCollection(const TGenericBiff& soundCollection, TDecodeBudget* budget) {
  TSoundCollection sounds;
  if (!soundCollection.IsContainer()) return sounds;
  for (auto children = soundCollection.GetEnumerator(); !children.Eof(); children.Next()) {
    const TGenericBiff child = children.Current();
    if (child.RecType != kSound || !child.IsContainer()) continue;
    // Too many Sound containers throw instead of cutting the list short.
    if (sounds.Count() >= limits::kMaxListItems) throw ReadError("the sound collection has too many entries");
    sounds.Add(readSound(child, budget));
  }
  return sounds;
}

} // namespace movelle::pptfile
