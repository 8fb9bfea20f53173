#include "pptfile/master.h"

#include "pptfile/record_types.h"
#include "pptfile/rec_hd_enumerator.h"
#include "pptfile/slide_model.h"

namespace movelle::pptfile {

void TMaster::Read() {
  TSlide::Read();
  if (!Record.Stream || !Record.IsContainer() || Record.RecType != rt::kMainMaster) return;
  auto children = Record.GetEnumerator();
  if (const TGenericBiff* styles = children.Find(rt::kTextMasterStyleAtom, TSearchMode::FromFirst)) {
    TextMasterStyleRecord = *styles;
    hasOwnTextStyles_ = true;
  }
}

const TMaster* TMaster::TextStylesSource() const {
  const TMaster* master = this;
  for (size_t steps = 0; master && steps < Model().MasterChainLimit(); ++steps, master = master->Master())
    if (master->hasOwnTextStyles_) return master;
  return nullptr;
}

} // namespace movelle::pptfile
