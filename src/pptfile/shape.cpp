#include "pptfile/shape.h"

#include "pptfile/group_shape.h"
#include "pptfile/master.h"
#include "pptfile/presentation.h"
#include "pptfile/read_error.h"
#include "pptfile/rec_hd_enumerator.h"
#include "pptfile/record_types.h"
#include "pptfile/shape_property_ids.h"
#include "pptfile/shape_types.h"
#include "pptfile/shapes.h"
#include "pptfile/slide.h"
#include "pptfile/slide_model.h"
#include "pptfile/text_frame.h"
#include "pptfile/units.h"

#include <utility>
#include <vector>

namespace movelle::pptfile {

namespace {

// Master shapes of placeholders are followed at most this far (a placeholder on a title
// master takes its formats from the master's placeholder, and so on).
constexpr int kMaxMasterShapeChain = 16;

// The text properties' ids run from here for 64 ids (the last is the text booleans).
constexpr uint32_t kFirstTextProperty = 0x80;

bool notFilledUnlessExplicit(uint8_t kind) {
  using namespace shape_kind;
  return kind == kGroup || kind == kLine || kind == kPicture || kind == kPlaceholder || kind == kMedia ||
         kind == kTextBox;
}

bool noLineUnlessExplicit(uint8_t kind) {
  using namespace shape_kind;
  return kind == kGroup || kind == kOleObject || kind == kPicture || kind == kPlaceholder || kind == kMedia;
}

} // namespace

void TDrawingReadState::CountShape() {
  if (++ShapeCount > kMaxShapes)
    throw ReadError("the drawing has more than " + std::to_string(kMaxShapes) + " shapes");
}

struct TShape::Records {
  std::optional<TGenericBiff> Fopt;
  std::optional<TGenericBiff> SecondaryFopt;
  std::vector<std::pair<uint16_t, int32_t>> Tertiary; // (id, value) of the tertiary table
  std::vector<TGenericBiff> ClientTextboxes;         // the shape's own text records
};

TShape::TShape(TSlide& slide, TShapes* owner, const TGroupShape* parentGroup)
    : slide_(&slide), owner_(owner), parentGroup_(parentGroup) {}

TShape::~TShape() = default;

TSvStream& TShape::stream() const {
  TSvStream* document = slide_->Presentation().Document();
  if (!document) throw ReadError("the presentation file is closed");
  return *document;
}

void TShape::Read(const TGenericBiff& spContainer) {
  RecordOffset = spContainer.Offset;
  Records records;
  readChildren(spContainer, records);
  readProperties(records);
  createFormats(records);
  placeAnchor();
  applyRotationAndFlips();
  // The text comes last: it inherits from the master shape and needs the shape's properties.
  // A placeholder may leave lTxid out and still refer to its text in the slide list through its
  // client text box (an OutlineTextRefAtom).
  if (TextId || (PlaceHolder && !records.ClientTextboxes.empty()))
    TextFrame = TTextFrame::Create(*this, records.ClientTextboxes);
}

void TShape::readChildren(const TGenericBiff& spContainer, Records& records) {
  if (!spContainer.IsContainer()) return;
  TSvStream& s = stream();
  for (auto children = spContainer.GetEnumerator(); !children.Eof(); children.Next()) {
    const TGenericBiff child = children.Current();
    switch (child.RecType) {
    case rt::kOfficeArtFSP: {
      const auto fsp = TOfficeArtFSP::Read(s, child);
      Id = fsp.Id;
      ShapeFlags = fsp.Flags;
      ShapeType = fsp.ShapeType;
      Preset = PresetOfShapeType(ShapeType);
      if (Kind != shape_kind::kPlaceholder)
        Kind = (ShapeFlags & shape_flags::kGroup) ? shape_kind::kGroup : ShapeKindOfType(ShapeType);
      break;
    }
    case rt::kOfficeArtFOPT:
      if (!records.Fopt) records.Fopt = child;
      break;
    case rt::kOfficeArtSecondaryFOPT:
      if (!records.SecondaryFopt) records.SecondaryFopt = child;
      break;
    case rt::kOfficeArtChildAnchor:
      RawAnchor = ReadRawRect(s, child);
      HasAnchor = true;
      AnchorIsChild = true;
      break;
    case rt::kOfficeArtClientAnchor:
      if (AnchorIsChild) break; // a group's child is placed by its child anchor
      RawAnchor = ReadClientAnchor(s, child);
      HasAnchor = true;
      break;
    case rt::kOfficeArtClientData:
      if (child.IsContainer()) readClientData(child);
      break;
    case rt::kOfficeArtClientTextbox: records.ClientTextboxes.push_back(child); break;
    case rt::kOfficeArtTertiaryFOPT: {
      // A property table of its own; only a few of its properties are used.
      const uint32_t count = std::min<uint32_t>(child.Instance, child.Length / 6);
      child.SeekToData();
      for (uint32_t i = 0; i < count; ++i) {
        const uint16_t word = s.ReadWord();
        const int32_t value = s.ReadInt32();
        if (!(word & 0x8000)) records.Tertiary.emplace_back(static_cast<uint16_t>(word & 0x3FFF), value);
      }
      break;
    }
    default: break;
    }
  }
}

void TShape::readClientData(const TGenericBiff& clientData) {
  TSvStream& s = stream();
  for (auto children = clientData.GetEnumerator(); !children.Eof(); children.Next()) {
    const TGenericBiff child = children.Current();
    switch (child.RecType) {
    case rt::kExObjRefAtom:
      child.RequireLength(4);
      child.SeekToData();
      ExObjIdRef = s.ReadDWord();
      // The OLE flag of the shape atom tells an embedded object from a sound or movie.
      Kind = (ShapeFlags & shape_flags::kOle) ? shape_kind::kOleObject : shape_kind::kMedia;
      break;
    case rt::kOEPlaceholderAtom: {
      const auto atom = TpptOEPlaceholderAtom::Read(s, child);
      PlaceHolder = TPlaceHolderFormat{atom.PlacementIndex, atom.PlaceholderType};
      Kind = shape_kind::kPlaceholder;
      break;
    }
    case rt::kProgTags:
      if (Tags.Count() == 0 && child.IsContainer()) Tags = TTags::Read(s, child);
      break;
    default: break;
    }
  }
}

void TShape::readProperties(const Records& records) {
  TSvStream& s = stream();
  const TDffPropSet& defaults = slide_->Model().DefaultProperties();
  Properties = records.Fopt ? TDffPropSet::Read(s, *records.Fopt, &defaults) : defaults;
  if (records.SecondaryFopt) Properties.ApplyTable(s, *records.SecondaryFopt);
  const TDffPropSet& p = Properties;

  MasterShapeId = p.GetUnsigned(prop::kMasterShape, 0);
  if (const TShape* master = GetMasterShape()) {
    Rotation = master->Rotation;
    BlackWhiteMode = master->BlackWhiteMode;
    BlackWhiteSetting = master->BlackWhiteSetting;
  }
  GeoLeft = p.GetValue(prop::kGeoLeft, 0);
  GeoTop = p.GetValue(prop::kGeoTop, 0);
  GeoRight = p.GetValue(prop::kGeoRight, static_cast<int32_t>(static_cast<int64_t>(GeoLeft) + 21600));
  GeoBottom = p.GetValue(prop::kGeoBottom, static_cast<int32_t>(static_cast<int64_t>(GeoTop) + 21600));
  LimoX = p.GetValue(prop::kLimoX, LimoX);
  LimoY = p.GetValue(prop::kLimoY, LimoY);
  if (p.IsPresent(prop::kRotation)) Rotation = FixedAngle(p.GetValue(prop::kRotation));
  if (p.IsPresent(prop::kBlackWhiteMode)) BlackWhiteMode = static_cast<uint16_t>(p.GetValue(prop::kBlackWhiteMode));
  if (p.IsPresent(prop::kBlackWhiteSetting))
    BlackWhiteSetting = static_cast<uint8_t>(p.GetValue(prop::kBlackWhiteSetting));
  Property193 = p.ComplexString(prop::kFontName193, s);
  if (p.IsPresent(prop::kTextId)) TextId = p.GetValue(prop::kTextId);
  for (const auto& [id, value] : records.Tertiary) {
    if (id == prop::kTertiary912) Tertiary912 = value;
    if (id == prop::kTertiary914) Tertiary914 = value;
  }
}

bool TShape::OwnTablesGiveTextProperty(uint32_t id) const {
  return id >= kFirstTextProperty && id - kFirstTextProperty < ownTextProperties_.size() &&
         ownTextProperties_.test(id - kFirstTextProperty);
}

TDffPropSet TShape::ownTables(const Records& records) const {
  TSvStream& s = stream();
  TDffPropSet own = records.Fopt ? TDffPropSet::Read(s, *records.Fopt, nullptr) : TDffPropSet();
  if (records.SecondaryFopt) own.ApplyTable(s, *records.SecondaryFopt);
  return own;
}

void TShape::createFormats(const Records& records) {
  TSvStream& s = stream();
  const TDffPropSet& p = Properties;
  const TColorLookup colors = [this](uint32_t id, uint32_t defaultColor) { return GetColor(id, defaultColor); };

  if (IsConnector()) ConnectorFormat = TConnectorFormat::Read(p);
  if (Kind == shape_kind::kCallout || p.GetBool(prop::kBitCallout, false)) CalloutFormat = TCalloutFormat::Read(p);
  if (p.GetBool(prop::kBitGeoTextHasText, false)) {
    HasTextEffect = true;
    Kind = shape_kind::kTextEffect;
  }
  if (TPictureFormat::Describes(p)) PictureFormat = TPictureFormat::Read(p, colors, &s);

  // Fill and line: what the shape's own tables give (the tertiary table's fill booleans over
  // the primary ones). The drawing group's defaults are not the shape's own: a placeholder takes
  // what its own tables leave open from its master shape, and shapes of some kinds are filled or
  // lined only when their own tables say so.
  const TDffPropSet own = ownTables(records);
  for (uint32_t id = kFirstTextProperty; id < kFirstTextProperty + ownTextProperties_.size(); ++id)
    if (!TDffPropSet::IsBooleanGroup(id) && own.IsExplicit(id)) ownTextProperties_.set(id - kFirstTextProperty);
  ownFillGiven_ = own.IsExplicit(prop::kBitFilled);
  bool filled = p.GetBool(prop::kBitFilled, false);
  bool useShapeAnchor = p.GetBool(prop::kBitFillUseShapeAnchor, false);
  for (const auto& [id, stored] : records.Tertiary) {
    if (id != prop::kFillBooleans) continue;
    // The tertiary table's booleans change only the bits whose use bits they set.
    const uint32_t value = static_cast<uint32_t>(stored);
    const auto given = [value](uint32_t bitId) { return (value & TDffPropSet::UseMaskOfBit(bitId)) != 0; };
    const auto bit = [value](uint32_t bitId) { return (value & TDffPropSet::ValueMaskOfBit(bitId)) != 0; };
    if (given(prop::kBitFilled)) {
      ownFillGiven_ = true;
      filled = bit(prop::kBitFilled);
    }
    if (given(prop::kBitFillUseShapeAnchor)) useShapeAnchor = bit(prop::kBitFillUseShapeAnchor);
  }
  const bool hasMasterShape = GetMasterShape() != nullptr;
  if (!ownFillGiven_ && (hasMasterShape || notFilledUnlessExplicit(Kind) || IsOutlineShapeType(ShapeType)))
    filled = false;
  // A page always shows a background: its shape is filled unless its own tables turn that off
  // (the drawing group's defaults may say "not filled" for the shapes drawn on pages).
  if (IsBackground && !ownFillGiven_) filled = true;
  // The geometry may forbid a fill or a line whatever the fill and line booleans say.
  FillAllowed = p.GetBool(prop::kBitFillOK, true);
  LineAllowed = p.GetBool(prop::kBitLineOK, true);
  if (filled && FillAllowed) FillFormat = TFillFormat::Read(p, colors, &s, true, useShapeAnchor);

  ownLineGiven_ = own.IsExplicit(prop::kBitLine);
  const bool lined =
      p.GetBool(prop::kBitLine, false) && (ownLineGiven_ || (!hasMasterShape && !noLineUnlessExplicit(Kind)));
  if (lined && LineAllowed) LineFormat = TLineFormat::Read(p, colors, &s);
  if (p.GetBool(prop::kBitShadow, false)) ShadowFormat = TShadowFormat::Read(p, colors);
  if (p.GetBool(prop::kBitThreeD, false))
    ThreeDFormat = TThreeDFormat::Read(p, colors, FillFormat ? FillFormat->ForeColor : GetColor(prop::kFillColor, 0xFFFFFF));
}

void TShape::placeAnchor() {
  if (IsBackground) {
    const TPageSetup& page = slide_->Presentation().PageSetup();
    Left = Top = 0;
    Right = page.SlideWidth;
    Bottom = page.SlideHeight;
    return;
  }
  if (!HasAnchor) return;
  TRectF rect;
  if (AnchorIsChild && parentGroup_)
    rect = parentGroup_->MapChildAnchor(RawAnchor);
  else
    rect = {MasterToPoints(RawAnchor.Left), MasterToPoints(RawAnchor.Top), MasterToPoints(RawAnchor.Right),
            MasterToPoints(RawAnchor.Bottom)};
  Left = rect.Left;
  Top = rect.Top;
  Right = rect.Right;
  Bottom = rect.Bottom;
}

void TShape::applyRotationAndFlips() {
  // The anchor of a shape turned by about a quarter holds its turned bounding box.
  if ((Rotation > 45 && Rotation <= 135) || (Rotation > 225 && Rotation <= 315)) {
    const float centreX = (Left + Right) / 2, centreY = (Top + Bottom) / 2;
    const float halfWidth = (Right - Left) / 2, halfHeight = (Bottom - Top) / 2;
    Left = centreX - halfHeight;
    Right = centreX + halfHeight;
    Top = centreY - halfWidth;
    Bottom = centreY + halfWidth;
  }
  const bool flipH = FlipH(), flipV = FlipV();
  if (flipH && flipV) {
    Rotation = NormalizeAngle(Rotation - 180);
    ShapeFlags &= ~(shape_flags::kFlipH | shape_flags::kFlipV);
  } else if ((flipH || flipV) && Rotation != 0) {
    Rotation = NormalizeAngle(360 - Rotation);
  }
}

const TShape* TShape::GetMasterShape() const {
  if (masterShapeResolved_) return masterShape_;
  masterShapeResolved_ = true;
  if (Kind != shape_kind::kPlaceholder || MasterShapeId == 0) return nullptr;
  TSlide* master = slide_->Master();
  if (!master) return nullptr;
  try {
    if (TShapes* shapes = master->Shapes()) masterShape_ = shapes->FindById(MasterShapeId);
  } catch (const ReadError&) {
    // A master whose drawing cannot be read gives no inherited formats.
    masterShape_ = nullptr;
  }
  if (masterShape_ == this) masterShape_ = nullptr;
  return masterShape_;
}

template <typename Format>
const Format* TShape::inherited(std::optional<Format> TShape::*format, bool TShape::*given) const {
  const TShape* shape = this;
  for (int i = 0; shape && i < kMaxMasterShapeChain; ++i, shape = shape->GetMasterShape()) {
    if (shape->*format) return &*(shape->*format);
    // A shape that turns the format off itself does not take its master shape's.
    if (given && shape->*given) return nullptr;
  }
  return nullptr;
}

const TFillFormat* TShape::Fill() const { return FillAllowed ? inherited(&TShape::FillFormat, &TShape::ownFillGiven_) : nullptr; }
const TLineFormat* TShape::Line() const { return LineAllowed ? inherited(&TShape::LineFormat, &TShape::ownLineGiven_) : nullptr; }
const TShadowFormat* TShape::Shadow() const { return inherited(&TShape::ShadowFormat); }

float TShape::LineWidth() const {
  if (Kind == shape_kind::kLine) return 0;
  const TLineFormat* line = Line();
  return line ? line->Width : 0;
}

uint32_t TShape::GetColor(uint32_t propertyId, uint32_t defaultColor) const {
  const uint32_t reference = Properties.GetUnsigned(propertyId, defaultColor);
  const TColorRef color = DecodeColorRef(reference);
  switch (color.RefKind) {
  case TColorRef::Rgb: return color.Value;
  case TColorRef::Scheme: return slide_->SchemeColor(static_cast<uint8_t>(color.Value));
  case TColorRef::System: break;
  }
  uint32_t baseId = 0, baseDefault = 0;
  switch (SystemColorBase(reference)) {
  case TSystemColorBase::FillColor: baseId = prop::kFillColor; baseDefault = 0xFFFFFF; break;
  case TSystemColorBase::LineOrFillColor:
    if (Properties.GetBool(prop::kBitLine, false)) {
      baseId = prop::kLineColor;
      baseDefault = 0x000000;
    } else {
      baseId = prop::kFillColor;
      baseDefault = 0xFFFFFF;
    }
    break;
  case TSystemColorBase::LineColor: baseId = prop::kLineColor; baseDefault = 0x000000; break;
  case TSystemColorBase::ShadowColor: baseId = prop::kShadowColor; baseDefault = 0x808080; break;
  case TSystemColorBase::FillBackColor: baseId = prop::kFillBackColor; baseDefault = 0xFFFFFF; break;
  case TSystemColorBase::LineBackColor: baseId = prop::kLineBackColor; baseDefault = 0xFFFFFF; break;
  case TSystemColorBase::Black: break;
  }
  uint32_t base = 0x000000;
  if (baseId != 0) {
    const TColorRef baseColor = DecodeColorRef(Properties.GetUnsigned(baseId, baseDefault));
    // A base that is itself a system colour is not followed further.
    base = baseColor.RefKind == TColorRef::Rgb      ? baseColor.Value
           : baseColor.RefKind == TColorRef::Scheme ? slide_->SchemeColor(static_cast<uint8_t>(baseColor.Value))
                                                    : kUnresolvedColor;
  }
  return ModifySystemColor(base, reference);
}

} // namespace movelle::pptfile
