/*
 * Builds one object for each entry of the master, notes page and slide lists, links each object to
 * its master and notes page by id, and drops master links that close a loop. Build keeps a fixed
 * order: the drawing group's default shape properties, then all three lists, then links, then loop
 * breaking. Links come after the lists because each lookup searches the finished vectors. When the
 * presentation is not kept open, every drawing is loaded at the end of Build. A failure in one
 * object becomes a warning and does not stop the build.
 */
#include "pptfile/slide_model.h"

#include "pptfile/master.h"
#include "pptfile/officeart_records.h"
#include "pptfile/presentation.h"
#include "pptfile/read_error.h"
#include "pptfile/rec_hd_enumerator.h"
#include "pptfile/record_types.h"
#include "pptfile/slide.h"

namespace movelle::pptfile {

namespace {

// Names an object for warnings with a one-based position, so the third slide with id 258 reads
// "slide 3 (id 258)".
std::string describeSlide(const TSlide& slide) {
  const char* kind = slide.ListKind() == TSlides::kMasters ? "master" : slide.ListKind() == TSlides::kNotes ? "notes page" : "slide";
  return std::string(kind) + " " + std::to_string(slide.Index + 1) + " (id " + std::to_string(slide.SlideId) + ")";
}

template <typename Slide>
void create(TSlideModel& model, const TSlides& list, std::vector<std::unique_ptr<Slide>>& objects,
            std::vector<std::string>& warnings) {
  // The object is kept even when its Read throws, so each list entry still has an object at the
  // same position.
  for (const TSlideListEntry& entry : list.Items()) {
    auto slide = std::make_unique<Slide>(model, entry, list.ListKind());
    try {
      slide->Read();
    } catch (const ReadError& error) {
      warnings.push_back("the records of " + describeSlide(*slide) + " could not be read: " + error.what());
    }
    objects.push_back(std::move(slide));
  }
}

// A linear search; when ids repeat, the first object in list order is returned.
template <typename Slide> Slide* findById(const std::vector<std::unique_ptr<Slide>>& objects, uint32_t slideId) {
  for (const auto& object : objects)
    if (object->SlideId == slideId) return object.get();
  return nullptr;
}

} // namespace

TSlideModel::TSlideModel(const TPresentation& presentation) : presentation_(&presentation) {}

TSlideModel::~TSlideModel() = default;

void TSlideModel::Build() {
  readDefaultProperties();
  create(*this, presentation_->Masters(), masters_, warnings_);
  create(*this, presentation_->NotesPages(), notesPages_, warnings_);
  create(*this, presentation_->Slides(), slides_, warnings_);
  // Masters are linked as well as slides and notes pages, which is why breakMasterLoops must run
  // next.
  resolveLinks();
  breakMasterLoops();
  if (presentation_->KeepOpen()) return;
  // The file is closed after loading: every drawing is read now.
  const auto load = [this](TSlide& slide) {
    try {
      slide.EnsureLoaded();
    } catch (const ReadError& error) {
      warnings_.push_back("the drawing of " + describeSlide(slide) + " could not be read: " + error.what());
    }
  };
  for (const auto& master : masters_) load(*master);
  for (const auto& page : notesPages_) load(*page);
  for (const auto& slide : slides_) load(*slide);
}

void TSlideModel::readDefaultProperties() {
  const auto& drawingGroup = presentation_->DocumentParts().DrawingGroup;
  // Without a drawing group, a stream or a container, the defaults stay default-constructed.
  if (!drawingGroup || !drawingGroup->Stream || !drawingGroup->IsContainer()) return;
  try {
    auto groupChildren = drawingGroup->GetEnumerator();
    const TGenericBiff* found = groupChildren.Find(rt::kOfficeArtDggContainer, TSearchMode::FromFirst);
    if (!found || !found->IsContainer()) return;
    const TGenericBiff dgg = *found;
    auto children = dgg.GetEnumerator();
    if (const TGenericBiff* fopt = children.Find(rt::kOfficeArtFOPT, TSearchMode::FromFirst)) {
      const TGenericBiff table = *fopt;
      defaultProperties_ = TDffPropSet::Read(*table.Stream, table, nullptr);
    }
  } catch (const ReadError& error) {
    warnings_.push_back(std::string("the default shape properties could not be read: ") + error.what());
    // A partly read set is replaced by an empty one, so shapes never start from half-read
    // defaults.
    defaultProperties_ = TDffPropSet();
  }
}

TMaster* TSlideModel::FindMaster(uint32_t slideId) const { return findById(masters_, slideId); }

TSlide* TSlideModel::FindNotesPage(uint32_t slideId) const { return findById(notesPages_, slideId); }

void TSlideModel::resolveLinks() {
  const auto link = [this](TSlide& slide) {
    // An id of 0 means no link; an id that matches no object sets a null link.
    if (slide.MasterId != 0) slide.SetMaster(FindMaster(slide.MasterId));
    if (slide.NotesId != 0) slide.SetNotesPage(FindNotesPage(slide.NotesId));
  };
  for (const auto& master : masters_) link(*master);
  for (const auto& page : notesPages_) link(*page);
  for (const auto& slide : slides_) link(*slide);
}

void TSlideModel::breakMasterLoops() {
  // A master whose chain of masters leads back to it has that link dropped, so that every
  // walk up a chain ends.
  for (const auto& master : masters_) {
    const TSlide* current = master->Master();
    // At most MasterChainLimit steps (the master count plus one) are taken, which is enough to
    // come back to the start. The limit also stops a walk caught in a loop that does not pass
    // through this master. Example: with M1 to M2 to M1, M1's walk reaches M1 on its second step
    // and drops M1's link; M2's walk then ends at M1's null master.
    for (size_t steps = 0; current && steps < MasterChainLimit(); ++steps, current = current->Master()) {
      if (current != master.get()) continue;
      warnings_.push_back(describeSlide(*master) + " refers back to itself through master id " +
                          std::to_string(master->MasterId) + "; that link is ignored");
      master->SetMaster(nullptr);
      break;
    }
  }
}

} // namespace movelle::pptfile
