/*
 * Reads the external-object list into TMediaObjects, passing each child by record type to a reader
 * for OLE objects, hyperlinks, movies or sounds; other types are skipped. Each reader walks its
 * container's children and fills the object from the atoms it recognises. An embedded OLE object
 * finds its storage record through the persist directory and loads its data at once only when
 * readNow is set. FindById looks up media objects by their stored id.
 */
#include "pptfile/media_objects.h"

#include "pptfile/hyperlink.h"
#include "pptfile/persist_directory.h"
#include "pptfile/read_error.h"
#include "pptfile/reader_limits.h"
#include "pptfile/rec_hd_enumerator.h"
#include "pptfile/record_types.h"
#include "pptfile/sv_stream.h"

namespace movelle::pptfile {

namespace {

constexpr uint16_t kExOleObjAtom = 4035;
constexpr uint16_t kExEmbed = 4044;
constexpr uint16_t kExLink = 4046;
constexpr uint16_t kExMediaAtom = 4100;
constexpr uint16_t kExVideoContainer = 4101;
constexpr uint16_t kExAviMovie = 4102;
constexpr uint16_t kExMciMovie = 4103;
constexpr uint16_t kExMidiAudio = 4109;
constexpr uint16_t kExCdAudio = 4110;
constexpr uint16_t kExWavAudioEmbedded = 4111;
constexpr uint16_t kExWavAudioLink = 4112;
constexpr uint16_t kExOleObjStg = 4113;
constexpr uint16_t kExCdAudioAtom = 4114;
constexpr uint16_t kExWavAudioEmbeddedAtom = 4115;

// Calls Visit for each child of a container (none for an atom).
template <typename Visit> void forEachChild(const TGenericBiff& container, Visit visit) {
  if (!container.IsContainer()) return;
  for (auto children = container.GetEnumerator(); !children.Eof(); children.Next()) visit(children.Current());
}

// An atom too short for a dword gives 0 rather than reading past its end.
uint32_t firstDWord(const TGenericBiff& atom) {
  if (atom.Length < 4) return 0;
  atom.SeekToData();
  return atom.Stream->ReadDWord();
}

// The fields media containers share: the media atom's id and the first text as the file name.
void readMediaChild(const TGenericBiff& child, TMediaObject& object, bool& haveName) {
  // A later media atom overwrites the id; only the first text atom becomes the name.
  if (child.RecType == kExMediaAtom) object.ExObjId = firstDWord(child);
  else if (child.IsTextAtom() && !haveName) {
    object.Name = child.Stream->ReadRecordText(child);
    haveName = true;
  }
}

std::unique_ptr<TExObject> readMovie(const TGenericBiff& container) {
  auto movie = std::make_unique<TMovieObject>();
  movie->Kind = kMediaMovie;
  bool haveName = false;
  forEachChild(container, [&](const TGenericBiff& child) {
    // A movie's media atom and name sit one level down, inside the video container; its other
    // children are ignored.
    if (child.RecType == kExVideoContainer)
      forEachChild(child, [&](const TGenericBiff& part) { readMediaChild(part, *movie, haveName); });
  });
  return movie;
}

std::unique_ptr<TExObject> readAudio(const TGenericBiff& container, uint8_t audioKind, bool embedded) {
  auto audio = std::make_unique<TAudioObject>();
  audio->Kind = kMediaSound;
  audio->AudioKind = audioKind;
  audio->Embedded = embedded;
  // An embedded sound has no file name; its texts are not a path.
  bool haveName = embedded;
  forEachChild(container, [&](const TGenericBiff& child) {
    readMediaChild(child, *audio, haveName);
    // The 8 bytes hold the sound id reference followed by the duration.
    if (child.RecType == kExWavAudioEmbeddedAtom && child.Length >= 8) {
      child.SeekToData();
      audio->SoundIdRef = child.Stream->ReadDWord();
      audio->Duration = child.Stream->ReadDWord();
    }
  });
  return audio;
}

// A track time: track, minute, second, frame.
double dayFraction(uint8_t minute, uint8_t second) { return minute / 1440.0 + second / 86400.0; }

std::unique_ptr<TExObject> readCdAudio(const TGenericBiff& container) {
  auto cd = std::make_unique<TCDAudioObject>();
  cd->Kind = kMediaSound;
  cd->AudioKind = kAudioCd;
  bool haveName = true; // CD audio names no file
  forEachChild(container, [&](const TGenericBiff& child) {
    readMediaChild(child, *cd, haveName);
    if (child.RecType == kExCdAudioAtom && child.Length >= 8) {
      child.SeekToData();
      uint8_t start[4], end[4];
      child.Stream->Read(start, 4);
      child.Stream->Read(end, 4);
      // In each 4-byte time, byte 0 is the track and bytes 1 and 2 are the minute and second; byte
      // 3 is not read.
      cd->StartTrack = start[0];
      cd->EndTrack = end[0];
      cd->StartTime = dayFraction(start[1], start[2]);
      cd->EndTime = dayFraction(end[1], end[2]);
    }
  });
  return cd;
}

std::unique_ptr<TExObject> readOle(const TGenericBiff& container, const TPersistDirectory& persistDirectory,
                                   bool embedded, bool readNow, TDecodeBudget* budget) {
  auto ole = std::make_unique<TOleObject>();
  ole->Budget = budget;
  ole->Kind = kMediaOle;
  ole->Embedded = embedded;
  int textIndex = 0;
  forEachChild(container, [&](const TGenericBiff& child) {
    // The atom is read only when it holds all six dwords; its ExObjId becomes the object's id.
    if (child.RecType == kExOleObjAtom && child.Length >= 24) {
      child.SeekToData();
      TSvStream& s = *child.Stream;
      ole->Atom = {s.ReadDWord(), s.ReadDWord(), s.ReadDWord(), s.ReadDWord(), s.ReadDWord(), s.ReadDWord()};
      ole->ExObjId = ole->Atom.ExObjId;
    } else if (child.IsTextAtom()) {
      // The menu name, then the program id.
      const std::u16string text = child.Stream->ReadRecordText(child);
      // Text atoms after the second are counted but not kept.
      if (textIndex == 0) ole->FriendlyName = text;
      else if (textIndex == 1) ole->Name = text;
      ++textIndex;
    }
  });
  if (embedded) {
    TSvStream& stream = *container.Stream;
    // The storage record is taken only when the offset lies inside the stream with room for a
    // header, and the record ends within the stream. Otherwise Deferred stays false.
    if (const auto offset = persistDirectory.OffsetOf(ole->Atom.PersistIdRef);
        offset && *offset <= stream.Size() && stream.Size() - *offset >= TGenericBiff::kHeaderSize) {
      stream.Seek(*offset);
      const TGenericBiff storage = TGenericBiff::Create(stream);
      if (storage.RecType == kExOleObjStg && storage.EndOffset() <= stream.Size()) {
        ole->DataHeader = storage;
        ole->Deferred = true;
      }
    }
    // With readNow the data is loaded at once, while the file is being read.
    if (readNow) ole->LoadData();
  }
  return ole;
}

std::unique_ptr<TExObject> readObject(const TGenericBiff& child, const TPersistDirectory& persistDirectory,
                                      bool readNow, TDecodeBudget* budget) {
  switch (child.RecType) {
  case kExEmbed: return readOle(child, persistDirectory, true, readNow, budget);
  case kExLink: return readOle(child, persistDirectory, false, readNow, budget);
  // Hyperlinks share this list and are read by ReadHyperLink.
  case rt::kExHyperlink: return std::make_unique<THyperLinkObject>(ReadHyperLink(child));
  case kExAviMovie:
  case kExMciMovie: return readMovie(child);
  case kExMidiAudio: return readAudio(child, kAudioMidi, false);
  case kExWavAudioEmbedded: return readAudio(child, kAudioWave, true);
  case kExWavAudioLink: return readAudio(child, kAudioWave, false);
  case kExCdAudio: return readCdAudio(child);
  default: return nullptr;
  }
}

} // namespace

TMediaObject* TMediaObjects::FindById(uint32_t exObjId) const {
  for (const auto& item : items_)
    if (auto* media = dynamic_cast<TMediaObject*>(item.get()); media && media->ExObjId == exObjId) return media;
  return nullptr;
}

TMediaObjects ReadMediaObjects(const TGenericBiff& exObjList, const TPersistDirectory& persistDirectory, bool readNow,
                               TDecodeBudget* budget) {
  TMediaObjects objects;
  forEachChild(exObjList, [&](const TGenericBiff& child) {
    // Only added objects count, so skipped record types never reach the cap. The error comes when
    // the cap is reached and another child follows.
    if (objects.Count() >= limits::kMaxListItems) throw ReadError("the external-object list has too many entries");
    if (auto object = readObject(child, persistDirectory, readNow, budget)) objects.Add(std::move(object));
  });
  return objects;
}

} // namespace movelle::pptfile
