// One shape of a slide's drawing, read from its OfficeArtSpContainer: its id, flags and type,
// its place on the slide in points, its property table and the formats built from it, and the
// placeholder and external object it refers to. A placeholder finds its master shape on the
// slide's master (by the hspMaster property) and inherits fill, line and shadow from it.
//
// Anchors are in slide points: a child of a group is mapped from the group's coordinate space
// onto the group's place on the slide, so every shape's Left, Top, Right and Bottom are
// positions on the slide.
#pragma once

#include "pptfile/callout_format.h"
#include "pptfile/connector_format.h"
#include "pptfile/fill_format.h"
#include "pptfile/generic_biff.h"
#include "pptfile/line_format.h"
#include "pptfile/officeart_records.h"
#include "pptfile/picture_format.h"
#include "pptfile/placeholder_format.h"
#include "pptfile/shadow_format.h"
#include "pptfile/shape_properties.h"
#include "pptfile/tags.h"
#include "pptfile/three_d_format.h"

#include <bitset>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace movelle::swf {
class DrawCanvas;
struct RectD;
} // namespace movelle::swf

namespace movelle::pptfile {

class TPictureSource;
class TSlide;
class TShapes;
class TGroupShape;
class TSvStream;
class TTextFrame;

// Bounds the reading of one drawing: how many shapes it has and how deep its groups nest.
struct TDrawingReadState {
  static constexpr size_t kMaxShapes = 100000;
  static constexpr int kMaxGroupNesting = 32;
  size_t ShapeCount = 0;
  int GroupDepth = 0;
  void CountShape();
};

class TShape {
public:
  // Owner is the list holding the shape (null for a slide's background shape).
  TShape(TSlide& slide, TShapes* owner, const TGroupShape* parentGroup);
  virtual ~TShape();
  TShape(const TShape&) = delete;
  TShape& operator=(const TShape&) = delete;

  // Reads the shape container. Throws ReadError when a record is damaged.
  void Read(const TGenericBiff& spContainer);

  uint32_t MasterShapeId = 0;
  uint64_t RecordOffset = 0;
  uint32_t Id = 0;
  uint32_t ShapeFlags = 0;
  uint16_t ShapeType = 0;
  uint8_t Preset = 0;
  TDffPropSet Properties;
  bool IsBackground = false;
  uint8_t Kind = 1;
  uint16_t BlackWhiteMode = 0;
  uint8_t BlackWhiteSetting = 0; // the byte from property 120
  std::u16string Property193;    // the zero-terminated string of property 193
  std::optional<TPictureFormat> PictureFormat;
  std::optional<TPlaceHolderFormat> PlaceHolder;
  std::optional<TLineFormat> LineFormat;
  std::optional<TFillFormat> FillFormat;
  std::optional<TShadowFormat> ShadowFormat;
  std::optional<TThreeDFormat> ThreeDFormat;
  std::optional<TCalloutFormat> CalloutFormat;
  std::optional<TConnectorFormat> ConnectorFormat;
  std::optional<uint32_t> ExObjIdRef; // the external object (sound, movie, OLE object) it shows
  std::optional<int32_t> TextId;      // lTxid: the shape has a text frame
  std::unique_ptr<TTextFrame> TextFrame; // the shape's text; null for shapes without text
  bool HasTextEffect = false;
  // fFillOK and fLineOK of the geometry: false when the shape may have no fill (or line) at all,
  // not even its master shape's.
  bool FillAllowed = true;
  bool LineAllowed = true;
  TTags Tags;
  float Rotation = 0; // counter-clockwise degrees in [0, 360)
  int32_t LimoX = std::numeric_limits<int32_t>::min();
  int32_t LimoY = std::numeric_limits<int32_t>::min();
  float Top = 0, Left = 0, Right = 0, Bottom = 0;
  int32_t GeoLeft = 0, GeoTop = 0, GeoRight = 21600, GeoBottom = 21600;
  int32_t Tertiary914 = 0, Tertiary912 = 0;
  bool HasAnchor = false;
  TRawRect RawAnchor; // the anchor as stored (child or client anchor)
  bool AnchorIsChild = false;

  TSlide& Slide() const { return *slide_; }
  TShapes* Shapes() const { return owner_; }
  const TGroupShape* ParentGroup() const { return parentGroup_; }

  float Width() const { return Right - Left; }
  float Height() const { return Bottom - Top; }
  bool FlipH() const { return (ShapeFlags & shape_flags::kFlipH) != 0; }
  bool FlipV() const { return (ShapeFlags & shape_flags::kFlipV) != 0; }
  bool IsConnector() const { return Kind == 1 && Preset >= 139 && Preset <= 147; }
  bool IsGroup() const { return Kind == 6; }

  // The master's shape this placeholder takes its formats from; null when none (cached).
  const TShape* GetMasterShape() const;
  // Whether the shape's own tables (not the drawing group's defaults) give this text property
  // (ids 0x80-0xBE: margins, wrap, anchor, flow, direction).
  bool OwnTablesGiveTextProperty(uint32_t id) const;
  // The shape's own formats, else its master shape's; no fill or line where the geometry
  // forbids it.
  const TFillFormat* Fill() const;
  const TLineFormat* Line() const;
  const TShadowFormat* Shadow() const;
  // The line width of Line(); 0 without a line or for lines (kind 9).
  float LineWidth() const;
  // A colour property (or Default) resolved to RGB through the slide's colour scheme.
  uint32_t GetColor(uint32_t propertyId, uint32_t defaultColor) const;

  // Drawing (shape_draw.cpp, shape_measure.cpp). Top and Left place the shape's box in the
  // canvas's user space; flags are draw_flag bits. Pictures decodes stored bitmaps (without
  // one only metafile pictures are drawn).
  virtual void Draw(swf::DrawCanvas& canvas, uint32_t flags, double top, double left,
                    const TPictureSource* pictures = nullptr) const;
  // Grows Bounds (device units; an empty rectangle grows to the extent) to what Draw would cover
  // (text as Pictures' text layout lays it out, when it hands one in).
  virtual void MeasureExtent(swf::DrawCanvas& canvas, swf::RectD& bounds, uint32_t flags, double top, double left,
                             const TPictureSource* pictures = nullptr) const;
  // Where the last bitmap rendered of the shape stands on the slide.
  float ImageTop = 0, ImageLeft = 0;

private:
  struct Records;
  void readChildren(const TGenericBiff& spContainer, Records& records);
  void readClientData(const TGenericBiff& clientData);
  void readProperties(const Records& records);
  void createFormats(const Records& records);
  void placeAnchor();
  void applyRotationAndFlips();
  TSvStream& stream() const;
  // A format of the shape, else of its master shape (and so on up the chain).
  // A shape whose own tables turn the format off (Given) stops the chain there.
  template <typename Format>
  const Format* inherited(std::optional<Format> TShape::*format, bool TShape::*given = nullptr) const;
  // The properties of the shape's own tables alone, without the drawing group's defaults.
  TDffPropSet ownTables(const Records& records) const;

  TSlide* slide_;
  TShapes* owner_;
  const TGroupShape* parentGroup_;
  mutable const TShape* masterShape_ = nullptr;
  mutable bool masterShapeResolved_ = false;
  // Whether the shape's own tables set fFilled and fLine (with their use bits).
  bool ownFillGiven_ = false;
  bool ownLineGiven_ = false;
  // The text properties (ids 0x80-0xBF) the shape's own tables give.
  std::bitset<64> ownTextProperties_;
};

} // namespace movelle::pptfile
