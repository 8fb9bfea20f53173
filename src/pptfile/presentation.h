// The root of the presentation file model. Loading opens the compound file, finds the current
// edit through the "Current User" stream and the user-edit chain, builds the persist directory,
// finds the Document container through it and reads the document-wide parts: page setup, fonts,
// tags, document properties and the master, notes and slide lists.
//
// The slide, shape, text and timing model reads on top of this: the slide lists give each
// slide's container header (TSlideListEntry::Record, positioned in Document()), the persist
// directory resolves persist ids (RecordOfPersistId), and DocumentParts() holds the headers of
// the Document's other containers (drawing group, external objects, sounds, text styles).
//
//   auto presentation = TPresentation::Create(path, {.ReadTimings = true, .KeepOpen = true});
//   for (const TSlideListEntry& slide : presentation->Slides().Items()) {
//     // slide.Record is the Slide container; walk it with slide.Record.GetEnumerator().
//     const TSlideListEntry* master = presentation->Masters().FindById(masterIdFromSlideAtom);
//   }
//
// Every read goes through TSvStream and TRecHdEnumerator, which refuse to leave the stream or
// the enclosing record and limit nesting; a model built on them only has to bound its own lists
// and its own chains (a master's master).
#pragma once

#include "pptfile/compound_file.h"
#include "pptfile/decode_budget.h"
#include "pptfile/font_collection.h"
#include "pptfile/generic_biff.h"
#include "pptfile/hyperlink.h"
#include "pptfile/media_objects.h"
#include "pptfile/persist_directory.h"
#include "pptfile/picture_store.h"
#include "pptfile/ppt_atoms.h"
#include "pptfile/slide_list.h"
#include "pptfile/sound_collection.h"
#include "pptfile/sv_stream.h"
#include "pptfile/tags.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace movelle::pptfile {

class TSlideModel;

struct TLoadOptions {
  bool ReadTimings = false; // the animation timelines are wanted
  bool KeepOpen = true;     // keep the file's streams for reading slides later
  TDecodeLimits DecodeLimits; // what all pictures and sounds of the file may take together
};

// Headers of the Document's children that later readers walk; absent when the file has none.
struct TDocumentParts {
  std::optional<TGenericBiff> Environment;
  std::optional<TGenericBiff> TextMasterStyle;             // inside Environment
  std::optional<TGenericBiff> DefaultCharacterFormat;      // TextCharFormatExceptionAtom in Environment
  std::optional<TGenericBiff> DefaultParagraphFormat;      // TextParagraphFormatExceptionAtom in Environment
  std::optional<TGenericBiff> ExternalObjects;             // ExObjList
  std::optional<TGenericBiff> DrawingGroup;                // holds the OfficeArtDggContainer
  std::optional<TGenericBiff> SoundCollection;
  std::optional<TGenericBiff> List;                        // holds the ProgTags
};

class TPresentation {
public:
  // Loads a file; throws ReadError (EncryptedFileError, UnsupportedFormatError) naming the reason.
  static std::unique_ptr<TPresentation> Create(const std::string& fileName, TLoadOptions options = {});
  // Loads a file held in memory; FileName is only recorded.
  static std::unique_ptr<TPresentation> CreateFromBytes(std::vector<uint8_t> bytes, TLoadOptions options = {},
                                                        std::string fileName = {});

  TPresentation(const TPresentation&) = delete;
  TPresentation& operator=(const TPresentation&) = delete;
  ~TPresentation();

  const std::string& FileName() const { return fileName_; }
  bool ReadTimings() const { return options_.ReadTimings; }
  bool KeepOpen() const { return options_.KeepOpen; }
  // False once the open-file state was released (KeepOpen false): the streams are gone.
  bool IsOpen() const { return document_ != nullptr; }

  // The open-file state (null or empty after release).
  const CompoundFile* Storage() const { return storage_.get(); }
  TSvStream* Document() const { return document_.get(); }
  TSvStream* Pictures() const { return pictures_.get(); }
  const TGenericBiff& DocumentRecord() const { return documentRecord_; }
  const TpptCurrentUserAtom& CurrentUser() const { return currentUser_; }
  const TpptUserEditAtom& UserEdit() const { return userEdit_; }
  const TPersistDirectory& PersistDirectory() const { return persistDirectory_; }
  // The header of the record a persist id refers to, read from the document stream; nothing when
  // the id has no object. Throws ReadError when the record does not fit in the stream.
  std::optional<TGenericBiff> RecordOfPersistId(uint32_t persistId) const;
  const TDocumentParts& DocumentParts() const { return parts_; }

  // The document-wide model.
  const TPageSetup& PageSetup() const { return pageSetup_; }
  const TSlides& Slides() const { return slides_; }
  const TSlides& Masters() const { return masters_; }
  const TSlides& NotesPages() const { return notesPages_; }
  const TFontCollection& Fonts() const { return fonts_; }
  const TTags& Tags() const { return tags_; }
  uint16_t DefaultLanguage() const { return defaultLanguage_; }

  // Media: stored pictures (bytes read on first use while the file is open, at once otherwise),
  // bullet pictures, embedded sounds, external objects and hyperlinks.
  const TPictureCollection& PictureStore() const { return pictureStore_; }
  const TBulletGraphicCollection& BulletPictures() const { return bulletPictures_; }
  const TSoundCollection& Sounds() const { return sounds_; }
  const TMediaObjects& MediaObjects() const { return mediaObjects_; }
  const THyperLinks& HyperLinks() const { return hyperLinks_; }

  // What the pictures and sounds of this presentation have taken of their budget; whoever
  // decodes them takes the pixels from it too.
  TDecodeBudget& DecodeBudget() const { return *decodeBudget_; }

  // Document properties.
  const std::u16string& Title() const { return title_; }
  const std::u16string& Subject() const { return subject_; }
  const std::u16string& Author() const { return author_; }
  const std::u16string& Manager() const { return manager_; }
  const std::u16string& Company() const { return company_; }

  // The slides, masters and notes pages with their shapes (slide_model.h). With KeepOpen the
  // drawings are read on first use, otherwise while loading.
  TSlideModel& Model() const { return *model_; }

  // Problems that did not stop the load (damaged document properties, slides left out).
  const std::vector<std::string>& Warnings() const { return warnings_; }

private:
  TPresentation(std::string fileName, TLoadOptions options);
  void Load(std::vector<uint8_t> bytes);
  void ReadDocumentProperties();
  void ReadCurrentEdit();
  void CheckEncryptionSession();
  void FindDocument();
  void WalkDocument();
  void WalkEnvironment(const TGenericBiff& environment);
  void ReadMedia();
  void ReleaseOpenFileState();
  void BuildModel();

  std::string fileName_;
  TLoadOptions options_;
  std::unique_ptr<TDecodeBudget> decodeBudget_;

  std::unique_ptr<CompoundFile> storage_;
  std::unique_ptr<TSvStream> document_;
  std::unique_ptr<TSvStream> pictures_;
  TGenericBiff documentRecord_;
  TpptCurrentUserAtom currentUser_;
  TpptUserEditAtom userEdit_;
  TPersistDirectory persistDirectory_;
  TDocumentParts parts_;

  TPageSetup pageSetup_;
  TSlides masters_{TSlides::kMasters};
  TSlides notesPages_{TSlides::kNotes};
  TSlides slides_{TSlides::kSlides};
  TFontCollection fonts_;
  TTags tags_;
  uint16_t defaultLanguage_ = 0;
  TPictureCollection pictureStore_;
  TBulletGraphicCollection bulletPictures_;
  TSoundCollection sounds_;
  TMediaObjects mediaObjects_;
  THyperLinks hyperLinks_;
  std::u16string title_, subject_, author_, manager_, company_;
  std::vector<std::string> warnings_;
  std::unique_ptr<TSlideModel> model_;
};

} // namespace movelle::pptfile
