/*
 * Turns one slide into a slide movie, plus a preview movie and master movies, working through the
 * automation model and, when the file reader has the page, its shape models. Begin creates the
 * slide movie and publishes it as context_.Movie, Convert fills it, and Finish saves it and clears
 * the per-slide state, so these three run in that order for each slide. Convert either lays the
 * whole slide down as one picture or, in advanced mode or when that fails, turns each shape into a
 * TMFShape record through ConvertShape. Those records are kept in staticShapes_ and placed in a
 * later pass. WriteMaster builds its own movie for the slide's master once per file name and saves
 * it through the same finishing step.
 */
#include "engine/make_swf.h"

#include "engine/animated_gif.h"
#include "engine/callout_bounds.h"
#include "engine/header_footer_items.h"
#include "engine/image_shape.h"
#include "engine/logo_button.h"
#include "engine/picture_export.h"
#include "engine/preview_layout.h"
#include "engine/rotated_placement.h"
#include "engine/slide_actions.h"
#include "engine/slide_timing.h"
#include "engine/stored_jpeg.h"
#include "engine/text_conversion.h"
#include "automation/automation_application.h"
#include "automation/automation_enums.h"
#include "platform/shape_bitmap.h"
#include "pptfile/presentation.h"
#include "pptfile/draw_flags.h"
#include "pptfile/shape.h"
#include "pptfile/master.h"
#include "pptfile/shapes.h"
#include "pptfile/slide.h"
#include "swf/movie/flash_movie.h"
#include "swf/movie/flash_shape.h"
#include "text/utf.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <system_error>

namespace movelle::engine {

namespace automation = platform::automation;
using swf::TFlashMovie;

namespace {

std::string num(int value) { return std::to_string(value); }

// The frame size is clamped to at least 1 x 1, so a zero slide size still yields a valid movie.
// Every movie made here is compressed and set to version 7.
std::unique_ptr<TFlashMovie> newMovie(int width, int height, float frameRate) {
  auto movie = std::make_unique<TFlashMovie>(0, 0, std::max(width, 1), std::max(height, 1), frameRate, true);
  movie->SetCompressed(true);
  movie->SetVersion(7);
  return movie;
}

// Adds `frames` frames; ShowFrame takes at most 65535 at a time and counts 0 as 1.
void showFrames(swf::TFlashTimeline& timeline, int frames) {
  // For example, 70000 frames calls ShowFrame(65535) and then ShowFrame(4465). A count of 0 or
  // less adds nothing, which keeps clear of ShowFrame counting 0 as 1.
  while (frames > 0) {
    const int step = std::min(frames, int(std::numeric_limits<uint16_t>::max()));
    timeline.ShowFrame(uint16_t(step));
    frames -= step;
  }
}

// Points are rounded half to even, so 2.5 becomes 2 and 3.5 becomes 4.
int roundPoints(double value) { return RoundHalfEven(value); }

// The fill transparency that is shown through the placement (solid fills only). Shapes without
// a fill (pictures, lines) report an invisible one.
double solidFillTransparency(const automation::Shape& shape) {
  const automation::FillInfo fill = shape.Fill();
  // The transparency is clamped to 0..1. A gradient, pattern or hidden fill counts as 0, so no
  // alpha is applied to the placement.
  if (fill.Visible && fill.Type == automation::fill_type::kSolid) return std::clamp<double>(fill.Transparency, 0, 1);
  return 0;
}

// A picture, or an object placeholder showing a picture: the shapes whose stored picture counts.
bool showsStoredPicture(const automation::Shape& shape) {
  if (shape.Type() == automation::shape_type::kPicture) return true;
  return shape.IsPlaceholder() && shape.PlaceholderType() == automation::placeholder_type::kObject;
}

// Where the picture of a shape drawn turned stands: the corner of what the drawing covers (the
// file reader measures it), else the picture centred on the shape.
TBox turnedPictureBox(const automation::Shape& shape, const pptfile::TShape* model, int width, int height) {
  // With the file reader's model, the box starts at the model's corner plus the start of the
  // transformed extent; a model at 100, 50 with an extent starting at -12, -8 gives 88, 42.
  // Without a model, a 200 x 100 shape at 0, 0 with a 240 x 140 picture gives -20, -20.
  if (model) {
    const swf::RectD extent = platform::shapeExtent(*model, pptfile::draw_flag::kTransform);
    return {model->Left + extent.left, model->Top + extent.top, double(width), double(height)};
  }
  return {shape.Left() + (shape.Width() - width) / 2.0, shape.Top() + (shape.Height() - height) / 2.0, double(width),
          double(height)};
}

void removeQuietly(const std::filesystem::path& path) {
  // Errors, such as a file that is already gone, are ignored.
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

} // namespace

// Fonts are embedded as the settings say, and missing fonts are replaced only for the 2002/2003
// generation.
TMakeSwf::TMakeSwf(TConversionContext& context, const TPictureExporter& exporter)
    : context_(context), exporter_(exporter),
      text_(std::make_unique<TTextConverter>(
          context, TTextFontOptions{.EmbedFonts = context.Settings.EmbedFonts,
                                    .ReplaceMissingFonts = context.Generation == TGeneration::PowerPoint2003})) {}

TMakeSwf::~TMakeSwf() = default;

// Must run before Convert and Finish. It discards the records of the previous slide and makes the
// slide movie that both of them write to. The logo, when shown, goes in first at its own depth.
void TMakeSwf::Begin() {
  staticShapes_.clear();
  movie_ = newMovie(context_.SlideWidth, context_.SlideHeight, float(context_.FrameRate()));
  context_.Movie = movie_.get();
  if (context_.Settings.ShowLogo) AddLogoButton(*movie_, context_.Settings.AppFolder);
}

void TMakeSwf::Convert() {
  automation::Slide& slide = *context_.Slide;
  if (context_.Settings.SinglePresentation) {
    // In single-presentation mode the progress range is the slide's shapes plus 3, plus the
    // master's shapes when the slide shows them. For example, 5 slide shapes and 4 master shapes
    // give 12.
    int max = slide.Shapes().Count() + 3;
    if (slide.DisplayMasterShapes()) max += slide.Master().Shapes().Count();
    context_.Progress.ProgressRange(max, 0);
  }
  // The preview is made first and never stops the slide, because its own failures are only logged.
  makePreview();
  // In normal mode the slide becomes one picture. If that throws, the error is logged and the
  // shape-by-shape path runs instead. Advanced mode goes straight to that path.
  if (!context_.Settings.AdvancedMode) {
    try {
      convertNormal();
      return;
    } catch (const std::exception& e) {
      context_.Log.Error("MakeSwf.Convert", std::string("Convert to JPG for No Effect Slide. ") + e.what());
    }
  }
  convertAdvanced();
}

void TMakeSwf::makePreview() {
  const int n = context_.SlideIndex;
  context_.Log.Event("ctView", "Create View ...");
  context_.Progress.ProgressText(true, "Processing Slide " + num(n) + ": Preview...");
  // The exported JPEG is a temporary named after the slide index. It is removed afterwards whether
  // or not the preview succeeded, and the preview movie is saved as Tb<n>.swf in the output
  // folder.
  const std::filesystem::path jpeg = context_.Temporaries.Folder / ("Tb" + num(n) + ".JPG");
  try {
    // The layout fits the slide into the fixed preview size. The picture is exported at the
    // layout's size and placed at the layout's X, Y in a one-frame movie running at 1 frame per
    // second.
    const TPreviewLayout layout = PreviewLayoutOf(context_.SlideWidth, context_.SlideHeight);
    exporter_.ExportPage(*context_.Slide, exporter_.SlidePage(n),
                         {jpeg.string(), automation::ImageFormat::Jpeg, layout.Width, layout.Height}, false);
    auto preview = newMovie(TPreviewLayout::kWidth, TPreviewLayout::kHeight, 1);
    swf::TFlashImage& image = AddImage(*preview, jpeg.string());
    swf::TFlashShape& shape = AddImageShape(*preview, image, layout.Width, layout.Height);
    preview->PlaceObject(&shape, 0).SetTranslate(layout.X, layout.Y);
    preview->ShowFrame(1);
    preview->SaveToFile(context_.OutputFolder / ("Tb" + num(n) + ".swf"));
  } catch (const std::exception& e) {
    context_.Log.Error("ctView", std::string("Convert to Priview for Slide. ") + e.what());
  }
  removeQuietly(jpeg);
  if (context_.Settings.SinglePresentation) context_.Progress.ProgressRange(0, 1);
}

void TMakeSwf::convertNormal() {
  const bool single = context_.Settings.SinglePresentation;
  automation::Slide& slide = *context_.Slide;
  // For example, 6 shapes give max 9, so the bar is set to 4 before the picture and to 9 after it.
  const int max = slide.Shapes().Count() + 3;
  if (single) {
    context_.Progress.ProgressText(true, "Processing ...");
    context_.Progress.ProgressRange(max, max / 2);
  } else {
    context_.Progress.ProgressText(true, "Processing Slide " + num(context_.SlideIndex) + " ...");
  }
  // The whole slide, shapes included, is exported at slide size into the temporary JPEG and placed
  // at depth 0 on a single frame.
  addPageImage(*movie_, slide, exporter_.SlidePage(context_.SlideIndex), false, context_.Temporaries.Jpg, 0);
  movie_->ShowFrame(1);
  if (single) context_.Progress.ProgressRange(max, max);
  // The end pause is added only when the delay between slides is on. EndPauseFrames gets the
  // number of frames shown so far.
  if (context_.Settings.DelayBetweenSlides)
    showFrames(*movie_, EndPauseFrames(int(movie_->FrameCount()), context_.FrameRate()));
}

void TMakeSwf::convertAdvanced() {
  automation::Slide& slide = *context_.Slide;
  // The background goes in first, at depth 1, beneath every shape.
  addBackground();
  // The header and footer items are pasted onto the slide and converted with its shapes.
  std::vector<automation::Shape*> items;
  automation::Shapes& shapes = slide.Shapes();
  // The list holds the slide's own shapes in collection order, followed by the header and footer
  // copies pasted from the master the slide uses.
  for (int n = 1; n <= shapes.Count(); ++n) items.push_back(&shapes.Item(n));
  for (automation::Shape* item : PasteHeaderFooterItems(slide, usedMaster(), context_.Log)) items.push_back(item);
  context_.Log.Event("MakeSwf.Sounds", "sounds and movies of the slide are not converted yet");

  // Division: every shape is converted; until effects are planned, every shape is static.
  pptfile::TSlide* page = exporter_.SlidePage(context_.SlideIndex);
  const int count = int(items.size());
  // Depths start 10 above the records kept so far, which is normally 10 because Begin clears them.
  // They rise by one per item even when that item fails, and are capped at 65000 so they fit
  // uint16_t and stay below the logo's 65534.
  int depth = int(staticShapes_.size()) + 10;
  for (int n = 1; n <= count; ++n) {
    if (context_.Cancelled()) break;
    context_.ItemProgress("Processing", n, count);
    context_.Log.Event("DivisionShapes", "Shape " + num(n) + "/" + num(count) + "...");
    try {
      // Passing nullptr as the movie makes the record draw into the slide movie and leaves it
      // unmarked as a master shape.
      auto record = ConvertShape(*items[size_t(n) - 1], uint16_t(std::min(depth, 65000)), nullptr, page);
      staticShapes_.push_back(std::move(record));
      context_.Log.Event("DivisionShapes", "Shape " + num(n) + "/" + num(count) + "... Succeed!");
    } catch (const std::exception& e) {
      // One shape that cannot be drawn costs that shape, not the slide.
      context_.Log.Error("DivisionShapes", "Shape " + num(n) + "/" + num(count) + ": " + e.what());
    }
    ++depth;
  }

  // Placing runs as a second pass once every record exists. A cancel stops either pass, and the
  // frame is shown only when at least one record was kept.
  const int staticCount = int(staticShapes_.size());
  for (int n = 1; n <= staticCount; ++n) {
    if (context_.Cancelled()) break;
    context_.ItemProgress("Converting", n, staticCount);
    context_.Log.Event("ShowNoAnimateShape", "Shape " + num(n) + "/" + num(staticCount) + "...");
    TMFShape& shape = *staticShapes_[size_t(n) - 1];
    // Records with neither text nor a visual are skipped here, such as sound and movie shapes and
    // failed linked objects.
    if (shape.HasText || shape.Visual) placeStatic(shape);
    context_.Log.Event("ShowNoAnimateShape", "... Succes!");
  }
  if (staticCount > 0) movie_->ShowFrame(1);

  // When the slide advances on time, frames for that time are appended first, followed by the
  // optional end pause.
  const automation::SlideShowTransitionInfo transition = slide.SlideShowTransition();
  if (transition.AdvanceOnTime)
    showFrames(*movie_, AdvanceTimeFrames(int(movie_->FrameCount()), context_.FrameRate(), transition.AdvanceTime));
  if (context_.Settings.DelayBetweenSlides)
    showFrames(*movie_, EndPauseFrames(int(movie_->FrameCount()), context_.FrameRate()));
}

void TMakeSwf::addBackground() {
  automation::Slide& slide = *context_.Slide;
  context_.Progress.ProgressText(true, "Processing Slide " + num(context_.SlideIndex) + ": BackGround...");
  context_.Log.Event("ctBackGround", "Convert ...");
  pptfile::TSlide* model = exporter_.SlidePage(context_.SlideIndex);
  // The file reader's page decides whether the slide follows the master background. The automation
  // model is asked only when there is no such page.
  const bool follows = model ? model->FollowMasterBackground : slide.FollowMasterBackground();
  if (follows) {
    // A slide that follows the master background and shows the master's shapes gets nothing here.
    // One that hides the master's shapes gets the exported background picture at depth 1.
    if (!slide.DisplayMasterShapes()) {
      addPageImage(*movie_, slide, model, true, context_.Temporaries.BackgroundJpg, 1);
      context_.Log.Event("ctBackGround", "... FollowMasterBackground Succeed!");
    }
    return;
  }
  // Without a background shape to read, the picture of the background stands in.
  std::optional<automation::FillInfo> fill;
  try {
    if (automation::Shape* background = slide.FindBackground()) fill = background->Fill();
  } catch (const std::exception& e) {
    context_.Log.Error("ctBackGround", e.what());
  }
  // Only a visible solid fill becomes a vector rectangle. A missing background shape, another fill
  // type or an error falls through to the exported background picture.
  if (fill && fill->Visible && fill->Type == automation::fill_type::kSolid) {
    auto& shape = movie_->AddIdentified(std::make_unique<swf::TFlashShape>());
    shape.SetBounds(0, 0, context_.SlideWidth, context_.SlideHeight);
    const uint32_t rgb = fill->ForeColorRgb;
    // The colour's low byte is taken as red, the next as green and the third as blue, so 0x0000FF
    // gives pure red.
    shape.SetSolidColor(swf::SWFRGBA(uint8_t(rgb), uint8_t(rgb >> 8), uint8_t(rgb >> 16)));
    shape.Edges().MakeRectangle(context_.SlideWidth, context_.SlideHeight);
    movie_->PlaceObject(&shape, 1);
    return;
  }
  addPageImage(*movie_, slide, model, true, context_.Temporaries.BackgroundJpg, 1);
}

// Exports the page, or only its background, as a slide-sized JPEG to `file`. It then loads the
// file through AddImage into `movie` and places the filled rectangle at `depth`.
void TMakeSwf::addPageImage(TFlashMovie& movie, const automation::Page& page, pptfile::TSlide* model,
                            bool backgroundOnly, const std::filesystem::path& file, uint16_t depth) {
  exporter_.ExportPage(page, model, {file.string(), automation::ImageFormat::Jpeg, context_.SlideWidth, context_.SlideHeight},
                       backgroundOnly);
  swf::TFlashImage& image = AddImage(movie, file.string());
  swf::TFlashShape& shape = AddImageShape(movie, image, context_.SlideWidth, context_.SlideHeight);
  movie.PlaceObject(&shape, depth);
}

void TMakeSwf::placeStatic(TMFShape& shape) {
  // A failed placement is logged, and that shape is left out while the slide goes on.
  try {
    placeVisual(*movie_, shape);
  } catch (const std::exception& e) {
    context_.Log.Error("TMFSlide.SetNoAnimate", std::string(".PlaceObject(FVO) is Error! ") + e.what());
  }
}

void TMakeSwf::placeVisual(TFlashMovie& movie, TMFShape& shape) {
  // Records already placed (linked objects) or without a visual are left alone, so a shape is
  // placed at most once however often this is called.
  if (shape.PlacedAlready || !shape.Visual) return;
  swf::TFlashPlaceObject& place = movie.PlaceObject(shape.Visual, shape.Depth);
  // Scale is set only when it differs from 1 and rotation only when it is nonzero. The rotation is
  // passed with its sign flipped.
  if (shape.ScaleX != 1 || shape.ScaleY != 1) place.SetScale(shape.ScaleX, shape.ScaleY);
  if (shape.Rotation != 0) place.SetRotate(float(-shape.Rotation));
  place.SetTranslate(shape.X, shape.Y);
  shape.Placement = &place;
}

std::unique_ptr<TMFShape> TMakeSwf::ConvertShape(automation::Shape& shape, uint16_t depth, TFlashMovie* movie,
                                                 pptfile::TSlide* page) {
  // The record starts from the shape's rounded geometry. The convert methods below overwrite its
  // size and position with what the picture actually covers.
  auto record = std::make_unique<TMFShape>();
  record->Movie = movie ? movie : movie_.get();
  // A movie passed in is the master movie, so OnMaster is true only in that case.
  record->OnMaster = movie != nullptr;
  record->Depth = depth;
  record->Id = shape.Id();
  record->Width = roundPoints(shape.Width());
  record->Height = roundPoints(shape.Height());
  record->X = roundPoints(shape.Left());
  record->Y = roundPoints(shape.Top());
  record->Rotation = shape.Rotation();

  switch (shape.Type()) {
  case automation::shape_type::kAutoShape:
  case automation::shape_type::kCallout:
  case automation::shape_type::kChart:
  case automation::shape_type::kFreeform:
    // A connector is drawn as a whole-slide picture. Other shapes of these types try text first
    // and fall back to a picture when text conversion declines.
    if (shape.Connector()) convertPicture(shape, *record, page, {.WholeSlide = true});
    else if (!convertTextShape(shape, *record, page)) convertPicture(shape, *record, page);
    break;
  case automation::shape_type::kPlaceholder:
  case automation::shape_type::kTextBox:
    if (!convertTextShape(shape, *record, page)) convertPicture(shape, *record, page);
    break;
  case automation::shape_type::kLinkedOleObject:
    convertLinkedObject(shape, *record, page);
    break;
  // Sounds and movies only get their kind set and no visual, so they are never placed. Other media
  // are handled like linked objects.
  case automation::shape_type::kMedia: {
    const int mediaType = shape.MediaType();
    if (mediaType == automation::media_type::kSound || mediaType == automation::media_type::kMovie) {
      record->Kind = mediaType == automation::media_type::kSound ? TMFShapeKind::Sound : TMFShapeKind::Picture;
      context_.Log.Event("MakeSwf.ConvertShape", "Shape " + num(shape.Id()) + ": media objects are not converted yet");
    } else {
      convertLinkedObject(shape, *record, page);
    }
    break;
  }
  // Every other type, groups included, becomes a picture.
  default:
    convertPicture(shape, *record, page);
    break;
  }
  return record;
}

void TMakeSwf::convertPicture(automation::Shape& shape, TMFShape& record, pptfile::TSlide* page,
                              const TPictureRequest& what) {
  const bool wholeSlide = what.WholeSlide;
  TFlashMovie& movie = *record.Movie;
  pptfile::TShape* model = nullptr;
  // The file reader's model of the shape is looked up by the shape's id. Without a page or a match
  // it stays null, and only the automation export is used.
  if (page) {
    if (pptfile::TShapes* shapes = page->Shapes()) model = shapes->FindById(uint32_t(shape.Id()));
  }
  const double transparency = solidFillTransparency(shape);
  TExportedShape exported;
  swf::TFlashVisualObject* picture = nullptr;
  // The stored picture counts only for a picture or object placeholder drawn on its own with its
  // text, and only when there is a model to read it from. When it does not count, the GIF request
  // gets an empty span.
  const bool storedCounts = !wholeSlide && !what.WithoutText && model && showsStoredPicture(shape);
  const TGifPicture storedGif{storedCounts ? StoredGifOf(*model) : std::span<const uint8_t>{}, record.Width,
                              record.Height, shape.HorizontalFlip(), shape.VerticalFlip(),
                              context_.File ? &context_.File->DecodeBudget() : nullptr};
  if (swf::TFlashSprite* gif = AddAnimatedGif(movie, storedGif, context_.FrameRate())) {
    // A GIF of several frames plays them.
    exported = {shape.Left(), shape.Top(), std::max(record.Width, 1), std::max(record.Height, 1)};
    picture = gif;
  } else if (std::optional<TStoredJpeg> jpeg;
             storedCounts && (jpeg = StoredJpegShownAsItIs(*model, shape.Line().Visible, transparency))) {
    // The stored JPEG as it is, stretched over the shape: no second lossy encoding.
    swf::TFlashImage& image = AddJpegImage(movie, std::move(jpeg->Bytes), jpeg->Width, jpeg->Height);
    exported = {shape.Left(), shape.Top(), std::max(record.Width, 1), std::max(record.Height, 1)};
    picture = &AddImageShape(movie, image, exported.Width, exported.Height);
  } else {
    // Otherwise the shape is exported to the temporary PNG. The requested size is 0, 0, except for
    // a whole-slide picture, which is requested at the movie's size and drawn on a helper slide.
    automation::ExportRequest request{context_.Temporaries.Png.string(), automation::ImageFormat::Png, 0, 0};
    automation::ShapeExportVariant variant;
    // The shapes of a group turn with it: drawn unturned, they would lose their own turns, so a
    // turned group is drawn as it stands and placed unturned, its picture centred where it stands.
    const bool turnedGroup = record.Rotation != 0 && shape.Type() == automation::shape_type::kGroup;
    if (wholeSlide) {
      variant.OnHelperSlide = true;
      request.Width = int(movie.Width());
      request.Height = int(movie.Height());
    } else {
      // A turned shape other than a group is drawn unturned and turned later by its placement. A
      // transparent fill is drawn opaque only when the shape is not turned, so the alpha can come
      // from the colour transform below.
      variant.WithoutRotation = record.Rotation != 0 && !turnedGroup;
      variant.WithoutText = what.WithoutText;
      variant.OpaqueFill = transparency > 0 && record.Rotation == 0;
    }
    exported = exporter_.ExportShape(shape, model, request, variant);
    // A turned group's picture already shows the turn. Its rotation is therefore cleared, and its
    // corner moves to where the drawing stands.
    if (turnedGroup) {
      const TBox where = turnedPictureBox(shape, model, exported.Width, exported.Height);
      exported.Left = where.Left;
      exported.Top = where.Top;
      record.Rotation = 0;
    }
    swf::TFlashImage& image = AddImage(movie, request.Path);
    picture = &AddImageShape(movie, image, exported.Width, exported.Height);
  }
  swf::TFlashVisualObject& imageShape = *picture;
  // From here on the record holds the picture's own size (at least 1) and rounded corner, not the
  // shape's.
  record.Width = std::max(exported.Width, 1);
  record.Height = std::max(exported.Height, 1);
  record.X = roundPoints(exported.Left);
  record.Y = roundPoints(exported.Top);

  swf::TFlashSprite& sprite = movie.AddSprite();
  // The picture sits inside a one-frame sprite, at depth 1 for the 2000 generation and depth 2 for
  // the later one.
  const uint16_t innerDepth = context_.Generation == TGeneration::PowerPoint2000 ? 1 : 2;
  // A clickable shape: its button takes the picture's place. A whole-slide picture gets none:
  // its button would catch clicks all over the slide.
  swf::TFlashVisualObject* shown = &imageShape;
  if (!wholeSlide)
    if (swf::TFlashButton* button = linkButtonOf(shape, movie, imageShape)) shown = button;
  swf::TFlashPlaceObject& inner = sprite.PlaceObject(shown, innerDepth);
  // Transparency that is not already in the picture lowers the alpha by up to 254: 0.5 subtracts
  // 127, and 1 subtracts 254.
  if (transparency > 0 && !exported.TransparencyInImage)
    inner.ColorTransform().SetAddA(-RoundHalfEven(transparency * 254));
  sprite.ShowFrame(1);
  record.Visual = &sprite;

  // A whole-slide picture already stands in place, so it is never turned.
  if (wholeSlide) {
    record.Rotation = 0;
    return;
  }
  // For a turned shape, the position and size are replaced by RotatePlacement's placement, and its
  // offsets are stored as well.
  if (record.Rotation != 0) {
    const TRotatedPlacement rotated = RotatePlacement(record.X, record.Y, record.Width, record.Height, record.Rotation);
    record.X = rotated.X;
    record.Y = rotated.Y;
    record.Width = rotated.Width;
    record.Height = rotated.Height;
    record.OffsetX = rotated.OffsetX;
    record.OffsetY = rotated.OffsetY;
  }
}

bool TMakeSwf::convertTextShape(automation::Shape& shape, TMFShape& record, pptfile::TSlide* page) {
  // A turned shape keeps the picture with its text drawn in: text sprites stand upright.
  if (record.Rotation != 0 || !shape.HasTextFrame() || !shape.TextFrame().HasText()) return false;
  TFlashMovie& movie = *record.Movie;
  TTextRange text;
  try {
    // The text is converted with the shape's own corner as its origin and split into lines and
    // runs.
    text = text_->ConvertText(shape, movie, shape.Left(), shape.Top(), TTextDecomposition::LinesAndRuns);
  } catch (const std::exception& e) {
    // The text is never lost: the picture draws it.
    context_.Log.Error("MakeSwf.ConvertText", "Shape " + num(record.Id) + ": text kept in the picture, " + e.what());
    return false;
  }
  if (text.Empty()) return false;

  // The body without its text; the text stands at its offset from the body's corner.
  convertPicture(shape, record, page, {.WithoutText = true});
  // CombineBodyAndText joins the textless body and the text into one visual. The record's X and Y
  // at this point are the body picture's corner, set by convertPicture.
  record.Visual = &CombineBodyAndText(movie, record.Visual, text, float(record.X), float(record.Y));
  record.Kind = TMFShapeKind::Text;
  record.HasText = true;
  return true;
}

swf::TFlashButton* TMakeSwf::linkButtonOf(const automation::Shape& shape, TFlashMovie& movie,
                                          swf::TFlashVisualObject& visual) {
  automation::ActionSettingsInfo actions;
  try {
    actions = shape.ActionSettings();
  } catch (const std::exception&) {
    return nullptr; // unreadable action settings: the shape is not clickable
  }
  // The click target is resolved from this slide's index and the slide count. When MakeLinkButton
  // gives no button, the plain picture is shown.
  return MakeLinkButton(movie, visual, LinkTargetOf(actions.Click, context_.SlideIndex, context_.SlideCount),
                        context_.Log);
}

void TMakeSwf::convertLinkedObject(automation::Shape& shape, TMFShape& record, pptfile::TSlide* page) {
  try {
    // When the shape is not linked or has no source name, the record keeps no visual, so nothing
    // is placed.
    if (!shape.IsLinked()) return; // nothing to show
    const std::u16string source = shape.LinkSourceFullName();
    if (source.empty()) return;
    convertPicture(shape, record, page);
    TFlashMovie& movie = *record.Movie;
    auto& button = movie.AddButton(false, true);
    const std::string target = text::utf16ToUtf8(source);
    std::error_code error;
    // A source that exists gets three hit-testable states, with the hover state scaled by 1
    // percent, and opens the source in a new window on release. A missing source gets states
    // without a hit area, so it shows but cannot be clicked.
    if (std::filesystem::exists(target, error)) {
      button.AddRecord(record.Visual, swf::kButtonUp | swf::kButtonHitTest, 1);
      button.AddRecord(record.Visual, swf::kButtonOver | swf::kButtonHitTest, 2).Matrix.SetScale(1.01f, 1.01f);
      button.AddRecord(record.Visual, swf::kButtonDown | swf::kButtonHitTest, 3);
      button.OnReleaseActions().GetUrl(target, "_blank");
    } else {
      button.AddRecord(record.Visual, swf::kButtonUp, 1);
      button.AddRecord(record.Visual, swf::kButtonDown, 2);
    }
    record.Visual = &button;
    // Linked objects are placed here at once, into their own movie, and PlacedAlready stops the
    // later passes from placing them again.
    placeVisual(movie, record);
    record.PlacedAlready = true;
  } catch (const std::exception& e) {
    // Any failure drops the visual, so the shape is left out of the movie.
    context_.Log.Error("MakeSwf.ctTranBMP", "Shape:" + text::utf16ToUtf8(shape.Name()) + " " + e.what());
    record.Visual = nullptr;
  }
}

void TMakeSwf::Finish(const std::filesystem::path& moviePath) {
  // Does nothing when Begin has not run. Afterwards the slide movie, context_.Movie and the
  // records are all cleared, so the next slide starts again with Begin.
  if (!movie_) return;
  finishMovie(*movie_, moviePath, "MakeSwf.FinishSwf");
  movie_.reset();
  context_.Movie = nullptr;
  staticShapes_.clear();
}

void TMakeSwf::finishMovie(TFlashMovie& movie, const std::filesystem::path& path, const std::string& source) {
  const bool single = context_.Settings.SinglePresentation;
  context_.Progress.ProgressText(true, "Converting ...");
  // A stop action and a final frame are added before saving.
  AddStopAction(movie);
  movie.ShowFrame(1);
  // The handler captures `single` and the context by reference, so it is cleared straight after
  // saving, before this function returns. It reports the percent as text and, for a single
  // presentation, on a 0..100 bar.
  movie.OnProgress = [&](int percent, swf::ProgressKind kind) {
    const bool saving = kind == swf::ProgressKind::Compressing;
    context_.Progress.ProgressText(true, std::string(saving ? "Save to File [ " : "Converting [ ") + num(percent) + "% ] ...");
    if (single) context_.Progress.ProgressRange(100, percent);
  };
  try {
    movie.SaveToFile(path);
  } catch (const std::exception& e) {
    context_.Log.Error(source, e.what());
  }
  movie.OnProgress = nullptr;
  context_.Temporaries.RemoveAll();
  context_.Progress.ProgressText(true, "Finish!");
  if (single) context_.Progress.ProgressRange(100, 100);
}

bool TMakeSwf::usesTitleMaster() const {
  // The title master is used only when the presentation has one and the slide uses the title
  // layout.
  return context_.Presentation->HasTitleMaster() && context_.Slide->Layout() == automation::slide_layout::kTitle;
}

automation::Master& TMakeSwf::usedMaster() {
  return usesTitleMaster() ? context_.Presentation->TitleMaster() : context_.Slide->Master();
}

std::u16string TMakeSwf::MasterFileName() const {
  // Normal mode makes no master movies, and a slide with its own background needs none; both cases
  // give an empty name.
  if (!context_.Settings.AdvancedMode) return {};
  pptfile::TSlide* model = exporter_.SlidePage(context_.SlideIndex);
  const bool follows = model ? model->FollowMasterBackground : context_.Slide->FollowMasterBackground();
  if (!follows) return {};
  // The 2000 generation always uses number 1, and later generations use the slide's design index.
  // On design 3, a title slide gives TMaster3.swf and any other slide SMaster3.swf. The ASCII name
  // is widened to UTF-16 one character at a time.
  const int number = context_.Generation == TGeneration::PowerPoint2000 ? 1 : context_.Slide->DesignIndex();
  const std::string name = (usesTitleMaster() ? "TMaster" : "SMaster") + num(number) + ".swf";
  return std::u16string(name.begin(), name.end());
}

void TMakeSwf::WriteMaster() {
  const std::u16string name = MasterFileName();
  if (name.empty()) return;
  const std::filesystem::path path = context_.OutputFolder / std::filesystem::path(name);
  // A master movie already written for an earlier slide that shares it is not made again.
  if (std::filesystem::exists(path)) return;
  automation::Slide& slide = *context_.Slide;
  automation::Master& master = usedMaster();
  pptfile::TSlide* slideModel = exporter_.SlidePage(context_.SlideIndex);
  // The master's model comes from the slide's page in the file reader. Without a page, only the
  // automation export is used.
  pptfile::TSlide* masterModel = slideModel ? slideModel->Master() : nullptr;
  const int design = slide.DesignIndex();
  context_.Log.Event("ctSlideMaster", "Init ...");

  auto movie = newMovie(context_.SlideWidth, context_.SlideHeight, float(context_.FrameRate()));
  // The master's background picture goes at depth 1.
  addPageImage(*movie, master, masterModel, true, context_.Temporaries.BackgroundJpg, 1);
  automation::Shapes& shapes = master.Shapes();
  const int count = shapes.Count();
  for (int n = 1; n <= count; ++n) {
    automation::Shape& shape = shapes.Item(n);
    // Placeholders are not drawn on the master movie.
    if (shape.IsPlaceholder()) continue;
    if (context_.Settings.SinglePresentation) {
      context_.Progress.ProgressText(true, "Processing SlideMaster Shape " + num(n));
      // For example, the 3rd of 10 shapes sets the bar to 5 of 10.
      context_.Progress.ProgressRange(count, n + 2);
    } else {
      context_.Progress.ProgressText(true, "Processing SlideMaster " + num(design) + ": Shape " + num(n));
    }
    context_.Log.Event("ctSlideMaster", "Pick Shape " + num(n) + "/" + num(count) + "...");
    try {
      // Depth 1 holds the background, so the shapes start above it.
      auto record = ConvertShape(shape, uint16_t(std::min(n + 1, 65000)), movie.get(), masterModel);
      // Each record is placed at once and then dropped, unlike the records of the slide movie.
      placeVisual(*movie, *record);
      context_.Log.Event("ctSlideMaster", "... Succeed!");
    } catch (const std::exception& e) {
      context_.Log.Error("ctSlideMaster", "Shape " + num(n) + "/" + num(count) + ": " + e.what());
    }
  }
  // The master movie is saved through the same step as the slide movie, which also removes the
  // temporaries.
  finishMovie(*movie, path, "ctSlideMaster");
}

} // namespace movelle::engine
