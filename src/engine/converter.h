// TVEZ2Ade, the converter: opens one presentation through the automation model and the file
// reader, builds one movie per slide, the master movies and the slide index. Both generations
// (PowerPoint 2000 and 2002/2003 object models) sit behind this one interface; the generation is
// chosen from the automation application's version.
#pragma once

#include "engine/conversion_context.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace movelle::platform::automation {
class Application;
}

namespace movelle::engine {

class TVEZ2Ade {
public:
  virtual ~TVEZ2Ade() = default;

  virtual TGeneration Generation() const = 0;
  virtual TConversionSettings& Settings() = 0;
  // Creates the folder (with its parents) when missing; returns whether it exists then.
  virtual bool SetOutputFolder(const std::filesystem::path& folder) = 0;
  virtual const std::filesystem::path& OutputFolder() const = 0;
  virtual void SetProgress(TProgressCallbacks progress) = 0;
  virtual void SetLog(TEngineLog log) = 0;
  // Set by Cancel (also from a signal handler: the flag is lock-free).
  virtual std::atomic<bool>& CancelFlag() = 0;

  virtual const std::vector<std::u16string>& Titles() const = 0;
  virtual int SlideWidth() const = 0;
  virtual int SlideHeight() const = 0;

  // Opens the file in the file reader and the automation model; false (logged) on failure.
  virtual bool OpenPresentation(const std::string& path) = 0;
  virtual void Initialize() = 0;
  // 0 when converted or cancelled, -1 when the file cannot be opened (LastError says why).
  virtual int Convert(const std::string& path) = 0;
  virtual bool ClosePresentation() = 0;
  virtual std::u16string GetSlideTag(int slideNumber, const std::u16string& name) = 0;
  virtual const std::string& LastError() const = 0;
};

// "9" (or "PowerPoint.Application.9") and below select the 2000 generation, 10 and above the
// 2002/2003 one; a version that is not a number selects 2000.
TGeneration GenerationOfVersion(const std::string& version);

std::unique_ptr<TVEZ2Ade> CreateConverter(std::unique_ptr<platform::automation::Application> application);
// The converter over our own file reader, whose notes (each font substituted for measuring text)
// go to the converter's log.
std::unique_ptr<TVEZ2Ade> CreateFileConverter();

} // namespace movelle::engine
