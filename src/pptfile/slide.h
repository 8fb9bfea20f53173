// A slide, notes page or master of the presentation model: its slide atom (master and notes
// references, layout, the follow-master flags), colour scheme, tags and its drawing (shapes and
// background). With a presentation kept open the drawing is read on first use; otherwise when
// the model is built. Colours of the slide's shapes are resolved here through the scheme of the
// slide or of the master it follows.
#pragma once

#include "pptfile/generic_biff.h"
#include "pptfile/officeart_records.h"
#include "pptfile/slide_list.h"
#include "pptfile/tags.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace movelle::swf {
class DrawCanvas;
struct RectD;
} // namespace movelle::swf

namespace movelle::pptfile {

class TPictureSource;
class TPresentation;
class TSlideModel;
class TShapes;
class TShape;
class TMaster;

class TSlide {
public:
  TSlide(TSlideModel& model, const TSlideListEntry& entry, TSlides::Kind listKind);
  virtual ~TSlide();
  TSlide(const TSlide&) = delete;
  TSlide& operator=(const TSlide&) = delete;

  // Reads the slide's own records (not yet its drawing). Throws ReadError when they are damaged.
  virtual void Read();

  std::u16string Title;
  uint32_t SlideId = 0;
  uint16_t Flags = 0;
  size_t Index = 0;
  TGenericBiff Record;
  uint32_t DrawingId = 0;
  std::optional<TpptColorSchemeAtom> ColorScheme;
  bool FollowMasterBackground = false;
  bool FollowMasterObjects = false;
  bool FollowMasterScheme = false;
  bool NoProgTags = false;
  uint8_t Layout = 0;
  uint32_t MasterId = 0;
  uint32_t NotesId = 0;
  TTags Tags;
  std::optional<TGenericBiff> TransitionRecord; // the SSSlideInfoAtom

  TSlides::Kind ListKind() const { return listKind_; }
  TSlideModel& Model() const { return *model_; }
  const TPresentation& Presentation() const;
  bool Loaded() const { return loaded_; }

  // The drawing's shapes and background shape, read on first use (null when the slide has
  // none). A failure while reading is thrown once; the slide keeps what was read before it.
  TShapes* Shapes();
  TShape* Background();
  // Reads the drawing now, if it has not been read.
  void EnsureLoaded();

  TMaster* Master() const { return master_; }
  TSlide* NotesPage() const { return notesPage_; }
  void SetMaster(TMaster* master) { master_ = master; }
  void SetNotesPage(TSlide* notesPage) { notesPage_ = notesPage; }

  // The title, else "Slide N" with N counted from the first slide number.
  std::u16string GetTitle() const;
  // A scheme colour of the slide, or of the master whose scheme it follows.
  uint32_t SchemeColor(uint8_t index) const;
  // An Office Drawing colour reference resolved to RGB (system colours cannot be resolved
  // without a shape).
  uint32_t ResolveColor(uint32_t color) const;

  // Draws the slide (slide_draw.cpp): the master's background and shapes as the slide follows
  // them, its own background, then its shapes, the page fitted into Rect. Pictures decodes stored
  // bitmaps (may be null). Throws ReadError when the drawing cannot be read.
  void Draw(swf::DrawCanvas& canvas, const swf::RectD& rect, bool noShapes = false, bool noBackground = false,
            const TPictureSource* pictures = nullptr);
  // Draws this master's objects (and those of the master it follows) on ShownOn, in page points
  // moved by Top and Left: the shapes but the placeholders, and the date, footer and slide-number
  // placeholders that the slide shows; texts read the slide's field values.
  void DrawObjectsOn(swf::DrawCanvas& canvas, double top, double left, const TPictureSource* pictures,
                     const TSlide& shownOn, size_t depth = 0);

protected:
  void readAtoms();

private:
  void readDrawing(const TGenericBiff& ppDrawing);

  TSlideModel* model_;
  TSlides::Kind listKind_;
  bool loaded_ = true;
  std::optional<TGenericBiff> drawingRecord_;
  std::unique_ptr<TShapes> shapes_;
  std::unique_ptr<TShape> background_;
  TMaster* master_ = nullptr;
  TSlide* notesPage_ = nullptr;
};

} // namespace movelle::pptfile
