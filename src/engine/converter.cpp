/*
 * Drives the conversion of one presentation into one movie per slide plus an index file. Convert
 * opens the file, reading it through the automation backend or loading it here. Initialize then
 * sizes the slides and makes a private scratch folder, and each slide is built into SlideN.swf.
 * Unless the run is cancelled, master movies follow in advanced mode and swfs.xml is appended. The
 * context is refreshed before each slide and handed to the builder, and ClosePresentation runs on
 * every way out of Convert, tearing down builder, exporter and file in that order.
 */
#include "engine/converter.h"

#include "engine/make_swf.h"
#include "engine/picture_export.h"
#include "engine/slide_index.h"
#include "engine/slide_texts.h"
#include "engine/slide_timing.h"
#include "automation/automation_application.h"
#include "platform/log_writer.h"
#include "platform/private_temp_folder.h"
#include "pptfile/presentation.h"

#include <charconv>
#include <optional>
#include <system_error>

namespace movelle::engine {

namespace automation = platform::automation;

// Strips the prefix when present and parses the leading number: "PowerPoint.Application.11" gives
// 11 and so the 2003 model, while "9", text without digits, or any number below 10 gives 2000.
TGeneration GenerationOfVersion(const std::string& version) {
  std::string_view digits = version;
  constexpr std::string_view prefix = "PowerPoint.Application.";
  if (digits.starts_with(prefix)) digits.remove_prefix(prefix.size());
  int number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc() || number < 10) return TGeneration::PowerPoint2000;
  return TGeneration::PowerPoint2003;
}

namespace {

std::string numberText(int value) { return std::to_string(value); }

// The converter over one automation application, with one presentation open at a time; the context
// handed to the builder lives here and is pointed at each slide in turn.
class TConverter final : public TVEZ2Ade {
public:
  // The generation is fixed once from the application's version, before any file is opened; the
  // context's cancel flag points at this object's atomic, so writes through CancelFlag() reach the
  // builder's loops.
  explicit TConverter(std::unique_ptr<automation::Application> application)
      : application_(std::move(application)) {
    context_.Generation = GenerationOfVersion(application_->Version());
    context_.CancelFlag = &cancelled_;
  }
  // Closing here also logs the decode budget's refusals of a presentation still open.
  ~TConverter() override { ClosePresentation(); }

  TGeneration Generation() const override { return context_.Generation; }
  TConversionSettings& Settings() override { return context_.Settings; }
  bool SetOutputFolder(const std::filesystem::path& folder) override;
  const std::filesystem::path& OutputFolder() const override { return context_.OutputFolder; }
  void SetProgress(TProgressCallbacks progress) override { context_.Progress = std::move(progress); }
  void SetLog(TEngineLog log) override { context_.Log = std::move(log); }
  // A note of the file reader's (a font substituted for measuring text), once each.
  void LogReaderNote(const std::string& message) const { context_.Log.Event("Automation", message); }
  std::atomic<bool>& CancelFlag() override { return cancelled_; }
  const std::vector<std::u16string>& Titles() const override { return titles_; }
  int SlideWidth() const override { return context_.SlideWidth; }
  int SlideHeight() const override { return context_.SlideHeight; }
  bool OpenPresentation(const std::string& path) override;
  void Initialize() override;
  int Convert(const std::string& path) override;
  bool ClosePresentation() override;
  std::u16string GetSlideTag(int slideNumber, const std::u16string& name) override;
  const std::string& LastError() const override { return lastError_; }

private:
  bool is2000() const { return context_.Generation == TGeneration::PowerPoint2000; }
  // In the 2000 model every log line carries the fixed source name; otherwise the given name
  // stands.
  std::string source(const std::string& name) const { return is2000() ? "VEZ2ADE2000 " : name; }
  void convertSlide(int n);
  void writeIndex();

  std::unique_ptr<automation::Application> application_;
  automation::Presentation* presentation_ = nullptr;
  // The file as read: the automation backend's own when it offers it, else loaded here (ownFile_).
  // One load means one decoding budget for the whole conversion of the file.
  const pptfile::TPresentation* file_ = nullptr;
  std::unique_ptr<pptfile::TPresentation> ownFile_;
  // The exporter is made from the file and the builder from the exporter, so they are created in
  // that order and ClosePresentation resets them in reverse.
  std::unique_ptr<TPictureExporter> exporter_;
  std::unique_ptr<TMakeSwf> builder_;
  // The scratch folder of one conversion: made by Initialize and dropped when Convert leaves.
  std::optional<platform::PrivateTempFolder> scratch_;
  TConversionContext context_;
  std::atomic<bool> cancelled_{false};
  std::vector<std::u16string> titles_;
  std::vector<std::u16string> masters_; // the master movie of each converted slide
  std::string lastError_;
};

// Creates missing folders, ignoring errors, and accepts the path only if it is a directory
// afterwards; on failure the previous output folder stays.
bool TConverter::SetOutputFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!std::filesystem::is_directory(folder, error)) return false;
  context_.OutputFolder = folder;
  return true;
}

bool TConverter::OpenPresentation(const std::string& path) {
  if (is2000()) {
    context_.Log.Event(source(""), "> OpenPPTFile :" + path);
  } else {
    context_.Log.Separator("");
    context_.Log.Separator("=======================================================");
    context_.Log.Event("OpenPPTFile ", "\"" + path + "\"");
  }
  context_.Progress.ProgressText(true, "Loading...");
  // Closing first keeps a second open from leaving the earlier presentation open.
  ClosePresentation();
  try {
    const pptfile::TDecodeLimits& limits = context_.Settings.DecodeLimits;
    presentation_ = &application_->Presentations().Open(path, limits);
    file_ = presentation_->SourceFile();
    // When the backend does not expose its parsed file, the file is read here with timings, kept
    // open, and given the same decode limits.
    if (!file_) {
      ownFile_ = pptfile::TPresentation::Create(path, {.ReadTimings = true, .KeepOpen = true,
                                                       .DecodeLimits = limits});
      file_ = ownFile_.get();
    }
    exporter_ = std::make_unique<TPictureExporter>(*file_);
    builder_ = std::make_unique<TMakeSwf>(context_, *exporter_);
    context_.Presentation = presentation_;
    context_.File = file_;
    context_.SlideCount = presentation_->SlideCount();
  } catch (const std::exception& e) {
    lastError_ = e.what();
    context_.Log.Write(is2000() ? platform::kLogEvent : platform::kLogError,
                       is2000() ? "VEZ2ADE2000 OpenFile" : "OpenPPTFile", lastError_);
    ClosePresentation();
    return false;
  }
  context_.Log.Event(source("OpenPPTFile"), is2000() ? "< OpenFile Succeed." : "... Succeed!");
  return true;
}

// Needs an open presentation; the page size becomes whole pixels, one point per pixel.
void TConverter::Initialize() {
  context_.Progress.ProgressText(true, "Initialization...");
  const automation::PageSetupInfo page = presentation_->PageSetup();
  context_.SlideWidth = RoundHalfEven(page.SlideWidth);
  context_.SlideHeight = RoundHalfEven(page.SlideHeight);
  // Scratch files go to a folder of this conversion's own, never beside the user's files.
  scratch_.emplace();
  context_.Temporaries = TTemporaryFiles::In(scratch_->path(), is2000());
  titles_.clear();
  masters_.clear();
  context_.Progress.BarMax(!context_.Settings.SinglePresentation, context_.SlideCount);
  if (is2000()) context_.Log.Event(source(""), "  SlideCount: " + numberText(context_.SlideCount));
}

// Returns -1 when the file cannot be opened and 0 otherwise, cancelled or not; an exception from
// building a slide propagates after the closer has run.
int TConverter::Convert(const std::string& path) {
  lastError_.clear();
  if (!OpenPresentation(path)) return -1;
  // Whatever happens below, the presentation is closed on the way out.
  struct Closer {
    TConverter& converter;
    ~Closer() {
      converter.ClosePresentation();
      // The scratch folder goes only after the presentation is closed.
      converter.scratch_.reset();
    }
  } closer{*this};

  Initialize();
  const int count = context_.SlideCount;
  bool cancelled = false;
  for (int n = 1; n <= count; ++n) {
    // Checked before each slide, so a slide already begun is finished; a cancel also skips the
    // masters and the index, and in the 2003 model it resets both bars.
    if (cancelled_.load()) {
      cancelled = true;
      if (!is2000()) {
        context_.Progress.BarPos(true, 0);
        context_.Progress.BarPos(false, 0);
      }
      break;
    }
    convertSlide(n);
  }
  if (!cancelled) {
    // Masters are written only once every slide movie exists; each pass points the context at its
    // slide again and clears that slide's scratch files afterwards.
    if (context_.Settings.AdvancedMode) {
      for (int n = 1; n <= count; ++n) {
        context_.Slide = &presentation_->Slide(n);
        context_.SlideIndex = n;
        const TTemporaryFilesCleanup cleanup(context_.Temporaries);
        builder_->WriteMaster();
      }
    }
    writeIndex();
  }
  return 0;
}

// Points the context at slide n before anything reads it, then sets the title, link colour and
// progress, and runs the builder's Begin, Convert and Finish into SlideN.swf.
void TConverter::convertSlide(int n) {
  const int count = context_.SlideCount;
  context_.Log.Event(is2000() ? source("") : "Convert",
                     is2000() ? "     > Slide " + numberText(n) + ": Begin Convert..." : "Slide " + numberText(n) + "/" + numberText(count) + " ...");
  automation::Slide& slide = presentation_->Slide(n);
  context_.Slide = &slide;
  context_.SlideIndex = n;
  const std::filesystem::path moviePath = context_.OutputFolder / ("Slide" + numberText(n) + ".swf");
  titles_.push_back(SlideTitle(slide, n));
  try {
    // The link colour is scheme entry 6 in the 2000 model and 7 otherwise; a scheme that cannot be
    // read gives 0.
    context_.LinkColor = slide.ColorScheme().Color(is2000() ? 6 : 7);
  } catch (const std::exception&) {
    context_.LinkColor = 0;
  }
  if (context_.Settings.SinglePresentation)
    context_.Progress.ProgressText(false, "Total Progress: " + numberText(n) + " of " + numberText(count));
  {
    // The slide's scratch files go, whether the slide is finished, fails or is cancelled.
    const TTemporaryFilesCleanup cleanup(context_.Temporaries);
    builder_->Begin();
    builder_->Convert();
    builder_->Finish(moviePath);
  }
  // Recorded only after Finish returns, so an exception from the builder leaves this slide's title
  // without a master.
  masters_.push_back(builder_->MasterFileName());
  context_.Progress.BarPos(!context_.Settings.SinglePresentation, n);
  context_.Log.Event(is2000() ? source("") : "Convert",
                     is2000() ? "     < Slide " + numberText(n) + ": Convert Succeed." : "Slide " + numberText(n) + "/" + numberText(count) + " ... Succeed!");
}

// The index goes beside the output folder, not inside it. A path with a trailing separator has no
// filename, so its parent is taken first; "out/data/" and "out/data" both give "out/swfs.xml". The
// slide size is appended first, then one entry per title, numbered from 1.
void TConverter::writeIndex() {
  std::filesystem::path folder = context_.OutputFolder;
  if (!folder.has_filename()) folder = folder.parent_path();
  const std::filesystem::path indexFile = folder.parent_path() / "swfs.xml";
  AppendSlideSize(indexFile, context_.SlideWidth, context_.SlideHeight);
  for (size_t i = 0; i < titles_.size(); ++i) {
    const int number = int(i) + 1;
    TSlideIndexEntry entry;
    entry.Id = number;
    // A title with no recorded master gets an empty master name.
    entry.Master = i < masters_.size() ? masters_[i] : std::u16string{};
    entry.Title = titles_[i];
    entry.Notes = GetSlideTag(number, u"zqNote");
    entry.WaitUser = context_.Settings.AdvanceByUser;
    AppendSlideEntry(indexFile, entry);
  }
}

// May be called with nothing open; returns false only when the backend fails to close the
// presentation, and every pointer is cleared either way.
bool TConverter::ClosePresentation() {
  bool closed = true;
  // Pictures and sounds left out because the file would take too much memory: one line each,
  // read before the file is closed with the presentation that may own it.
  if (file_)
    for (const auto& line : file_->DecodeBudget().Refusals())
      context_.Log.Write(platform::kLogError, "Pictures", file_->FileName() + ": " + line);
  builder_.reset();
  exporter_.reset();
  file_ = nullptr;
  context_.File = nullptr;
  if (presentation_) {
    try {
      application_->Presentations().Close(*presentation_);
      context_.Log.Event(is2000() ? source("") : "ClosePPTFile", is2000() ? "< ClosePPTFile " : "... Succeed!");
    } catch (const std::exception& e) {
      context_.Log.Write(is2000() ? platform::kLogEvent : platform::kLogError,
                         is2000() ? "VEZ2ADE2000 CloseFile" : "ClosePPTFile", e.what());
      closed = false;
    }
  }
  presentation_ = nullptr;
  context_.Presentation = nullptr;
  context_.Slide = nullptr;
  // The file loaded here goes last, after the builder and exporter made from it and after the
  // presentation is closed.
  ownFile_.reset();
  return closed;
}

// Without an open presentation, zqAdvance reads as False and any other tag as empty.
std::u16string TConverter::GetSlideTag(int slideNumber, const std::u16string& name) {
  if (!presentation_) return name == u"zqAdvance" ? u"False" : u"";
  return SlideTag(*presentation_, slideNumber, name);
}

} // namespace

std::unique_ptr<TVEZ2Ade> CreateConverter(std::unique_ptr<automation::Application> application) {
  return std::make_unique<TConverter>(std::move(application));
}

std::unique_ptr<TVEZ2Ade> CreateFileConverter() {
  // The application is made before the converter that owns it, so its notes reach the converter's
  // log through a target set once the converter exists.
  auto target = std::make_shared<const TConverter*>(nullptr);
  automation::ApplicationOptions options;
  options.Log = [target](const std::string& message) {
    if (*target) (*target)->LogReaderNote(message);
  };
  auto converter = std::make_unique<TConverter>(automation::CreateFileApplication(std::move(options)));
  *target = converter.get();
  return converter;
}

} // namespace movelle::engine
