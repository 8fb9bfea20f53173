// A master (slide master or title master). Its text styles come from its own
// TextMasterStyleAtom, or are shared with the nearest master up its chain that has one.
#pragma once

#include "pptfile/slide.h"

#include <memory>

namespace movelle::pptfile {

class TTextStyles;

class TMaster : public TSlide {
public:
  TMaster(TSlideModel& model, const TSlideListEntry& entry, TSlides::Kind listKind);
  ~TMaster() override;

  void Read() override;

  // Whether the master holds its own text styles.
  bool HasOwnTextStyles() const { return hasOwnTextStyles_; }
  std::optional<TGenericBiff> TextMasterStyleRecord; // the first TextMasterStyleAtom
  // The master whose text styles this one uses: itself, or the nearest master up its chain with
  // its own; null when none has them.
  const TMaster* TextStylesSource() const;
  // The text styles of TextStylesSource (the document defaults included), read with the
  // master's records; null when no master up the chain has its own.
  const TTextStyles* TextStyles() const;

private:
  bool hasOwnTextStyles_ = false;
  std::unique_ptr<TTextStyles> textStyles_;
};

} // namespace movelle::pptfile
