// The state of the slide being converted that every part of the slide builder needs: the movie
// that receives it, its frame rate and size, the link colour of text hyperlinks, the output
// folder and its temporary files, the converter's settings, the log, progress and the cancel
// flag. The converter owns it and refreshes it before each slide; the helpers only read it
// (the movie and the pages they write into are non-owning pointers).
#pragma once

#include "engine/engine_log.h"
#include "engine/progress_reporter.h"
#include "engine/temporary_files.h"
#include "pptfile/decode_budget.h"

#include <atomic>
#include <cstdint>
#include <filesystem>

namespace movelle::pptfile {
class TPresentation;
}
namespace movelle::platform::automation {
class Presentation;
class Slide;
} // namespace movelle::platform::automation
namespace movelle::swf {
class TFlashMovie;
}

namespace movelle::engine {

// Which PowerPoint object model the converter is written against; they differ in details of
// the slide builder (sprite depth of images, where stored pictures are looked up, ...).
enum class TGeneration { PowerPoint2000, PowerPoint2003 };

struct TConversionSettings {
  int FrameRate = 12;
  bool AdvancedMode = true;
  bool AdvanceByUser = false;
  bool TriggerByMouse = false;
  bool DelayBetweenSlides = false;
  bool ShowLogo = true;
  bool SinglePresentation = true;
  // Converted text carries the outlines of its characters instead of naming device fonts.
  bool EmbedFonts = false;
  // What the pictures and sounds of one presentation may take once decoded, all together.
  pptfile::TDecodeLimits DecodeLimits;
  std::filesystem::path AppFolder;
};

struct TConversionContext {
  TGeneration Generation = TGeneration::PowerPoint2003;
  TConversionSettings Settings;

  // The presentation, as PowerPoint reports it and as the file reader reads it.
  platform::automation::Presentation* Presentation = nullptr;
  const pptfile::TPresentation* File = nullptr;

  // The slide being built (index from 1) and the movie that receives it.
  platform::automation::Slide* Slide = nullptr;
  int SlideIndex = 0;
  int SlideCount = 0;
  swf::TFlashMovie* Movie = nullptr;

  int SlideWidth = 0;  // pixels (1 point = 1 pixel)
  int SlideHeight = 0;
  // Colour of text hyperlinks on this slide, packed with red in the low byte.
  uint32_t LinkColor = 0;

  // The presentation's data folder; every file of the conversion is written below it.
  std::filesystem::path OutputFolder;
  TTemporaryFiles Temporaries;

  TEngineLog Log;
  TProgressCallbacks Progress;
  // Set from outside (Cancel, Ctrl-C); the shape and slide loops test it before each item.
  const std::atomic<bool>* CancelFlag = nullptr;

  int FrameRate() const { return Settings.FrameRate; }
  bool Cancelled() const { return CancelFlag != nullptr && CancelFlag->load(); }
  // "Processing Item [n / count] ..." or "Processing Slide N: Item [n / count] ...": the item
  // progress of the shape loops ("Processing" or "Converting" as verb).
  void ItemProgress(const std::string& verb, int item, int count) const;
};

} // namespace movelle::engine
