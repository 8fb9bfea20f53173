/*
 * Turns decoded tags and action lists into readable text. Small helpers format colors, rectangles,
 * 16.16 matrices, color transforms and escaped strings. DisassembleActions makes a first pass to
 * collect the offset-marker labels and a second to render each action as one line, printing branch
 * targets as those labels. ActionListsOf gathers the action lists held by a tag, each paired with
 * a context name, for a caller to disassemble one by one. DescribeTag renders the main fields of
 * one tag on a single line, and gives an empty string for tag types it has no case for.
 */
#include "swf/format/tag_describe.h"

#include "swf/format/action_codec.h"
#include "swf/format/action_names.h"
#include "swf/format/overloaded.h"
#include "swf/format/tag_codec.h"

#include <cstdio>
#include <map>
#include <sstream>

namespace movelle::swf {

namespace {

// Prints the channels as uppercase two-digit hex, with alpha last when asked. The 16-byte buffer
// fits "#RRGGBBAA" and its terminator.
std::string hexColor(const TSWFRGBA& c, bool withAlpha) {
  char text[16];
  if (withAlpha)
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", c.R, c.G, c.B, c.A);
  else
    std::snprintf(text, sizeof text, "#%02X%02X%02X", c.R, c.G, c.B);
  return text;
}

std::string rect(const TSWFRect& r) {
  return "(" + std::to_string(r.XMin) + "," + std::to_string(r.YMin) + ")-(" + std::to_string(r.XMax) + "," +
         std::to_string(r.YMax) + ")";
}

// Converts 16.16 fixed point to a decimal: 98304 / 65536 prints as 1.5. %g keeps at most six
// significant digits.
std::string fixed(int32_t v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v / 65536.0);
  return text;
}

// Scale and skew appear only when present. The translation always appears, in raw integer units,
// e.g. "[scale 1,1 move 20,40]".
std::string matrix(const TSWFMatrix& m) {
  std::string s = "[";
  if (m.HasScale) s += "scale " + fixed(m.ScaleX) + "," + fixed(m.ScaleY) + " ";
  if (m.HasRotate) s += "skew " + fixed(m.SkewX) + "," + fixed(m.SkewY) + " ";
  s += "move " + std::to_string(m.TranslateX) + "," + std::to_string(m.TranslateY) + "]";
  return s;
}

// Multiply terms come before add terms, and alpha terms appear only with HasAlpha. A transform
// with neither part gives "[]".
std::string cxform(const TSWFColorTransform& c) {
  std::string s = "[";
  if (c.HasMult) {
    s += "mult " + std::to_string(c.MultR) + "," + std::to_string(c.MultG) + "," + std::to_string(c.MultB);
    if (c.HasAlpha) s += "," + std::to_string(c.MultA);
  }
  if (c.HasAdd) {
    if (c.HasMult) s += " ";
    s += "add " + std::to_string(c.AddR) + "," + std::to_string(c.AddG) + "," + std::to_string(c.AddB);
    if (c.HasAlpha) s += "," + std::to_string(c.AddA);
  }
  return s + "]";
}

// Quotes and backslashes get a backslash in front, and bytes below 0x20 become \xNN, e.g. a tab
// becomes \x09. Every other byte, including bytes above 0x7F, is copied unchanged.
std::string quoted(const std::string& text) {
  std::string s = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') s += '\\';
    if (static_cast<unsigned char>(c) < 0x20) {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\x%02X", static_cast<unsigned char>(c));
      s += esc;
      continue;
    }
    s += c;
  }
  return s + "\"";
}

// Four fill types have names. Any other type prints as "bitmap" with its ID when IsBitmap holds,
// and otherwise as "type" with the decimal code.
std::string fillKind(const TSWFFillStyle& f) {
  switch (f.FillType) {
  case 0x00: return "solid";
  case 0x10: return "linear";
  case 0x12: return "radial";
  case 0x13: return "focal";
  default: return f.IsBitmap() ? "bitmap" + std::to_string(f.BitmapID) : "type" + std::to_string(f.FillType);
  }
}

// Every kind except String keeps its value in Number. %.17g prints floats and doubles with enough
// digits to round-trip. Register and constant indices are cut to int, and a Boolean is true when
// nonzero. A ValueType outside the cases gives "?".
std::string pushValue(const TPushValueInfo& v) {
  char text[48];
  switch (v.ValueType) {
  case PushType::String: return quoted(v.Text);
  case PushType::Float:
  case PushType::Double: std::snprintf(text, sizeof text, "%.17g", v.Number); return text;
  case PushType::Null: return "null";
  case PushType::Undefined: return "undefined";
  case PushType::Register: return "register" + std::to_string(static_cast<int>(v.Number));
  case PushType::Boolean: return v.Number != 0 ? "true" : "false";
  case PushType::Integer: return std::to_string(static_cast<int32_t>(v.Number));
  case PushType::Constant8:
  case PushType::Constant16: return "constant" + std::to_string(static_cast<int>(v.Number));
  }
  return "?";
}

// Only the low nine bits are named, joined with "|", and higher bits are ignored. Example: 0x0005
// gives "IdleToOverUp|OverUpToOverDown". No set bit gives "none".
std::string conditionNames(uint16_t conditions) {
  static const char* names[] = {"IdleToOverUp",     "OverUpToIdle",      "OverUpToOverDown",
                                "OverDownToOverUp", "OutDownToOverDown", "OverDownToOutDown",
                                "OutDownToIdle",    "IdleToOverDown",    "OverDownToIdle"};
  std::string s;
  for (int bit = 0; bit < 9; ++bit)
    if (conditions & (1u << bit)) s += (s.empty() ? "" : "|") + std::string(names[bit]);
  return s.empty() ? "none" : s;
}

} // namespace

// The first pass maps each marker ID to its label, or to "label" plus the ID when the label is
// empty. When an ID repeats, the last marker wins. branch prints the target marker's label when it
// is known and the raw offset otherwise.
std::vector<std::string> DisassembleActions(const TSWFActionList& actions) {
  std::map<uint32_t, std::string> labels;
  for (const auto& a : actions)
    if (auto* m = std::get_if<TSWFOffsetMarker>(&a)) labels[m->Id] = m->Label.empty() ? "label" + std::to_string(m->Id) : m->Label;
  auto branch = [&](const TSWFBranch& b) {
    auto it = labels.find(b.Marker);
    return it != labels.end() ? it->second : "offset " + std::to_string(b.Offset);
  };
  std::vector<std::string> lines;
  for (const auto& action : actions) {
    std::string name = ActionName(ActionCodeOf(action));
    // Gives exactly one line per action. A marker renders as its label followed by a colon; the
    // first pass guarantees its ID is already in the map.
    std::string line = std::visit(
        Overloaded{
            [&](const TSWFOffsetMarker& m) { return labels[m.Id] + ":"; },
            [&](const TSWFActionByteCode& b) { return "ByteCode " + std::to_string(b.Bytes.size()) + " bytes"; },
            [&](const TSWFActionPlain& a) {
              return a.Data.empty() ? name : name + " (" + std::to_string(a.Data.size()) + " data bytes)";
            },
            [&](const TSWFActionGotoFrame& a) { return name + " " + std::to_string(a.Frame); },
            [&](const TSWFActionGetUrl& a) { return name + " " + quoted(a.Url) + " " + quoted(a.Target); },
            [&](const TSWFActionWaitForFrame& a) {
              return name + " " + std::to_string(a.Frame) + " skip " + std::to_string(a.SkipCount);
            },
            [&](const TSWFActionSetTarget& a) { return name + " " + quoted(a.Name); },
            [&](const TSWFActionGoToLabel& a) { return name + " " + quoted(a.Label); },
            [&](const TSWFActionWaitForFrame2& a) { return name + " skip " + std::to_string(a.SkipCount); },
            [&](const TSWFActionGetURL2& a) {
              return name + " method " + std::to_string(a.SendVarsMethod) + (a.LoadTarget ? " target" : "") +
                     (a.LoadVariables ? " variables" : "");
            },
            [&](const TSWFActionGotoFrame2& a) {
              return name + (a.Play ? " play" : " stop") +
                     (a.SceneBias ? " bias " + std::to_string(*a.SceneBias) : std::string());
            },
            [&](const TSWFActionStoreRegister& a) { return name + " " + std::to_string(a.Register); },
            [&](const TSWFActionConstantPool& a) {
              std::string s = name;
              for (size_t i = 0; i < a.Constants.size(); ++i) s += (i ? ", " : " ") + quoted(a.Constants[i]);
              return s;
            },
            [&](const TSWFActionPush& a) {
              std::string s = name;
              for (size_t i = 0; i < a.Values.size(); ++i) s += (i ? ", " : " ") + pushValue(a.Values[i]);
              return s;
            },
            [&](const TSWFActionJump& a) { return name + " " + branch(a.Branch); },
            [&](const TSWFActionIf& a) { return name + " " + branch(a.Branch); },
            [&](const TSWFActionDefineFunction& a) {
              std::string s = name + " " + quoted(a.Name) + " (";
              for (size_t i = 0; i < a.Params.size(); ++i) s += (i ? ", " : "") + a.Params[i];
              return s + ") end " + branch(a.CodeEnd);
            },
            [&](const TSWFActionDefineFunction2& a) {
              std::string s = name + " " + quoted(a.Name) + " (";
              for (size_t i = 0; i < a.Params.size(); ++i)
                s += (i ? ", " : "") + a.Params[i].Name + (a.Params[i].Register ? ":r" + std::to_string(a.Params[i].Register) : "");
              return s + ") registers " + std::to_string(a.RegisterCount) + " end " + branch(a.CodeEnd);
            },
            [&](const TSWFActionWith& a) { return name + " end " + branch(a.End); },
            [&](const TSWFActionTry& a) {
              return name + " try-end " + branch(a.TryEnd) + " catch-end " + branch(a.CatchEnd) + " finally-end " +
                     branch(a.FinallyEnd);
            },
        },
        action);
    lines.push_back(std::move(line));
  }
  return lines;
}

// The pointers point into tag, so they stay valid only while tag lives and is not changed.
// DefineButton2 gives one list per condition entry, and PlaceObject2 gives one per clip record,
// named by its numeric event flags. Any other tag type gives an empty vector.
std::vector<std::pair<std::string, const TSWFActionList*>> ActionListsOf(const TSWFTag& tag) {
  std::vector<std::pair<std::string, const TSWFActionList*>> lists;
  if (auto* t = std::get_if<TSWFDoAction>(&tag)) lists.emplace_back("frame", &t->Actions);
  if (auto* t = std::get_if<TSWFDoInitAction>(&tag)) lists.emplace_back("init", &t->Actions);
  if (auto* t = std::get_if<TSWFDefineButton>(&tag)) lists.emplace_back("release", &t->Actions);
  if (auto* t = std::get_if<TSWFDefineButton2>(&tag))
    for (const auto& c : t->CondActions) lists.emplace_back("condition " + conditionNames(c.Conditions), &c.Actions);
  if (auto* t = std::get_if<TSWFPlaceObject2>(&tag); t && t->ClipActions)
    for (const auto& r : t->ClipActions->Records) lists.emplace_back("clip events " + std::to_string(r.EventFlags), &r.Actions);
  return lists;
}

// Fields are written separated by spaces. The background color is printed without alpha. Any tag
// type without its own case falls into the generic lambda and leaves the stream empty.
std::string DescribeTag(const TSWFTag& tag) {
  std::ostringstream s;
  std::visit(
      Overloaded{
          [&](const TSWFSetBackgroundColor& t) { s << "color=" << hexColor({t.Color.R, t.Color.G, t.Color.B, 255}, false); },
          [&](const TSWFFrameLabel& t) { s << "name=" << quoted(t.Name) << (t.NamedAnchor ? " anchor" : ""); },
          [&](const TSWFPlaceObject& t) {
            s << "id=" << t.CharacterId << " depth=" << t.Depth << " matrix=" << matrix(t.Matrix);
            if (t.ColorTransform) s << " cxform=" << cxform(*t.ColorTransform);
          },
          [&](const TSWFPlaceObject2& t) {
            s << "depth=" << t.Depth;
            if (t.Move) s << " move";
            if (t.CharacterId) s << " id=" << *t.CharacterId;
            if (t.Matrix) s << " matrix=" << matrix(*t.Matrix);
            if (t.ColorTransform) s << " cxform=" << cxform(*t.ColorTransform);
            if (t.Ratio) s << " ratio=" << *t.Ratio;
            if (t.Name) s << " name=" << quoted(*t.Name);
            if (t.ClipDepth) s << " clipdepth=" << *t.ClipDepth;
            if (t.ClipActions) s << " clipactions=" << t.ClipActions->Records.size();
          },
          [&](const TSWFRemoveObject& t) { s << "id=" << t.CharacterId << " depth=" << t.Depth; },
          [&](const TSWFRemoveObject2& t) { s << "depth=" << t.Depth; },
          [&](const TSWFDoAction& t) { s << "actions=" << t.Actions.size(); },
          [&](const TSWFDoInitAction& t) { s << "sprite=" << t.SpriteID << " actions=" << t.Actions.size(); },
          [&](const TSWFProtect& t) { s << (t.PasswordHash ? "password-hash=" + quoted(*t.PasswordHash) : "no-password"); },
          [&](const TSWFExportAssets& t) {
            for (const auto& a : t.Assets) s << a.CharacterId << "=" << quoted(a.Name) << " ";
          },
          [&](const TSWFImportAssets& t) {
            s << "url=" << quoted(t.Url);
            for (const auto& a : t.Assets) s << " " << a.CharacterId << "=" << quoted(a.Name);
          },
          [&](const TSWFScriptLimits& t) {
            s << "recursion=" << t.MaxRecursionDepth << " timeout=" << t.ScriptTimeoutSeconds;
          },
          [&](const TSWFSetTabIndex& t) { s << "depth=" << t.Depth << " tabindex=" << t.TabIndex; },
          [&](const TSWFDefineShape& t) {
            s << "id=" << t.ShapeID << " bounds=" << rect(t.ShapeBounds) << " fills=";
            for (size_t i = 0; i < t.Shape.FillStyles.size(); ++i) s << (i ? "," : "") << fillKind(t.Shape.FillStyles[i]);
            // A shape with no fill styles prints "fills=0" instead of an empty list.
            if (t.Shape.FillStyles.empty()) s << "0";
            s << " lines=" << t.Shape.LineStyles.size() << " records=" << t.Shape.Records.size();
          },
          [&](const TSWFDefineBits& t) { s << "id=" << t.CharacterID << " jpeg=" << t.JPEGData.size(); },
          [&](const TSWFJPEGTables& t) { s << "tables=" << t.JPEGData.size(); },
          [&](const TSWFDefineBitsJPEG2& t) { s << "id=" << t.CharacterID << " jpeg=" << t.JPEGData.size(); },
          [&](const TSWFDefineBitsJPEG3& t) {
            s << "id=" << t.CharacterID << " jpeg=" << t.JPEGData.size() << " alpha=" << t.AlphaData.size();
          },
          [&](const TSWFDefineBitsLossless& t) {
            s << "id=" << t.CharacterID << " format=" << int{t.BitmapFormat} << " size=" << t.Width << "x" << t.Height;
          },
          [&](const TSWFDefineFont& t) { s << "id=" << t.FontID << " glyphs=" << t.Glyphs.size(); },
          [&](const TSWFDefineFontInfo& t) {
            s << "id=" << t.FontID << " name=" << quoted(t.FontName) << " codes=" << t.CodeTable.size();
          },
          [&](const TSWFDefineFont2& t) {
            s << "id=" << t.FontID << " name=" << quoted(t.FontName) << " glyphs=" << t.Glyphs.size()
              << (t.Layout ? " layout" : "") << (t.Bold ? " bold" : "") << (t.Italic ? " italic" : "");
          },
          [&](const TSWFDefineText& t) {
            size_t glyphs = 0;
            for (const auto& r : t.Records) glyphs += r.Glyphs.size();
            s << "id=" << t.CharacterID << " bounds=" << rect(t.TextBounds) << " records=" << t.Records.size()
              << " glyphs=" << glyphs;
          },
          [&](const TSWFDefineEditText& t) {
            s << "id=" << t.CharacterID << " bounds=" << rect(t.Bounds) << " variable=" << quoted(t.VariableName);
            if (t.FontID) s << " font=" << *t.FontID << " height=" << t.FontHeight;
            if (t.InitialText) s << " text=" << quoted(*t.InitialText);
          },
          [&](const TSWFDefineSound& t) {
            s << "id=" << t.SoundId << " format=" << int{t.Format} << " rate=" << int{t.Rate}
              << (t.Stereo ? " stereo" : " mono") << " samples=" << t.SampleCount;
          },
          [&](const TSWFStartSound& t) { s << "id=" << t.SoundId << (t.Info.SyncStop ? " stop" : ""); },
          [&](const TSWFDefineButtonSound& t) { s << "button=" << t.ButtonId; },
          [&](const TSWFSoundStreamHead& t) {
            s << "format=" << int{t.StreamCompression} << " rate=" << int{t.StreamRate} << " samples=" << t.SampleCount;
          },
          [&](const TSWFSoundStreamBlock& t) { s << "data=" << t.Data.size(); },
          [&](const TSWFDefineButton& t) { s << "id=" << t.ButtonId << " records=" << t.Records.size(); },
          [&](const TSWFDefineButton2& t) {
            s << "id=" << t.ButtonId << " records=" << t.Records.size() << " conditions=" << t.CondActions.size()
              << (t.TrackAsMenu ? " menu" : "");
          },
          [&](const TSWFDefineButtonCxform& t) { s << "button=" << t.ButtonId << " cxform=" << cxform(t.ColorTransform); },
          [&](const TSWFDefineVideoStream& t) {
            s << "id=" << t.CharacterID << " frames=" << t.NumFrames << " size=" << t.Width << "x" << t.Height
              << " codec=" << int{t.CodecID};
          },
          [&](const TSWFVideoFrame& t) { s << "stream=" << t.StreamID << " frame=" << t.FrameNum; },
          [&](const TSWFDefineSprite& t) { s << "id=" << t.SpriteID << " frames=" << t.FrameCount; },
          [&](const TSWFErrorTag& t) { s << "error=" << quoted(t.Message); },
          [&](const auto&) {},
      },
      tag.AsVariant());
  // Trailing spaces are trimmed; the ExportAssets case always leaves one after its last asset.
  std::string text = s.str();
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

} // namespace movelle::swf
