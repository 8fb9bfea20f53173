// The atoms that locate the current edit of a document and describe its pages: the current-user
// atom, the user-edit atom, the slide-persist atom and the document atom (page setup).
#pragma once

#include "pptfile/generic_biff.h"

#include <cstdint>
#include <optional>
#include <string>

namespace movelle::pptfile {

class TSvStream;

// The "Current User" stream's atom: which edit of the document is current.
struct TpptCurrentUserAtom {
  static constexpr uint32_t kPlainToken = 0xE391C05F;
  static constexpr uint32_t kEncryptedToken = 0xF3D1C4DF;

  uint32_t Size = 0;
  uint32_t HeaderToken = 0;
  uint32_t OffsetToCurrentEdit = 0;
  uint16_t UserNameLength = 0;
  uint16_t DocFileVersion = 0;
  uint8_t MajorVersion = 0;
  uint8_t MinorVersion = 0;
  std::u16string UserName;

  // Reads the atom behind the header at the stream's position.
  static TpptCurrentUserAtom Read(TSvStream& stream, const TGenericBiff& header);
};

// One edit of the document: where its persist directory is and where the previous edit is.
struct TpptUserEditAtom {
  uint32_t LastSlideId = 0;
  uint16_t Version = 0;
  uint8_t MinorVersion = 0;
  uint8_t MajorVersion = 0;
  uint32_t OffsetLastEdit = 0;
  uint32_t OffsetPersistDirectory = 0;
  uint32_t DocPersistIdRef = 0;
  uint32_t PersistIdSeed = 0;
  uint16_t LastView = 0;
  // Present only in an encrypted document: the persist id of its encryption session record.
  std::optional<uint32_t> EncryptSessionPersistIdRef;
  uint64_t Offset = 0;      // stream offset of the atom's header
  uint64_t EndPosition = 0; // stream position after the first 26 bytes

  static TpptUserEditAtom Read(TSvStream& stream, const TGenericBiff& header);
};

// A slide list's link from a slide id to the persist id of the slide's container.
struct TpptSlidePersistAtom {
  uint32_t PersistIdRef = 0;
  uint32_t Flags = 0;
  uint32_t NumberTexts = 0;
  uint32_t SlideId = 0;

  static TpptSlidePersistAtom Read(TSvStream& stream, const TGenericBiff& header);
};

// The document atom: slide size in points, first slide number and the document flags.
struct TPageSetup {
  float SlideWidth = 0;
  float SlideHeight = 0;
  uint32_t NotesMasterPersistIdRef = 0;
  uint32_t HandoutMasterPersistIdRef = 0;
  uint16_t FirstSlideNumber = 1;
  uint16_t SlideSizeType = 0; // the stored value plus one
  bool SaveWithFonts = false;
  bool OmitTitlePlace = false;
  bool RightToLeft = false;
  bool ShowComments = false;

  static TPageSetup Read(TSvStream& stream, const TGenericBiff& header);
};

} // namespace movelle::pptfile
