/*
 * Builds the automation view of a loaded presentation and answers presentation-level queries from
 * it. The constructor wraps each master and slide once, in a fixed order: slide masters (designs)
 * first, numbered from 1, then title masters matched to their design, then slides. Slides receive
 * the presentation itself, so they can reach DesignOf and TitleMasterOf. Queries that need a
 * master use the first design and raise an AutomationError when the file has none.
 */
#include "automation/automation_file_presentation.h"

#include "automation/automation_error.h"
#include "automation/automation_file_page.h"
#include "automation/text_measurer.h"

#include "pptfile/master.h"
#include "pptfile/presentation.h"
#include "pptfile/slide.h"
#include "pptfile/slide_model.h"

namespace movelle::platform::automation {

namespace {

// A title master is a master that follows another master.
bool isTitleMaster(const pptfile::TMaster& master) { return master.MasterId != 0 && master.Master() != nullptr; }

} // namespace

FilePresentation::FilePresentation(std::unique_ptr<pptfile::TPresentation> presentation,
                                   std::shared_ptr<const TextMeasurer> measurer)
    : presentation_(std::move(presentation)), context_(*presentation_, measurer ? std::move(measurer) : std::make_shared<SystemTextMeasurer>()) {
  pptfile::TSlideModel& model = presentation_->Model();
  // First pass: each master that does not follow another becomes a design numbered by its
  // position, e.g. the third such master gets 3.
  for (const auto& master : model.Masters())
    if (!isTitleMaster(*master))
      designs_.push_back(std::make_unique<FileMaster>(*master, context_, static_cast<int>(designs_.size()) + 1));
  // Second pass, after all designs exist: each title master takes the number of the design whose
  // model is the master it follows, and 0 when no design matches.
  for (const auto& master : model.Masters()) {
    if (!isTitleMaster(*master)) continue;
    int design = 0;
    for (const auto& candidate : designs_)
      if (&candidate->Model() == master->Master()) design = candidate->DesignIndex();
    titleMasters_.push_back(std::make_unique<FileMaster>(*master, context_, design));
  }
  // Slides are wrapped last, in file order.
  for (const auto& slide : model.Slides()) slides_.push_back(std::make_unique<FileSlide>(*slide, context_, *this));
}

FilePresentation::~FilePresentation() = default;

std::string FilePresentation::FullName() const { return presentation_->FileName(); }

PageSetupInfo FilePresentation::PageSetup() const {
  const auto& page = presentation_->PageSetup();
  return {page.SlideWidth, page.SlideHeight, page.FirstSlideNumber};
}

int FilePresentation::SlideCount() const { return static_cast<int>(slides_.size()); }

// Index is 1-based: with 2 slides, Slide(1) returns the first element and Slide(3) raises "no
// slide 3 of 2".
automation::Slide& FilePresentation::Slide(int index) {
  if (index < 1 || index > SlideCount())
    throw AutomationError("Slides", "Item", "no slide " + std::to_string(index) + " of " + std::to_string(SlideCount()));
  return *slides_[static_cast<size_t>(index - 1)];
}

automation::Master& FilePresentation::SlideMaster() {
  if (designs_.empty()) throw AutomationError("Presentation", "SlideMaster", "the file has no slide master");
  return *designs_.front();
}

// True when some title master carries design number 1, that is, it follows the first slide master.
bool FilePresentation::HasTitleMaster() const {
  if (designs_.empty()) return false;
  for (const auto& title : titleMasters_)
    if (title->DesignIndex() == 1) return true;
  return false;
}

automation::Master& FilePresentation::TitleMaster() {
  // Only the first design's title master counts here.
  if (designs_.empty() || !TitleMasterOf(*designs_.front()))
    throw AutomationError("Presentation", "TitleMaster", "the presentation has no title master");
  return *TitleMasterOf(*designs_.front());
}

FileMaster& FilePresentation::DesignOf(const pptfile::TSlide& page) {
  const pptfile::TSlide* master = page.Master();
  // When the page's master is itself a title master, step to the slide master it follows, so the
  // match below can find a design.
  if (master && master->MasterId != 0 && master->Master()) master = master->Master(); // through a title master
  for (const auto& design : designs_)
    if (&design->Model() == master) return *design;
  // No design matched: an unknown master falls back to the first design, and only a file without
  // designs raises.
  if (designs_.empty()) throw AutomationError("Slide", "Design", "the file has no slide master");
  return *designs_.front();
}

// Matches by design number, so the first title master with that number wins.
FileMaster* FilePresentation::TitleMasterOf(const FileMaster& design) {
  for (const auto& title : titleMasters_)
    if (title->DesignIndex() == design.DesignIndex()) return title.get();
  return nullptr;
}

// The presentation's color scheme, like its headers and footers below, is the first design's.
ColorSchemeInfo FilePresentation::ColorScheme() const {
  if (designs_.empty()) throw AutomationError("Presentation", "ColorScheme", "the file has no slide master");
  return designs_.front()->ColorScheme();
}

HeadersFootersInfo FilePresentation::HeadersFooters() const {
  if (designs_.empty()) throw AutomationError("Presentation", "HeadersFooters", "the file has no slide master");
  return designs_.front()->HeadersFooters();
}

TagList FilePresentation::Tags() const {
  TagList tags;
  for (const auto& item : presentation_->Tags().Items()) tags.Items.emplace_back(item.Name, item.Value);
  return tags;
}

// Only these five names are known, compared case-sensitively; any other name raises.
std::u16string FilePresentation::BuiltInDocumentProperty(const std::string& name) const {
  const pptfile::TPresentation& p = *presentation_;
  if (name == "Title") return p.Title();
  if (name == "Subject") return p.Subject();
  if (name == "Author") return p.Author();
  if (name == "Manager") return p.Manager();
  if (name == "Company") return p.Company();
  throw AutomationError("Presentation", "BuiltInDocumentProperties", "the file holds no property \"" + name + "\"");
}

} // namespace movelle::platform::automation
