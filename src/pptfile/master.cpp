/*
 * Reads a master on top of the slide reading and resolves which master's text styles it uses. Read
 * keeps the first TextMasterStyleAtom and, only when there is one, parses the styles at once.
 * TextStylesSource walks up the master chain to the nearest master with its own styles.
 */
#include "pptfile/master.h"

#include "pptfile/record_types.h"
#include "pptfile/rec_hd_enumerator.h"
#include "pptfile/read_error.h"
#include "pptfile/slide_model.h"
#include "pptfile/text_styles.h"

namespace movelle::pptfile {

TMaster::TMaster(TSlideModel& model, const TSlideListEntry& entry, TSlides::Kind listKind)
    : TSlide(model, entry, listKind) {}

TMaster::~TMaster() = default;

void TMaster::Read() {
  TSlide::Read();
  // Only a MainMaster container is searched for styles; other records keep only what the slide
  // reading gave.
  if (!Record.Stream || !Record.IsContainer() || Record.RecType != rt::kMainMaster) return;
  auto children = Record.GetEnumerator();
  if (const TGenericBiff* styles = children.Find(rt::kTextMasterStyleAtom, TSearchMode::FromFirst)) {
    TextMasterStyleRecord = *styles;
    hasOwnTextStyles_ = true;
  }
  if (!hasOwnTextStyles_) return;
  // The styles are read now, while the file is open; a damaged style is reported once the
  // others are read.
  std::vector<std::string> problems;
  textStyles_ = std::make_unique<TTextStyles>(TTextStyles::Read(*this, problems));
  // Only the first problem is reported, and it is thrown only after all styles were read.
  if (!problems.empty()) throw ReadError("text styles: " + problems.front());
}

const TTextStyles* TMaster::TextStyles() const {
  const TMaster* source = TextStylesSource();
  return source ? source->textStyles_.get() : nullptr;
}

const TMaster* TMaster::TextStylesSource() const {
  const TMaster* master = this;
  // The step limit from the model ends the walk, so a chain that loops gives null instead of
  // running forever.
  for (size_t steps = 0; master && steps < Model().MasterChainLimit(); ++steps, master = master->Master())
    if (master->hasOwnTextStyles_) return master;
  return nullptr;
}

} // namespace movelle::pptfile
