/*
 * Implements the shared helpers of the engine tests. Scratch folders are named by process id and
 * test name; the converter factory sets the mode and frame rate. SlideBuilderBench opens one
 * presentation twice, through the file reader and through the automation application, and wires
 * both into one TConversionContext before it builds TMakeSwf and calls Begin. Its steps run in
 * order: `change` edits the file model before the exporter and builder see it. The readers list
 * output folders in sorted form and parse the UTF-16 swfs.xml index into plain structs.
 */
#include "engine_test_support.h"

#include "automation/automation_application.h"
#include "automation/automation_slide.h"
#include "pptfile/presentation.h"

#include <QDomDocument>
#include <QFile>
#include "../platform/gui_application.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

namespace movelle::engine::test {

void ensureGuiApplication() { platform::test::ensureGuiApplication(); }

// The process id and name keep parallel test processes and tests apart. A leftover from an earlier
// run is removed before the folder is created empty.
ScratchFolder::ScratchFolder(const std::string& name)
    : path_(std::filesystem::temp_directory_path() / ("movelle-engine-" + std::to_string(getpid()) + "-" + name)) {
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
  // The error_code overload keeps the destructor from throwing when removal fails.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::unique_ptr<TVEZ2Ade> makeConverter(bool advanced, int frameRate) {
  ensureGuiApplication();
  // The GUI application is ensured first; settings are changed only after the converter exists.
  auto converter = CreateFileConverter();
  converter->Settings().AdvancedMode = advanced;
  converter->Settings().FrameRate = frameRate;
  return converter;
}

void setSlideNumber(TConversionContext& context, int slideIndex, int slideCount) {
  context.SlideIndex = slideIndex;
  context.SlideCount = slideCount;
}

SlideBuilderBench::SlideBuilderBench(const std::string& path, int slide, const ScratchFolder& out,
                                     const std::function<void(pptfile::TPresentation&)>& change) {
  ensureGuiApplication();
  file_ = pptfile::TPresentation::Create(path, {.ReadTimings = false, .KeepOpen = true});
  // `change` runs on the file model before the exporter and builder are created, so they read the
  // edited model.
  if (change) change(*file_);
  application_ = platform::automation::CreateFileApplication();
  platform::automation::Presentation& presentation = application_->Presentations().Open(path);
  exporter_ = std::make_unique<TPictureExporter>(*file_);
  context_.Settings.ShowLogo = false;
  context_.Presentation = &presentation;
  context_.File = file_.get();
  context_.Slide = &presentation.Slide(slide);
  // The slide number is stored as given; Page() later looks the page up by the same index.
  setSlideNumber(context_, slide, presentation.SlideCount());
  context_.SlideWidth = int(file_->PageSetup().SlideWidth);
  context_.SlideHeight = int(file_->PageSetup().SlideHeight);
  context_.OutputFolder = out.path();
  // Temporaries go straight into the output folder, with the non-2000 file names.
  context_.Temporaries = TTemporaryFiles::In(out.path(), false);
  builder_ = std::make_unique<TMakeSwf>(context_, *exporter_);
  // Begin has run when the constructor returns, so tests can build on the builder at once.
  builder_->Begin();
}

SlideBuilderBench::~SlideBuilderBench() = default;

std::vector<std::string> filesBelow(const std::filesystem::path& folder) {
  std::vector<std::string> files;
  // A missing folder gives an empty list instead of an exception from the directory iterator.
  if (!std::filesystem::exists(folder)) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back(std::filesystem::relative(entry.path(), folder).generic_string());
  std::sort(files.begin(), files.end());
  return files;
}

SlideIndexContents readSlideIndex(const std::filesystem::path& file) {
  SlideIndexContents contents;
  QFile input(QString::fromStdString(file.string()));
  // A read or parse failure fails the test but still returns zeros and an empty list, so the
  // caller's checks keep running.
  if (!input.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << file << " cannot be read";
    return contents;
  }
  const QByteArray bytes = input.readAll();
  // Only a check: the FF FE byte order mark is expected, but parsing goes on without it.
  EXPECT_TRUE(bytes.startsWith("\xFF\xFE")) << "not UTF-16LE with a byte order mark";
  QDomDocument document;
  QString message;
  if (!document.setContent(bytes, &message)) {
    ADD_FAILURE() << file << ": " << message.toStdString();
    return contents;
  }
  const QDomElement root = document.documentElement();
  EXPECT_EQ(root.tagName(), "swfs");
  contents.width = root.firstChildElement("SwfWidth").text().toInt();
  contents.height = root.firstChildElement("SwfHeight").text().toInt();
  const QDomElement slides = root.firstChildElement("Slides");
  // hasSlides tells a missing Slides element apart from an empty one.
  contents.hasSlides = !slides.isNull();
  // A missing child element gives empty text, and a missing or non-numeric id gives 0.
  for (QDomElement slide = slides.firstChildElement("Slide"); !slide.isNull(); slide = slide.nextSiblingElement("Slide"))
    contents.slides.push_back({slide.attribute("id").toInt(), slide.firstChildElement("FileName").text().toStdString(),
                               slide.firstChildElement("Master").text().toStdString(),
                               slide.firstChildElement("Title").text().toStdString()});
  return contents;
}

} // namespace movelle::engine::test
