/*
 * Runs one presentation conversion through the owned converter. Options are copied into its
 * settings first; ConvertPresentation then checks its inputs, hands over the callbacks and clears
 * the cancel flag before converting.
 */
#include "engine/facade.h"

#include "engine/conversion_options.h"

#include "platform/options_store.h"

#include <stdexcept>
#include <system_error>

namespace movelle::engine {

TConversionEngine::TConversionEngine() : TConversionEngine(CreateFileConverter()) {}

TConversionEngine::TConversionEngine(std::unique_ptr<TVEZ2Ade> converter) : converter_(std::move(converter)) {}

// With no message callback set, the message becomes a std::runtime_error. Otherwise it is passed
// to the callback and false is returned.
bool TConversionEngine::refuse(const std::string& message) const {
  if (!Message) throw std::runtime_error(message);
  Message(message);
  return false;
}

void TConversionEngine::SetConvertOptions(const std::filesystem::path& appFolder, bool showLogo,
                                          bool singlePresentation, const std::optional<std::string>& settingsFile) {
  TConversionSettings& settings = converter_->Settings();
  // The arguments below are set after the store is read, so they win over anything it sets for
  // those fields.
  ReadConvertOptions(platform::TOptionsStore(settingsFile), settings);
  settings.AppFolder = appFolder;
  settings.ShowLogo = showLogo;
  settings.SinglePresentation = singlePresentation;
}

bool TConversionEngine::ConvertPresentation(const std::string& presentationFile,
                                            const std::filesystem::path& outputFolder) {
  // The checks run in this order: callbacks, then file, then folder. The first failure supplies
  // the message.
  const std::string missing = Progress.MissingCallback();
  if (!missing.empty()) return refuse("Please set the required Callback Function: " + missing + "!");
  std::error_code error;
  if (!std::filesystem::is_regular_file(presentationFile, error))
    return refuse("Please select the target PowerPoint file!");
  if (!converter_->SetOutputFolder(outputFolder)) return refuse("Please specify the output path!");
  converter_->SetProgress(Progress);
  // The flag is cleared before each run, so a Cancel made before this call does not stop it.
  converter_->CancelFlag().store(false);
  // Convert's result is stored, and true is returned even when it is -1.
  lastResult_ = converter_->Convert(presentationFile);
  return true;
}

} // namespace movelle::engine
