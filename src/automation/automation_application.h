// The entry of the automation interface: an application that opens presentations and reports
// its version ("11" for the 2002/2003 object model, "9" for the 2000 one), and the presentation
// with its page setup, slides, masters, headers and footers, tags and document properties.
//
//   auto app = automation::CreateFileApplication();
//   auto& presentation = app->Presentations().Open("talk.ppt");
//   for (int n = 1; n <= presentation.SlideCount(); ++n) {
//     automation::Slide& slide = presentation.Slide(n);
//     ...
//   }
#pragma once

#include "automation/automation_slide.h"
#include "automation/automation_text_layout.h"

#include "pptfile/decode_budget.h"

#include <functional>
#include <memory>
#include <string>

namespace movelle::pptfile {
class TPresentation;
}

namespace movelle::platform::automation {

struct PageSetupInfo {
  float SlideWidth = 0;  // points
  float SlideHeight = 0; // points
  int FirstSlideNumber = 1;
};

class Presentation {
public:
  virtual ~Presentation() = default;
  virtual std::string FullName() const = 0;
  virtual PageSetupInfo PageSetup() const = 0;
  virtual int SlideCount() const = 0;
  virtual automation::Slide& Slide(int index) = 0; // Slides.Item, from 1
  virtual automation::Master& SlideMaster() = 0;
  virtual bool HasTitleMaster() const = 0;
  virtual automation::Master& TitleMaster() = 0; // raises when there is none
  virtual int DesignCount() const = 0;
  virtual ColorSchemeInfo ColorScheme() const = 0; // the slide master's
  virtual HeadersFootersInfo HeadersFooters() const = 0;
  virtual TagList Tags() const = 0;
  // BuiltInDocumentProperties(name): "Title", "Subject", "Author", "Manager", "Company";
  // raises for a name the file does not hold.
  virtual std::u16string BuiltInDocumentProperty(const std::string& name) const = 0;
  // The file as our reader loaded it, when this backend reads the file itself: the engine then
  // exports pictures from it instead of loading the file a second time. Null for a backend that
  // does not.
  virtual const pptfile::TPresentation* SourceFile() const { return nullptr; }
};

class Presentations {
public:
  virtual ~Presentations() = default;
  // Opens a file read-only; raises AutomationError naming the file and the reason. Its pictures
  // and sounds together may take what `limits` allow once decoded; past that they are left out.
  virtual automation::Presentation& Open(const std::string& fileName, const pptfile::TDecodeLimits& limits = {}) = 0;
  virtual int Count() const = 0;
  virtual automation::Presentation& Item(int index) = 0;
  virtual void Close(automation::Presentation& presentation) = 0;
};

class Application {
public:
  virtual ~Application() = default;
  virtual std::string Version() const = 0;
  virtual automation::Presentations& Presentations() = 0;
};

struct ApplicationOptions {
  std::string Version = "11"; // "9" selects the 2000 object model's generation
  // Receives notes worth a line in the log (each font substituted for measuring text, once);
  // may be empty.
  std::function<void(const std::string& message)> Log = nullptr;
  // Measures text for Lines and the Bound* properties; null: the system's fonts.
  std::shared_ptr<const TextMeasurer> Measurer = nullptr;
};

// The application that answers from our own file reader.
std::unique_ptr<Application> CreateFileApplication(ApplicationOptions options = {});

} // namespace movelle::platform::automation
