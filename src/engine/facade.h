// The engine's entry point for the conversion window and the command line: an object holding the
// three progress callbacks, the message callback and its own converter; options, one call per
// presentation and Cancel. Each run creates its own, so two runs never share callbacks or a flag.
// What the window showed as message boxes goes to the message callback (when it is not set,
// ConvertPresentation raises std::runtime_error with the message instead).
#pragma once

#include "engine/converter.h"
#include "engine/progress_reporter.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace movelle::engine {

using MessageCallback = std::function<void(const std::string& message)>;

class TConversionEngine {
public:
  // Over our own file reader.
  TConversionEngine();
  explicit TConversionEngine(std::unique_ptr<TVEZ2Ade> converter);

  // All three must be set before ConvertPresentation.
  TProgressCallbacks Progress;
  MessageCallback Message;

  // Reads SlideFps, Delay, CtrlByUser, ByMouse and ConvertModel from the options store (the
  // user's, or the INI file `settingsFile`) and sets the converter's properties.
  void SetConvertOptions(const std::filesystem::path& appFolder, bool showLogo, bool singlePresentation,
                         const std::optional<std::string>& settingsFile = std::nullopt);

  // Converts one presentation into `outputFolder` (the presentation's data folder). False, with a
  // message, when a callback is missing, the file does not exist or the folder cannot be created.
  // A file that cannot be opened is logged and still returns true; LastResult() tells.
  bool ConvertPresentation(const std::string& presentationFile, const std::filesystem::path& outputFolder);
  void Cancel() { converter_->CancelFlag().store(true); }

  TVEZ2Ade& Converter() { return *converter_; }
  // What the last Convert returned (0 done or cancelled, -1 not opened).
  int LastResult() const { return lastResult_; }

private:
  bool refuse(const std::string& message) const;

  std::unique_ptr<TVEZ2Ade> converter_;
  int lastResult_ = 0;
};

} // namespace movelle::engine
