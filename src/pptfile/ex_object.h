// External objects of a presentation (the external-object list): hyperlinks, sounds, movies,
// CD audio and OLE objects, each found by the id that shapes refer to.
#pragma once

#include "pptfile/generic_biff.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace movelle::pptfile {

class TDecodeBudget;

class TExObject {
public:
  virtual ~TExObject() = default;
  std::u16string FriendlyName; // what the user sees
  std::u16string Name;         // a file name or link target
};

enum TMediaKind : uint8_t { kMediaSound = 2, kMediaMovie = 3, kMediaOle = 4 };
enum TAudioKind : uint8_t { kAudioWave = 1, kAudioMidi = 2, kAudioCd = 3 };

class TMediaObject : public TExObject {
public:
  bool Deferred = false;                  // the data is read by LoadData, not yet read
  std::optional<TGenericBiff> DataHeader; // the record holding the data, while it is deferred
  bool Embedded = false;
  // The id of the embedded sound in the sound collection (TSoundCollection::FindById); 0 when
  // none. The file stores an id here, not a list position.
  uint32_t SoundIdRef = 0;
  uint32_t ExObjId = 0;
  uint32_t Duration = 0; // milliseconds
  uint8_t Kind = 0;      // TMediaKind

  // Reads deferred data; only OLE objects have any.
  virtual void LoadData() {}
};

class TAudioObject : public TMediaObject {
public:
  uint8_t AudioKind = 0; // TAudioKind
};

class TCDAudioObject : public TAudioObject {
public:
  uint8_t StartTrack = 0;
  uint8_t EndTrack = 0;
  double StartTime = 0; // fractions of a day
  double EndTime = 0;
};

class TMovieObject : public TMediaObject {};

// The 24 bytes of an OLE object atom.
struct TpptExOleObjAtom {
  uint32_t DrawAspect = 0;
  uint32_t Type = 0; // 0 embedded, 1 linked, 2 control
  uint32_t ExObjId = 0;
  uint32_t SubType = 0;
  uint32_t PersistIdRef = 0;
  uint32_t Unused = 0;
};

class TOleObject : public TMediaObject {
public:
  TpptExOleObjAtom Atom;
  std::vector<uint8_t> OleData; // the OLE storage (a compound file), inflated when stored so
  std::string Problem;          // why OleData is empty after LoadData
  // The presentation's decoding budget, charged with the storage's bytes before they are read or
  // inflated; none: not charged.
  TDecodeBudget* Budget = nullptr;

  void LoadData() override;
};

// The largest OLE storage read out of a file.
inline constexpr uint32_t kMaxOleStorageBytes = uint32_t{256} << 20;

} // namespace movelle::pptfile
