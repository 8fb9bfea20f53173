// The application that answers from our own file reader: Presentations.Open loads the file with
// the reader (timings read, file kept open) and builds the automation objects over it.
#include "automation/automation_application.h"
#include "automation/automation_error.h"
#include "automation/automation_file_presentation.h"
#include "automation/text_measurer.h"

#include "pptfile/presentation.h"
#include "pptfile/read_error.h"

#include <vector>

namespace movelle::platform::automation {

namespace {

// Keeps every presentation opened through it; each FilePresentation lives in its own unique_ptr,
// so references handed out by Open and Item stay put when the vector grows.
class FilePresentations : public Presentations {
public:
  explicit FilePresentations(std::shared_ptr<const TextMeasurer> measurer) : measurer_(std::move(measurer)) {}

  // Reads the file with timings and keeps it open. A ReadError comes back as an AutomationError
  // whose reason starts with the file name. The new presentation shares this collection's
  // measurer.
  automation::Presentation& Open(const std::string& fileName, const pptfile::TDecodeLimits& limits) override {
    std::unique_ptr<pptfile::TPresentation> presentation;
    try {
      presentation = pptfile::TPresentation::Create(
          fileName, {.ReadTimings = true, .KeepOpen = true, .DecodeLimits = limits});
    } catch (const pptfile::ReadError& error) {
      throw AutomationError("Presentations", "Open", fileName + ": " + error.what());
    }
    open_.push_back(std::make_unique<FilePresentation>(std::move(presentation), measurer_));
    return *open_.back();
  }

  int Count() const override { return static_cast<int>(open_.size()); }

  // Indices are 1-based: with two presentations open, Item(1) is open_[0] and Item(2) is open_[1].
  // Both 0 and 3 raise AutomationError.
  automation::Presentation& Item(int index) override {
    if (index < 1 || index > Count())
      throw AutomationError("Presentations", "Item", "no presentation " + std::to_string(index));
    return *open_[static_cast<size_t>(index - 1)];
  }

  // Pictures and sounds left out for want of budget are the caller's to report (SourceFile).
  void Close(automation::Presentation& presentation) override {
    // Matches by identity, not by content. Removing the entry destroys the FilePresentation, so
    // references taken from Open or Item are no longer usable. A presentation that is not in the
    // list leaves the list as it was.
    std::erase_if(open_, [&](const auto& item) { return item.get() == &presentation; });
  }

private:
  std::shared_ptr<const TextMeasurer> measurer_;
  std::vector<std::unique_ptr<FilePresentation>> open_;
};

class FileApplication : public Application {
public:
  // presentations_ is declared after options_, so options_ is already moved in when the measurer
  // is chosen. Without a measurer in the options, a SystemTextMeasurer writing to the options' log
  // is made.
  explicit FileApplication(ApplicationOptions options)
      : options_(std::move(options)),
        presentations_(options_.Measurer ? options_.Measurer : std::make_shared<SystemTextMeasurer>(options_.Log)) {}
  std::string Version() const override { return options_.Version; }
  automation::Presentations& Presentations() override { return presentations_; }

private:
  ApplicationOptions options_;
  FilePresentations presentations_;
};

} // namespace

std::unique_ptr<Application> CreateFileApplication(ApplicationOptions options) {
  return std::make_unique<FileApplication>(std::move(options));
}

} // namespace movelle::platform::automation
