/*
 * Implements the pages of the file-backed model. FilePageParts holds what slides, masters and
 * notes pages share: shapes, background, colour scheme, headers and footers, tags and export. It
 * creates the shape wrappers on first request and keeps them for later calls. FileMaster and
 * FileSlide add their own properties read from the page model in parts_. A slide reaches its
 * master through the presentation's DesignOf and its notes page through a FileNotesPage made on
 * first use. Reads of the file go through ReadFromFile, so damaged records come back as an
 * AutomationError named by describePage.
 */
#include "automation/automation_file_page.h"

#include "automation/automation_enums.h"
#include "automation/automation_error.h"
#include "automation/automation_file_context.h"
#include "automation/automation_file_export.h"
#include "automation/automation_file_presentation.h"
#include "automation/automation_file_shape.h"
#include "automation/automation_headers_footers.h"
#include "automation/automation_pasted_placeholder.h"
#include "automation/automation_type_maps.h"

#include "pptfile/master.h"
#include "pptfile/officeart_records.h"
#include "pptfile/presentation.h"
#include "pptfile/rec_hd_enumerator.h"
#include "pptfile/record_types.h"
#include "pptfile/shape.h"
#include "pptfile/slide.h"
#include "pptfile/sound_collection.h"
#include "pptfile/sv_stream.h"

#include <algorithm>

namespace movelle::platform::automation {

namespace {

std::string describePage(const pptfile::TSlide& page) {
  switch (page.ListKind()) {
  // Masters and notes pages are named by their slide id, slides by their 1-based position.
  case pptfile::TSlides::kMasters: return "Master " + std::to_string(page.SlideId);
  case pptfile::TSlides::kNotes: return "NotesPage " + std::to_string(page.SlideId);
  default: return "Slide " + std::to_string(page.Index + 1);
  }
}

// The slide atom as stored, for the placeholder list the model does not keep.
std::optional<pptfile::TpptSlideAtom> slideAtomOf(const pptfile::TSlide& slide) {
  // A page without a stream or a container record gives no atom, and Layout then raises an error.
  if (!slide.Record.Stream || !slide.Record.IsContainer()) return std::nullopt;
  auto children = slide.Record.GetEnumerator();
  const pptfile::TGenericBiff* atom = children.Find(pptfile::rt::kSlideAtom, pptfile::TSearchMode::FromFirst);
  if (!atom) return std::nullopt;
  return pptfile::TpptSlideAtom::Read(*slide.Record.Stream, *atom);
}

} // namespace

FilePageParts::FilePageParts(pptfile::TSlide& page, const FileContext& context, bool notes)
    : page_(&page), context_(&context), notes_(notes) {}

FilePageParts::~FilePageParts() = default;

automation::Shapes& FilePageParts::Shapes() {
  // The shape list is read once; later calls return the same FileShapes.
  if (!shapes_)
    shapes_ = std::make_unique<FileShapes>(ReadFromFile(describePage(*page_), "Shapes", [&] { return page_->Shapes(); }),
                                           *context_);
  return *shapes_;
}

Shape& FilePageParts::Background() {
  if (Shape* background = FindBackground()) return *background;
  throw AutomationError(describePage(*page_), "Background", "the page has no background shape");
}

Shape* FilePageParts::FindBackground() {
  if (!background_) {
    pptfile::TShape* background = ReadFromFile(describePage(*page_), "Background", [&] {
      pptfile::TShape* found = page_->Background();
      // A page without its own background shows its master's.
      for (pptfile::TSlide* master = page_->Master(); !found && master; master = master->Master())
        found = master->Background();
      return found;
    });
    if (!background) return nullptr;
    // The background wrapper is made once and given position 0.
    background_ = std::make_unique<FileShape>(*background, *context_, 0);
  }
  return background_.get();
}

ColorSchemeInfo FilePageParts::ColorScheme() const {
  ColorSchemeInfo scheme;
  // Fills one entry per slot of the scheme, in slot order, from the page's SchemeColor.
  for (int i = 0; i < static_cast<int>(scheme.Colors.size()); ++i)
    scheme.Colors[static_cast<size_t>(i)] = page_->SchemeColor(static_cast<uint8_t>(i));
  return scheme;
}

HeadersFootersInfo FilePageParts::HeadersFooters() const {
  return ReadFromFile(describePage(*page_), "HeadersFooters",
                      [&] { return ShownHeadersFooters(*page_, context_->Presentation(), notes_); });
}

TagList FilePageParts::Tags() const {
  TagList tags;
  for (const auto& item : page_->Tags.Items()) tags.Items.emplace_back(item.Name, item.Value);
  return tags;
}

void FilePageParts::Export(const ExportRequest& request, bool backgroundOnly, const char* operation) const {
  ExportPage(*page_, request, backgroundOnly, describePage(*page_), operation);
}

FileMaster::FileMaster(pptfile::TMaster& master, const FileContext& context, int designIndex)
    : FilePage(master, context, false), designIndex_(designIndex) {}

// A master counts as a title master when it has a non-zero MasterId and a master of its own.
bool FileMaster::IsTitleMaster() const { return parts_.Model().MasterId != 0 && parts_.Model().Master(); }

pptfile::TMaster& FileMaster::Model() const { return static_cast<pptfile::TMaster&>(parts_.Model()); }

FileSlide::FileSlide(pptfile::TSlide& slide, const FileContext& context, FilePresentation& presentation)
    : FilePage(slide, context, false), context_(&context), presentation_(&presentation) {}

FileSlide::~FileSlide() = default;

// Index is 0-based in the model, so the first slide gives 1.
int FileSlide::SlideIndex() const { return static_cast<int>(parts_.Model().Index) + 1; }
int FileSlide::SlideID() const { return static_cast<int>(parts_.Model().SlideId); }

int FileSlide::SlideNumber() const { return SlideNumberOf(parts_.Model(), context_->Presentation()); }

int FileSlide::Layout() const {
  const auto atom = ReadFromFile(describePage(parts_.Model()), "Layout", [&] { return slideAtomOf(parts_.Model()); });
  if (!atom) throw AutomationError(describePage(parts_.Model()), "Layout", "the slide has no slide atom");
  // The array is zero-initialised before the stored placeholder types are copied into it.
  std::array<uint8_t, 8> placeholders{};
  std::copy(std::begin(atom->PlaceholderTypes), std::end(atom->PlaceholderTypes), placeholders.begin());
  return SlideLayoutOf(atom->Layout, placeholders);
}

bool FileSlide::DisplayMasterShapes() const { return parts_.Model().FollowMasterObjects; }
bool FileSlide::FollowMasterBackground() const { return parts_.Model().FollowMasterBackground; }
automation::Master& FileSlide::Master() { return presentation_->DesignOf(parts_.Model()); }
int FileSlide::DesignIndex() const { return presentation_->DesignOf(parts_.Model()).DesignIndex(); }

Page& FileSlide::NotesPage() {
  if (Page* notes = FindNotesPage()) return *notes;
  throw AutomationError(describePage(parts_.Model()), "NotesPage", "the slide has no notes page");
}

Page* FileSlide::FindNotesPage() {
  if (!notesPage_) {
    pptfile::TSlide* notes = parts_.Model().NotesPage();
    if (!notes) return nullptr;
    notesPage_ = std::make_unique<FileNotesPage>(*notes, *context_);
  }
  return notesPage_.get();
}

SlideShowTransitionInfo FileSlide::SlideShowTransition() const {
  SlideShowTransitionInfo transition;
  const auto& record = parts_.Model().TransitionRecord;
  // Without a transition record, or one without a stream, the default transition is returned.
  if (!record || !record->Stream) return transition;
  // The slide show info atom: time, sound, direction, type, flags, speed.
  int32_t time = 0;
  uint32_t soundId = 0;
  uint16_t flags = 0;
  uint8_t speed = 0;
  ReadFromFile(describePage(parts_.Model()), "SlideShowTransition", [&] {
    // Requires at least 16 bytes before reading; a shorter record raises a ReadError, which
    // ReadFromFile reports as an AutomationError.
    record->RequireLength(16);
    record->SeekToData();
    pptfile::TSvStream& s = *record->Stream;
    time = s.ReadInt32();
    soundId = s.ReadDWord();
    transition.EffectDirection = s.ReadByte();
    transition.EffectType = s.ReadByte();
    flags = s.ReadWord();
    speed = s.ReadByte();
  });
  // Flag bits: 0x0001 advance on click, 0x0004 hidden, 0x0040 loop the sound until the next one,
  // 0x0400 advance on time.
  transition.AdvanceOnClick = (flags & 0x0001) != 0;
  transition.Hidden = (flags & 0x0004) != 0;
  transition.LoopSoundUntilNext = (flags & 0x0040) != 0;
  transition.AdvanceOnTime = (flags & 0x0400) != 0;
  // The stored time is in milliseconds and negative values count as 0: 2500 gives 2.5 seconds.
  transition.AdvanceTime = static_cast<float>(std::max(time, 0)) / 1000.0f;
  // Stored speeds 0 to 2 become 1 to 3; anything larger is capped at 3.
  transition.Speed = std::clamp(speed + 1, 1, 3);
  // The sound name is set only when flag 0x0010 is on and the presentation has a sound with that
  // id.
  if ((flags & 0x0010) != 0)
    if (const auto* sound = context_->Presentation().Sounds().FindById(soundId)) transition.SoundName = sound->SoundName;
  return transition;
}

Shape& FileSlide::PasteHeaderFooterItem(Shape& masterPlaceholder) {
  const char* operation = "PasteHeaderFooterItem";
  // Only placeholders wrapped as FileShape are accepted; shapes of another kind raise an
  // AutomationError.
  auto* placeholder = dynamic_cast<FileShape*>(&masterPlaceholder);
  if (!placeholder || !placeholder->IsPlaceholder())
    throw AutomationError(describePage(parts_.Model()), operation, "the shape is not a placeholder of this presentation");
  const int type = placeholder->PlaceholderType();
  if (!IsHeaderFooterItem(type))
    throw AutomationError(describePage(parts_.Model()), operation, "the placeholder is no date, footer or slide number");
  // The fields read this slide's headers and footers and its slide number.
  const FieldValues values = FieldValuesOf(HeadersFooters(), SlideNumber());
  // Pasted shapes go on top of the slide's own.
  const int position = Shapes().Count() + static_cast<int>(pasted_.size()) + 1;
  pasted_.push_back(std::make_unique<FilePastedPlaceholder>(
      placeholder->Model(), *context_, position, PastedPlaceholderText(placeholder->Model(), type, values)));
  // pasted_ owns the new shape through a unique_ptr, so the returned reference stays valid as more
  // shapes are pasted.
  return *pasted_.back();
}

} // namespace movelle::platform::automation
