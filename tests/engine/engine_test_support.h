// Shared set-up of the engine tests that convert corpus presentations: a GUI application for
// fonts and pictures, a private output folder, a slide builder over one slide, and readers for
// what a conversion wrote.
#pragma once

#include "engine/conversion_context.h"
#include "engine/converter.h"
#include "engine/make_swf.h"
#include "engine/picture_export.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace movelle::platform::automation {
class Application;
}

namespace movelle::engine::test {

inline constexpr const char* kCorpus = "../shared/corpus/ppt/";

void ensureGuiApplication();

// A folder of its own under the temp folder, removed with the object.
class ScratchFolder {
public:
  explicit ScratchFolder(const std::string& name);
  ~ScratchFolder();
  const std::filesystem::path& path() const { return path_; }

private:
  std::filesystem::path path_;
};

std::unique_ptr<TVEZ2Ade> makeConverter(bool advanced, int frameRate = 12);

// The context of slide `slideIndex` of `slideCount` with nothing else set: enough for the parts
// that only number slides (links, text).
void setSlideNumber(TConversionContext& context, int slideIndex, int slideCount);

// The slide builder of one slide of a presentation (advanced mode, no logo), read both as
// PowerPoint reports it and as the file reader reads it, writing into `out`; Begin has run.
// `change` edits the file reader's model before anything reads it.
class SlideBuilderBench {
public:
  SlideBuilderBench(const std::string& path, int slide, const ScratchFolder& out,
                    const std::function<void(pptfile::TPresentation&)>& change = {});
  ~SlideBuilderBench();

  platform::automation::Presentation& Presentation() { return *context_.Presentation; }
  platform::automation::Slide& Slide() { return *context_.Slide; }
  const TPictureExporter& Exporter() const { return *exporter_; }
  // The file reader's page of the slide.
  pptfile::TSlide* Page() const { return exporter_->SlidePage(context_.SlideIndex); }
  TConversionContext& Context() { return context_; }
  TMakeSwf& Builder() { return *builder_; }

private:
  std::unique_ptr<pptfile::TPresentation> file_;
  std::unique_ptr<platform::automation::Application> application_;
  std::unique_ptr<TPictureExporter> exporter_;
  TConversionContext context_;
  std::unique_ptr<TMakeSwf> builder_;
};

// Every file below `folder`, relative to it, sorted.
std::vector<std::string> filesBelow(const std::filesystem::path& folder);

struct IndexSlide {
  int id = 0;
  std::string fileName, master, title;
};
struct SlideIndexContents {
  int width = 0, height = 0;
  bool hasSlides = false;
  std::vector<IndexSlide> slides;
};
// Reads swfs.xml (UTF-16); fails the test when it does not parse.
SlideIndexContents readSlideIndex(const std::filesystem::path& file);

} // namespace movelle::engine::test
