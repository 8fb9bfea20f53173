#include "package/engine_presentation_converter.h"

#include "engine/engine_log.h"
#include "engine/facade.h"
#include "text/utf.h"

#include <stdexcept>

namespace movelle::package {

EnginePresentationConverter::EnginePresentationConverter(EngineConversionSetup setup) : setup_(std::move(setup)) {}

std::atomic<bool>& EnginePresentationConverter::cancelFlag() { return engine::Converter().CancelFlag(); }

bool EnginePresentationConverter::convert(const std::filesystem::path& presentation,
                                          const std::filesystem::path& dataFolder, const ConversionProgress& progress) {
  // The engine's bars are the presentation's own; its captions go to the matching label.
  engine::SetBarMaxProc([&progress](bool detail, int value) {
    if (progress.setBarMax) progress.setBarMax(detail, value);
  });
  engine::SetBarPosProc([&progress](bool detail, int value) {
    if (progress.setBarPos) progress.setBarPos(detail, value);
  });
  engine::SetLblCaptionProc([&progress](bool detail, const std::u16string& text) {
    if (progress.setCaption) progress.setCaption(detail, text::utf16ToUtf8(text));
  });
  std::string refusal;
  engine::SetMessageProc([&refusal](const std::string& message) { refusal = message; });

  engine::SetConvertOptions(true, setup_.appFolder, setup_.showLogo, setup_.singlePresentation, setup_.settingsFile);
  if (setup_.advancedMode) engine::Converter().Settings().AdvancedMode = *setup_.advancedMode;
  if (setup_.logFolder) engine::Converter().SetLog(engine::TEngineLog(*setup_.logFolder));

  const bool accepted = engine::ConvertPresentation(presentation.string(), dataFolder);
  // The callbacks capture this call's progress: none may outlive it.
  engine::SetBarMaxProc({});
  engine::SetBarPosProc({});
  engine::SetLblCaptionProc({});
  engine::SetMessageProc({});
  if (!accepted) throw std::runtime_error(refusal);
  if (engine::ConverterResult() != 0) {
    const std::string& reason = engine::Converter().LastError();
    throw std::runtime_error(reason.empty() ? "the presentation cannot be opened" : reason);
  }
  return true;
}

std::filesystem::path EnginePresentationConverter::logFile(const std::filesystem::path& logFolder) {
  return logFolder / (std::string(engine::TEngineLog::kLogName) + ".log");
}

void EnginePresentationConverter::cancel() { engine::CancelConversion(); }

} // namespace movelle::package
