// TMakeSwf, the slide builder: turns one slide into one SWF movie (preview, background, every
// shape as a placed picture, the end pause) and writes the master movies the slides show under
// them. One builder serves every slide of a presentation, strictly one slide after another.
#pragma once

#include "engine/conversion_context.h"
#include "engine/mf_shape.h"

#include <filesystem>
#include <memory>
#include <string>

namespace movelle::platform::automation {
class Master;
class Page;
class Shape;
class Shapes;
} // namespace movelle::platform::automation
namespace movelle::swf {
class TFlashButton;
class TFlashVisualObject;
} // namespace movelle::swf
namespace movelle::pptfile {
class TSlide;
}

namespace movelle::engine {

class TPictureExporter;
class TTextConverter;

// Which picture of a shape the slide builder asks for.
struct TPictureRequest {
  bool WholeSlide = false;  // the shape alone on a helper slide, drawn at the slide's size
  bool WithoutText = false; // the body only, its text rebuilt as movie text
};

class TMakeSwf {
public:
  TMakeSwf(TConversionContext& context, const TPictureExporter& exporter);
  ~TMakeSwf();
  TMakeSwf(const TMakeSwf&) = delete;
  TMakeSwf& operator=(const TMakeSwf&) = delete;

  // Creates the slide's movie (compressed, version 7, the slide's size, the frame rate).
  void Begin();
  // Adds the preview file and the slide's content to the movie.
  void Convert();
  // Adds the stop action and the last frame and saves the movie; a failure to save is logged.
  void Finish(const std::filesystem::path& moviePath);

  // "TMaster<k>.swf" / "SMaster<k>.swf" for a slide that follows the master background (and the
  // master movie is written), else empty.
  std::u16string MasterFileName() const;
  // Writes the master movie the current slide needs, unless it exists already.
  void WriteMaster();

  // The shape's record, its picture added to `movie` (or the slide's movie).
  std::unique_ptr<TMFShape> ConvertShape(platform::automation::Shape& shape, uint16_t depth, swf::TFlashMovie* movie,
                                         pptfile::TSlide* page);

  swf::TFlashMovie* Movie() const { return movie_.get(); }

private:
  void makePreview();
  void convertNormal();
  void convertAdvanced();
  void addBackground();
  void placeStatic(TMFShape& shape);
  void placeVisual(swf::TFlashMovie& movie, TMFShape& shape);
  void convertPicture(platform::automation::Shape& shape, TMFShape& record, pptfile::TSlide* page,
                      const TPictureRequest& what = {});
  // The shape's body as a picture with its text rebuilt as movie text over it; false (nothing
  // added) when the shape is turned or has no text, or its text cannot be rebuilt (logged).
  bool convertTextShape(platform::automation::Shape& shape, TMFShape& record, pptfile::TSlide* page);
  // The link button of a shape whose click action links somewhere, showing `visual`; else null.
  swf::TFlashButton* linkButtonOf(const platform::automation::Shape& shape, swf::TFlashMovie& movie,
                                  swf::TFlashVisualObject& visual);
  void convertLinkedObject(platform::automation::Shape& shape, TMFShape& record, pptfile::TSlide* page);
  void finishMovie(swf::TFlashMovie& movie, const std::filesystem::path& path, const std::string& source);
  void addPageImage(swf::TFlashMovie& movie, const platform::automation::Page& page, pptfile::TSlide* model,
                    bool backgroundOnly, const std::filesystem::path& file, uint16_t depth);
  bool usesTitleMaster() const;
  // The title master for a title slide when there is one, else the slide's master.
  platform::automation::Master& usedMaster();

  TConversionContext& context_;
  const TPictureExporter& exporter_;
  // Made with the options of the conversion that creates the builder (EmbedFonts).
  std::unique_ptr<TTextConverter> text_;
  std::unique_ptr<swf::TFlashMovie> movie_;
  TMFShapes staticShapes_;
};

} // namespace movelle::engine
