/*
 * Builds a slide, notes page or master from its record in two stages. Read walks the page
 * container's children once: it takes the slide or notes atom, the colour scheme, the transition
 * and tag records, and remembers the drawing record. EnsureLoaded later turns that drawing into
 * the shape list and background on first request. SchemeColor resolves colours by following the
 * master chain while each page follows its master's scheme, bounded by the model's chain limit.
 */
#include "pptfile/slide.h"

#include "pptfile/master.h"
#include "pptfile/office_color.h"
#include "pptfile/presentation.h"
#include "pptfile/read_error.h"
#include "pptfile/rec_hd_enumerator.h"
#include "pptfile/record_types.h"
#include "pptfile/shape.h"
#include "pptfile/shapes.h"
#include "pptfile/slide_model.h"

namespace movelle::pptfile {

namespace {

// Bits of the slide atom's Flags, each tested on its own.
constexpr uint16_t kFollowMasterObjects = 0x1;
constexpr uint16_t kFollowMasterScheme = 0x2;
constexpr uint16_t kFollowMasterBackground = 0x4;
// The colour scheme atom of the slide itself; masters also list their alternative schemes.
constexpr uint16_t kSlideSchemeInstance = 1;

// Pages of any other record type are left unread, since readAtoms returns before touching the
// stream.
bool isReadablePage(uint16_t recType) {
  return recType == rt::kSlide || recType == rt::kNotes || recType == rt::kMainMaster || recType == rt::kHandout;
}

} // namespace

TSlide::TSlide(TSlideModel& model, const TSlideListEntry& entry, TSlides::Kind listKind)
    : Title(entry.Title), SlideId(entry.SlideId), Index(entry.Index), Record(entry.Record), model_(&model),
      listKind_(listKind) {}

TSlide::~TSlide() = default;

const TPresentation& TSlide::Presentation() const { return model_->Presentation(); }

void TSlide::Read() { readAtoms(); }

void TSlide::readAtoms() {
  // A detached stream, a page of another type or an atom record leaves every field at its default.
  if (!Record.Stream || !isReadablePage(Record.RecType) || !Record.IsContainer()) return;
  TSvStream& stream = *Record.Stream;
  // ownScheme holds the instance-1 atom; lastScheme holds the last atom met and is used when no
  // instance-1 atom appears.
  std::optional<TpptColorSchemeAtom> ownScheme, lastScheme;
  bool hasProgTags = false;
  for (auto children = Record.GetEnumerator(); !children.Eof(); children.Next()) {
    const TGenericBiff child = children.Current();
    switch (child.RecType) {
    case rt::kColorSchemeAtom: {
      const auto scheme = TpptColorSchemeAtom::Read(stream, child);
      lastScheme = scheme;
      if (child.Instance == kSlideSchemeInstance) ownScheme = scheme;
      break;
    }
    case rt::kSlideAtom: {
      const auto atom = TpptSlideAtom::Read(stream, child);
      MasterId = atom.MasterId;
      NotesId = atom.NotesId;
      Layout = atom.Layout;
      Flags = atom.Flags;
      FollowMasterObjects = (Flags & kFollowMasterObjects) != 0;
      FollowMasterScheme = (Flags & kFollowMasterScheme) != 0;
      FollowMasterBackground = (Flags & kFollowMasterBackground) != 0;
      break;
    }
    // Only Flags is taken from a notes atom; the follow-master booleans are set only from a slide
    // atom.
    case rt::kNotesAtom: Flags = TpptNotesAtom::Read(stream, child).Flags; break;
    case rt::kSSSlideInfoAtom:
      // Only the first SSSlideInfoAtom is kept.
      if (!TransitionRecord) TransitionRecord = child;
      break;
    case rt::kPPDrawing:
      // Only the first drawing is kept, and finding it marks the slide unloaded so EnsureLoaded
      // reads it. Because loaded_ starts true, a page without a drawing never tries to load.
      if (!drawingRecord_) {
        drawingRecord_ = child;
        loaded_ = false;
      }
      break;
    case rt::kProgTags:
      // Only the first ProgTags record counts, even when it is not a container; no later one is
      // read.
      if (!hasProgTags && child.IsContainer()) Tags = TTags::Read(stream, child);
      hasProgTags = true;
      break;
    default: break;
    }
  }
  // Example: with atoms of instances 2 then 1, the instance-1 atom is used; with only instances 2
  // then 3, the instance-3 atom, met last, is used.
  ColorScheme = ownScheme ? ownScheme : lastScheme;
  NoProgTags = Presentation().ReadTimings() && !hasProgTags;
}

void TSlide::EnsureLoaded() {
  if (loaded_) return;
  // Set before reading, so an exception from readDrawing still leaves the slide marked loaded and
  // later calls do not read again.
  loaded_ = true; // a failure is not retried
  // A closed presentation or an already read drawing skips the read but still counts as loaded.
  if (!Presentation().IsOpen() || !drawingRecord_ || shapes_) return;
  readDrawing(*drawingRecord_);
}

TShapes* TSlide::Shapes() {
  EnsureLoaded();
  return shapes_.get();
}

TShape* TSlide::Background() {
  EnsureLoaded();
  return background_.get();
}

void TSlide::readDrawing(const TGenericBiff& ppDrawing) {
  if (!ppDrawing.IsContainer()) return;
  auto records = ppDrawing.GetEnumerator();
  // The first OfficeArtDgContainer is used; without one the slide has neither shapes nor
  // background.
  const TGenericBiff* found = records.Find(rt::kOfficeArtDgContainer, TSearchMode::FromFirst);
  if (!found || !found->IsContainer()) return;
  const TGenericBiff dgContainer = *found;
  TDrawingReadState state;
  for (auto children = dgContainer.GetEnumerator(); !children.Eof(); children.Next()) {
    const TGenericBiff child = children.Current();
    switch (child.RecType) {
    case rt::kOfficeArtSpgrContainer:
      // Only the first group container becomes the shape list.
      if (!shapes_) {
        shapes_ = std::make_unique<TShapes>(*this, nullptr);
        shapes_->Read(child, state);
      }
      break;
    case rt::kOfficeArtSpContainer:
      // A shape container directly inside the drawing container is the background; only the first
      // one is read.
      if (!background_) {
        auto background = std::make_unique<TShape>(*this, nullptr, nullptr);
        background->IsBackground = true;
        background->Read(child);
        background_ = std::move(background);
      }
      break;
    // Each FDG record overwrites the id, so the last one wins.
    case rt::kOfficeArtFDG: DrawingId = child.Instance; break;
    default: break;
    }
  }
}

std::u16string TSlide::GetTitle() const {
  if (!Title.empty()) return Title;
  // Index counts from 0, so with a first slide number of 1 the entry at Index 2 is titled "Slide
  // 3".
  const std::string text = "Slide " + std::to_string(Presentation().PageSetup().FirstSlideNumber + Index);
  // Each char is widened to one UTF-16 unit, which holds because the text is ASCII letters and
  // digits.
  return std::u16string(text.begin(), text.end());
}

uint32_t TSlide::SchemeColor(uint8_t index) const {
  // The chain is followed only when this page follows its master's scheme and has a master.
  if (FollowMasterScheme && master_) {
    const TSlide* source = this;
    // Walks up while each page follows its master's scheme, and the step cap stops a circular
    // chain. Example: slide A follows B, and B follows C, which has no master, so C's scheme is
    // used.
    for (size_t steps = 0; source->FollowMasterScheme && source->master_ && steps < model_->MasterChainLimit(); ++steps)
      source = source->master_;
    if (!source->ColorScheme) return kUnresolvedColor;
    return index < TpptColorSchemeAtom::kCount ? source->ColorScheme->Colors[index] : 0xFFFFFF;
  }
  if (ColorScheme && index < TpptColorSchemeAtom::kCount) return ColorScheme->Colors[index];
  return kUnresolvedColor;
}

uint32_t TSlide::ResolveColor(uint32_t color) const {
  const TColorRef ref = DecodeColorRef(color);
  // Scheme references go through this page's or its master's scheme; system colours need a shape
  // and stay unresolved.
  switch (ref.RefKind) {
  case TColorRef::Rgb: return ref.Value;
  case TColorRef::Scheme: return SchemeColor(static_cast<uint8_t>(ref.Value));
  case TColorRef::System: return kUnresolvedColor;
  }
  // Reached only for a RefKind outside the three cases.
  return kUnresolvedColor;
}

} // namespace movelle::pptfile
