// A master (slide master or title master). Its text styles come from its own
// TextMasterStyleAtom, or are shared with the nearest master up its chain that has one.
#pragma once

#include "pptfile/slide.h"

namespace movelle::pptfile {

class TMaster : public TSlide {
public:
  using TSlide::TSlide;

  void Read() override;

  // Whether the master holds its own text styles.
  bool HasOwnTextStyles() const { return hasOwnTextStyles_; }
  std::optional<TGenericBiff> TextMasterStyleRecord; // the first TextMasterStyleAtom
  // The master whose text styles this one uses: itself, or the nearest master up its chain with
  // its own; null when none has them.
  const TMaster* TextStylesSource() const;

private:
  bool hasOwnTextStyles_ = false;
};

} // namespace movelle::pptfile
