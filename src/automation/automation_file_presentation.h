// The presentation of the automation interface answered from the file reader: it owns the
// loaded pptfile::TPresentation and the slide, master and design objects built over it.
#pragma once

#include "automation/automation_application.h"
#include "automation/automation_file_context.h"

#include <memory>
#include <vector>

namespace movelle::pptfile {
class TPresentation;
class TSlide;
} // namespace movelle::pptfile

namespace movelle::platform::automation {

class FileMaster;
class FileSlide;

class FilePresentation : public Presentation {
public:
  // Text is measured with Measurer; null: with the system's fonts.
  explicit FilePresentation(std::unique_ptr<pptfile::TPresentation> presentation,
                            std::shared_ptr<const TextMeasurer> measurer = nullptr);
  ~FilePresentation() override;

  std::string FullName() const override;
  PageSetupInfo PageSetup() const override;
  int SlideCount() const override;
  automation::Slide& Slide(int index) override;
  automation::Master& SlideMaster() override;
  bool HasTitleMaster() const override;
  automation::Master& TitleMaster() override;
  int DesignCount() const override { return static_cast<int>(designs_.size()); }
  ColorSchemeInfo ColorScheme() const override;
  HeadersFootersInfo HeadersFooters() const override;
  TagList Tags() const override;
  std::u16string BuiltInDocumentProperty(const std::string& name) const override;
  const pptfile::TPresentation* SourceFile() const override { return presentation_.get(); }

  // The design's slide master a page follows (through a title master); the first design when
  // its master is unknown. Raises when the file has no master at all.
  FileMaster& DesignOf(const pptfile::TSlide& page);
  // The title master of a design; null when it has none.
  FileMaster* TitleMasterOf(const FileMaster& design);
  const pptfile::TPresentation& Model() const { return *presentation_; }

private:
  std::unique_ptr<pptfile::TPresentation> presentation_;
  FileContext context_;
  std::vector<std::unique_ptr<FileMaster>> designs_;       // slide masters, in file order
  std::vector<std::unique_ptr<FileMaster>> titleMasters_;
  std::vector<std::unique_ptr<FileSlide>> slides_;
};

} // namespace movelle::platform::automation
