/*
 * Opens a PowerPoint 97-2003 presentation from a compound file and reads it into a TPresentation.
 * Load refuses encrypted and older-format files and finds the current edit through the Current
 * User stream or the last user-edit atom. From that edit it builds the persist directory, locates
 * the Document container and walks its children to keep the first record of each part, then reads
 * the slide lists and media. BuildModel turns these into the slide model, and damaged optional
 * parts become warnings rather than errors. Unless KeepOpen is set, every stream and header
 * reference to the file is released once loading ends.
 */
#include "pptfile/presentation.h"

#include "pptfile/bullet_pictures.h"
#include "pptfile/property_set.h"
#include "pptfile/read_error.h"
#include "pptfile/rec_hd_enumerator.h"
#include "pptfile/record_types.h"
#include "pptfile/reader_limits.h"
#include "pptfile/slide_model.h"
#include "swf/media/input_file.h"

namespace movelle::pptfile {

namespace {

constexpr char16_t kDocumentStreamName[] = u"PowerPoint Document";
constexpr char16_t kCurrentUserStreamName[] = u"Current User";
constexpr char16_t kPicturesStreamName[] = u"Pictures";
constexpr char16_t kEncryptedSummaryStreamName[] = u"EncryptedSummary";
// Streams of PowerPoint 4 and 95 files, which this reader does not read.
constexpr const char16_t* kOldFormatStreamNames[] = {u"PP40", u"PP97_DUALSTORAGE", u"Header"};

// Only this much is read before the signature check, so a large file of another kind costs one
// 512-byte read.
constexpr size_t kCompoundHeaderBytes = 512;

const char* const kEncryptedMessage =
    "the presentation is encrypted (password protected); encrypted presentations cannot be read";

// The file's bytes. What it is and its size are checked before reading, and its signature
// before the rest: a large file of another kind is refused without being read.
std::vector<uint8_t> readPresentationFile(const std::string& fileName) {
  try {
    // The size limit is enforced by the input file itself. Input-file errors are rethrown as
    // ReadError so callers see one error type.
    swf::InputFile file(fileName, limits::kMaxFileBytes);
    if (file.size() == 0) throw ReadError("the file is empty");
    std::vector<uint8_t> bytes;
    file.readInto(bytes, kCompoundHeaderBytes);
    CompoundFile::checkSignature(bytes.data(), bytes.size());
    // Reserving the full size lets the rest be appended without regrowing. The 512 bytes already
    // read stay at the front.
    bytes.reserve(static_cast<size_t>(file.size()));
    file.readRestInto(bytes);
    return bytes;
  } catch (const swf::InputFileError& error) {
    throw ReadError(error.what());
  }
}

// The top-level records of a stream up to the first one that does not fit: files with damaged
// tails still give what precedes the damage.
template <typename Visit> void forEachTopLevelRecord(TSvStream& stream, Visit visit) {
  // A ReadError from any record ends the walk silently; records visited before it have already
  // been handed to Visit.
  try {
    for (TRecHdEnumerator records(stream, nullptr); !records.Eof(); records.Next()) visit(records.Current());
  } catch (const ReadError&) {
  }
}

std::optional<TGenericBiff> lastTopLevelRecord(TSvStream& stream, uint16_t recType) {
  std::optional<TGenericBiff> found;
  forEachTopLevelRecord(stream, [&](const TGenericBiff& record) {
    // Overwritten on each match, so the last record of the type in stream order is returned.
    if (record.RecType == recType) found = record;
  });
  return found;
}

// Stores the header unless the slot already holds one (the first record of a kind counts).
bool keepFirst(std::optional<TGenericBiff>& slot, const TGenericBiff& header) {
  if (slot) return false;
  slot = header;
  return true;
}

std::optional<TGenericBiff> recordAt(TSvStream& stream, uint64_t offset, uint16_t expectedType) {
  // An offset whose header would not fit gives nullopt instead of a read error, so callers can
  // fall back to a search of the stream.
  if (offset + TGenericBiff::kHeaderSize > stream.Size()) return std::nullopt;
  stream.Seek(offset);
  TGenericBiff header = TGenericBiff::Create(stream);
  // A wrong type, or a record running past the stream's end, is likewise treated as not found.
  if (header.RecType != expectedType || header.EndOffset() > stream.Size()) return std::nullopt;
  return header;
}

} // namespace

// The decode budget is made from the options' limits and the model is given this presentation, so
// both exist before Load runs.
TPresentation::TPresentation(std::string fileName, TLoadOptions options)
    : fileName_(std::move(fileName)), options_(options),
      decodeBudget_(std::make_unique<TDecodeBudget>(options.DecodeLimits)),
      model_(std::make_unique<TSlideModel>(*this)) {}

TPresentation::~TPresentation() = default;

std::unique_ptr<TPresentation> TPresentation::Create(const std::string& fileName, TLoadOptions options) {
  // An empty name is rejected before any file access.
  if (fileName.empty()) throw ReadError("No Input file name");
  return CreateFromBytes(readPresentationFile(fileName), options, fileName);
}

std::unique_ptr<TPresentation> TPresentation::CreateFromBytes(std::vector<uint8_t> bytes, TLoadOptions options,
                                                              std::string fileName) {
  std::unique_ptr<TPresentation> presentation(new TPresentation(std::move(fileName), options));
  // On any failure, the compound file and its streams are released before the exception
  // propagates.
  try {
    presentation->Load(std::move(bytes));
    presentation->BuildModel();
  } catch (...) {
    presentation->ReleaseOpenFileState();
    throw;
  }
  // With KeepOpen, the storage and streams stay open for later reads. Otherwise they are dropped
  // once the model is built, which is why ReadMedia reads pictures at once in that case.
  if (!options.KeepOpen) presentation->ReleaseOpenFileState();
  return presentation;
}

// The order of the steps matters. The current edit gives the persist directory, and the directory
// is needed to check the encryption session and to find the Document. The Document walk fills
// parts_ and tags_, which ReadMedia reads.
void TPresentation::Load(std::vector<uint8_t> bytes) {
  if (bytes.empty()) throw ReadError("the file is empty");
  storage_ = std::make_unique<CompoundFile>(std::move(bytes));
  // Encryption is checked before any stream is parsed.
  if (storage_->contains(kEncryptedSummaryStreamName)) throw EncryptedFileError(kEncryptedMessage);
  // The two streams together mark an encrypted newer-format package.
  if (storage_->contains(u"EncryptionInfo") && storage_->contains(u"EncryptedPackage"))
    throw EncryptedFileError("the file is an encrypted (password protected) Office 2007 or later document, not a "
                             "PowerPoint 97-2003 presentation");

  auto documentStream = storage_->openStream(kDocumentStreamName);
  if (!documentStream) {
    // Only when the document stream is missing are the older formats' streams looked for, to give
    // a more precise error.
    for (const char16_t* name : kOldFormatStreamNames)
      if (storage_->contains(name))
        throw UnsupportedFormatError("the presentation is in the PowerPoint 95 or older format, which cannot be read "
                                     "(only PowerPoint 97-2003 presentations can)");
    throw ReadError("Can't open PowerPoint stream. (the file has no \"PowerPoint Document\" stream; it is not a "
                    "PowerPoint 97-2003 presentation)");
  }
  document_ = std::make_unique<TSvStream>(std::move(*documentStream));

  ReadDocumentProperties();
  ReadCurrentEdit();
  // The Pictures stream is optional. Without it pictures_ stays null, and only blips embedded in
  // store entries can be reached.
  if (auto pictures = storage_->openStream(kPicturesStreamName))
    pictures_ = std::make_unique<TSvStream>(std::move(*pictures));
  persistDirectory_ = TPersistDirectory::Build(*document_, userEdit_);
  CheckEncryptionSession();
  FindDocument();
  WalkDocument();
  ReadMedia();
}

void TPresentation::ReadDocumentProperties() {
  // Damaged properties do not make the presentation unreadable: they are left empty and noted.
  const auto read = [this](const char16_t* streamName, const TFormatId& section, auto assign) {
    try {
      auto stream = storage_->openStream(streamName);
      if (!stream) return;
      TSvStream reader(std::move(*stream));
      const auto properties = TpptDocProperty::Read(reader);
      if (const TpptSectionList* found = properties.FindSection(section)) assign(*found);
    } catch (const ReadError& error) {
      warnings_.push_back(std::string("document properties could not be read: ") + error.what());
    }
  };
  read(kSummaryStreamName, kSummaryInformationFormat, [this](const TpptSectionList& section) {
    title_ = section.GetString(kPidTitle);
    subject_ = section.GetString(kPidSubject);
    author_ = section.GetString(kPidAuthor);
  });
  read(kDocumentSummaryStreamName, kDocumentSummaryInformationFormat, [this](const TpptSectionList& section) {
    manager_ = section.GetString(kPidManager);
    company_ = section.GetString(kPidCompany);
  });
}

// The Current User stream points at the current edit. When it is absent, unreadable or points at
// no whole user-edit atom, the last user-edit atom of the document stream is used instead.
void TPresentation::ReadCurrentEdit() {
  TSvStream& document = *document_;
  bool haveEdit = false;
  std::string currentUserProblem;
  try {
    if (auto currentUserStream = storage_->openStream(kCurrentUserStreamName)) {
      TSvStream currentUser(std::move(*currentUserStream));
      const TGenericBiff header = TGenericBiff::Create(currentUser);
      currentUser_ = TpptCurrentUserAtom::Read(currentUser, header);
    }
  } catch (const EncryptedFileError&) {
    // Encryption errors propagate unchanged instead of becoming a warning.
    throw;
  } catch (const ReadError& error) {
    // The stream only points at the current edit, which the document stream also finds.
    currentUserProblem = std::string("the \"Current User\" stream could not be read (") + error.what() + ")";
    warnings_.push_back(currentUserProblem + "; the last edit of the document is used");
    // Reset so that the checks below see no token and no offset.
    currentUser_ = {};
  }
  // Checked after the catch, so a readable atom with the encrypted token refuses the file.
  if (currentUser_.HeaderToken == TpptCurrentUserAtom::kEncryptedToken) throw EncryptedFileError(kEncryptedMessage);
  if (currentUser_.OffsetToCurrentEdit != 0) {
    // An offset that does not lead to a whole user-edit atom is ignored.
    if (auto edit = recordAt(document, currentUser_.OffsetToCurrentEdit, rt::kUserEditAtom)) {
      userEdit_ = TpptUserEditAtom::Read(document, *edit);
      haveEdit = true;
    }
  }
  // A found edit with no persist directory offset also triggers the search. If the search finds
  // nothing, that edit is kept.
  if (!haveEdit || userEdit_.OffsetPersistDirectory == 0) {
    if (auto edit = lastTopLevelRecord(document, rt::kUserEditAtom)) {
      userEdit_ = TpptUserEditAtom::Read(document, *edit);
      haveEdit = true;
    }
  }
  // When the Current User stream failed, its problem is appended to explain why neither path found
  // an edit.
  if (!haveEdit)
    throw ReadError("the document has no user edit record, so its persist directory cannot be built" +
                    (currentUserProblem.empty() ? std::string() : ", and " + currentUserProblem));
}

void TPresentation::CheckEncryptionSession() {
  // Only edits carrying the optional encryption reference are checked.
  if (!userEdit_.EncryptSessionPersistIdRef) return;
  const auto offset = persistDirectory_.OffsetOf(*userEdit_.EncryptSessionPersistIdRef);
  // The file is refused only when that persist id leads to a session container; an unknown id or
  // another record is let through.
  if (offset && recordAt(*document_, *offset, rt::kCryptSession10Container)) throw EncryptedFileError(kEncryptedMessage);
}

// Returns nullopt when the id is not in the directory or the document stream has been released.
// The record's type is not checked, but a record running past the stream's end throws.
std::optional<TGenericBiff> TPresentation::RecordOfPersistId(uint32_t persistId) const {
  const auto offset = persistDirectory_.OffsetOf(persistId);
  if (!offset || !document_) return std::nullopt;
  document_->Seek(*offset);
  TGenericBiff header = TGenericBiff::Create(*document_);
  if (header.EndOffset() > document_->Size())
    throw ReadError("the record of persist id " + std::to_string(persistId) + " runs past the end of the document stream");
  return header;
}

void TPresentation::FindDocument() {
  // The current edit names its Document through the persist directory; the last Document
  // container of the stream is only a fallback for files whose directory does not.
  std::optional<TGenericBiff> document;
  if (const auto offset = persistDirectory_.OffsetOf(userEdit_.DocPersistIdRef))
    document = recordAt(*document_, *offset, rt::kDocument);
  // Covers both a directory without the id and an offset that does not hold a Document record.
  if (!document) document = lastTopLevelRecord(*document_, rt::kDocument);
  if (!document) throw ReadError("Document Record not found.");
  documentRecord_ = *document;
}

void TPresentation::WalkDocument() {
  TSvStream& stream = *document_;
  std::optional<TGenericBiff> masterList, notesList, slideList;
  bool havePageSetup = false;
  auto children = documentRecord_.GetEnumerator();
  for (; !children.Eof(); children.Next()) {
    const TGenericBiff child = children.Current();
    switch (child.RecType) {
    case rt::kDocumentAtom:
      // Only the first document atom is read; later ones are ignored.
      if (!havePageSetup) pageSetup_ = TPageSetup::Read(stream, child);
      havePageSetup = true;
      break;
    case rt::kEnvironment:
      // The environment's contents are read only for the first Environment record.
      if (keepFirst(parts_.Environment, child)) WalkEnvironment(child);
      break;
    case rt::kExObjList: keepFirst(parts_.ExternalObjects, child); break;
    case rt::kDrawingGroup: keepFirst(parts_.DrawingGroup, child); break;
    case rt::kList:
      // Tags come only from the first ProgTags child of the first List record.
      if (keepFirst(parts_.List, child)) {
        if (child.IsContainer()) {
          auto list = child.GetEnumerator();
          if (const TGenericBiff* progTags = list.Find(rt::kProgTags, TSearchMode::FromFirst))
            tags_ = TTags::Read(stream, *progTags);
        }
      }
      break;
    case rt::kSoundCollection: keepFirst(parts_.SoundCollection, child); break;
    case rt::kSlideListWithText:
      // Masters and notes pages come first, so that slides can refer to them when built;
      // the slide list may stand anywhere, even after the end-of-document atom. The last
      // list of each kind wins.
      switch (TSlides::KindOfInstance(child.Instance)) {
      case TSlides::kMasters: masterList = child; break;
      case TSlides::kNotes: notesList = child; break;
      case TSlides::kSlides: slideList = child; break;
      }
      break;
    default: break;
    }
  }
  // A list is read only if its kind appeared in the walk; otherwise the member keeps its default.
  if (masterList) masters_ = TSlides::Read(stream, persistDirectory_, *masterList, warnings_);
  if (notesList) notesPages_ = TSlides::Read(stream, persistDirectory_, *notesList, warnings_);
  if (slideList) slides_ = TSlides::Read(stream, persistDirectory_, *slideList, warnings_);
}

void TPresentation::WalkEnvironment(const TGenericBiff& environment) {
  if (!environment.IsContainer()) return;
  TSvStream& stream = *document_;
  bool haveFonts = false;
  for (auto children = environment.GetEnumerator(); !children.Eof(); children.Next()) {
    const TGenericBiff child = children.Current();
    switch (child.RecType) {
    case rt::kFontCollection:
      // The first font collection that is a container wins; a non-container one does not block a
      // later one.
      if (!haveFonts && child.IsContainer()) {
        fonts_ = TFontCollection::Read(stream, child);
        haveFonts = true;
      }
      break;
    case rt::kTextMasterStyleAtom: keepFirst(parts_.TextMasterStyle, child); break;
    case rt::kTextCharFormatExceptionAtom: keepFirst(parts_.DefaultCharacterFormat, child); break;
    case rt::kTextParagraphFormatExceptionAtom: keepFirst(parts_.DefaultParagraphFormat, child); break;
    case rt::kTextSpecialInfoDefaultAtom: {
      // A special-info run: flags, then the fields the flags announce (spelling, language,
      // alternate language); the default language is the first non-zero of the two.
      child.SeekToData();
      // HasBytes is checked before each field, so a short record yields only the fields that fit.
      if (!child.HasBytes(4)) break;
      const uint32_t flags = stream.ReadDWord();
      // The spelling field is not used, but its two bytes must be passed to reach the language.
      if ((flags & 0x1) && child.HasBytes(2)) stream.Skip(2);
      uint16_t language = 0, alternate = 0;
      if ((flags & 0x2) && child.HasBytes(2)) language = stream.ReadWord();
      if ((flags & 0x4) && child.HasBytes(2)) alternate = stream.ReadWord();
      // For example, language 0 with alternate 7 gives 7, and language 9 gives 9 whatever the
      // alternate.
      defaultLanguage_ = language != 0 ? language : alternate;
      break;
    }
    default: break;
    }
  }
}

void TPresentation::ReadMedia() {
  // Damaged media leave their part empty and are noted; the slides stay readable.
  const bool readNow = !options_.KeepOpen;
  // Each part is read on its own. A ReadError in one becomes a warning and leaves that part at its
  // default, and the rest are still read.
  const auto read = [this](const char* what, auto readPart) {
    try {
      readPart();
    } catch (const ReadError& error) {
      warnings_.push_back(std::string(what) + " could not be read: " + error.what());
    }
  };
  if (parts_.DrawingGroup)
    read("the picture store", [&] {
      // pictures_ may be null here. All media parts draw on the same decode budget.
      pictureStore_ = ReadPictureStore(*parts_.DrawingGroup, pictures_.get(), readNow, decodeBudget_.get());
    });
  // Bullet pictures come from the tags read during the walk, so this runs even without a List
  // record.
  read("the bullet pictures", [&] { bulletPictures_ = ReadBulletPictures(tags_, readNow, decodeBudget_.get()); });
  if (parts_.SoundCollection)
    read("the sounds", [&] { sounds_ = ReadSoundCollection(*parts_.SoundCollection, decodeBudget_.get()); });
  if (parts_.ExternalObjects) {
    read("the external objects",
         [&] { mediaObjects_ = ReadMediaObjects(*parts_.ExternalObjects, persistDirectory_, readNow, decodeBudget_.get()); });
    // Hyperlinks are read in a separate step, so damaged media objects do not lose them.
    read("the hyperlinks", [&] { hyperLinks_ = ReadHyperLinks(*parts_.ExternalObjects); });
  }
}

void TPresentation::BuildModel() {
  model_->Build();
  // Model warnings are appended after the reader's own.
  warnings_.insert(warnings_.end(), model_->Warnings().begin(), model_->Warnings().end());
}

void TPresentation::ReleaseOpenFileState() {
  // Each kept header's stream pointer is cleared so that none is left pointing at a stream freed
  // below.
  const auto detach = [](std::optional<TGenericBiff>& header) {
    if (header) header->Stream = nullptr;
  };
  for (auto* header : {&parts_.Environment, &parts_.TextMasterStyle, &parts_.DefaultCharacterFormat,
                       &parts_.DefaultParagraphFormat, &parts_.ExternalObjects, &parts_.DrawingGroup,
                       &parts_.SoundCollection, &parts_.List})
    detach(*header);
  documentRecord_.Stream = nullptr;
  masters_.DetachStream();
  notesPages_.DetachStream();
  slides_.DetachStream();
  tags_.DetachStream();
  // With the directory emptied and document_ reset below, RecordOfPersistId returns nullopt from
  // then on.
  persistDirectory_ = TPersistDirectory();
  // The streams are reset before the storage they were opened from.
  pictures_.reset();
  document_.reset();
  storage_.reset();
}

} // namespace movelle::pptfile
