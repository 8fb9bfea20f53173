/*
 * Builds a presentation player movie for one template and style. PlayerBuilder owns the movie and
 * the ShapeKit that adds shapes to it. Build places the stage gradient and the named clips the
 * scripts work with, from the slide view up to the two bars, and helper methods make the sprites
 * and buttons inside them. BuildPlayerMovie then gives the main timeline six frames, each stopping
 * and calling showParts with its own choice of parts. Only the first frame carries the settings
 * prologue and the helper and player scripts.
 */
#include "player/player_movie.h"

#include "player/avm1_assembler.h"
#include "player/player_shapes.h"

#include <algorithm>
#include <string>

namespace movelle::player {

using namespace movelle::swf;

namespace {

constexpr int kTopHeight = 46, kBottomHeight = 48, kPanelWidth = 220;
// The panel fills what the stage leaves between the 46-high top bar and the 48-high bottom bar, 94
// units in all.
constexpr int kPanelHeight = kStageHeight - kTopHeight - kBottomHeight;

void appendScript(TFlashActionScript& target, const TSWFActionList& actions) {
  for (const auto& action : actions) target.Add(action);
}

// Emits assembler text that pushes name then value and sets the variable. The value goes in raw,
// so numbers and keywords pass as they are, while a string value must be quoted by the caller; the
// name must not contain a quote.
std::string setLine(const std::string& name, const std::string& value) {
  return "push \"" + name + "\", " + value + "\nsetVariable\n";
}

std::string number(long value) { return std::to_string(value); }

// The values the script reads before it starts.
std::string prologue(const PlayerTemplate& look, const PlayerStyle& style, bool preview) {
  // These assignments run before the helper and player scripts on frame 0; preview only changes
  // previewMode.
  return setLine("previewMode", preview ? "true" : "false") + setLine("leftOnRight", look.panelOnRight ? "true" : "false") +
         setLine("stageW", number(kStageWidth)) + setLine("stageH", number(kStageHeight)) +
         setLine("topH", number(kTopHeight)) + setLine("bottomH", number(kBottomHeight)) +
         setLine("leftW", number(kPanelWidth)) + setLine("textColor", number(style.barText)) +
         setLine("panelTextColor", number(style.panelText)) + setLine("dimTextColor", number(style.dimText)) +
         setLine("linkColor", number(style.link)) + setLine("hintBack", number(style.hintBack)) +
         setLine("minShowMs", "1000");
}

class PlayerBuilder {
public:
  // movie_ is declared before kit_, so it is built first and kit_ receives a constructed movie.
  // look and style are held by reference and must outlive the builder, as they do in
  // BuildPlayerMovie.
  PlayerBuilder(const PlayerTemplate& look, const PlayerStyle& style)
      : look_(look), style_(style), movie_(0, 0, kStageWidth, kStageHeight, 12, true), kit_(movie_) {
    movie_.SetVersion(7);
    movie_.SetCompressed(true);
    movie_.SetBackgroundColor(TSWFRGB::FromPacked(style.stageBottom));
  }

  TFlashMovie& Movie() { return movie_; }

  void Build() {
    // Depths 1 to 7 set the stacking from back to front: gradient, paper, slide view, mask, side
    // panel, top bar, bottom bar.
    movie_.PlaceObject(&kit_.GradientBox(0, 0, kStageWidth, kStageHeight, style_.stageTop, style_.stageBottom), 1);
    auto& paper = sprite({{&kit_.Box(0, 0, 100, 100, SWFRGBA(255, 255, 255)), 1, 0, 0, ""}});
    movie_.PlaceObject(&paper, 2).SetName("mc_viewframe");
    // the slide's master movie (its background and master shapes) lies under the slide, so both
    // share the view's scaling and mask
    auto& view = sprite({{&emptySprite(), 1, 0, 0, "mc_master"}, {&emptySprite(), 2, 0, 0, "mc_slide"}});
    movie_.PlaceObject(&view, 3).SetName("mc_view");
    auto& mask = sprite({{&kit_.Box(0, 0, 100, 100, SWFRGBA(0, 0, 0)), 1, 0, 0, ""}});
    movie_.PlaceObject(&mask, 4).SetName("mc_viewmask");
    auto& left = movie_.PlaceObject(&leftPanel(), 5);
    left.SetName("mc_left");
    // The panel sits just below the top bar, either at the left edge or flush with the right edge.
    left.SetTranslate(look_.panelOnRight ? kStageWidth - kPanelWidth : 0, kTopHeight);
    movie_.PlaceObject(&topBar(), 6).SetName("mc_top");
    auto& bottom = movie_.PlaceObject(&bottomBar(), 7);
    bottom.SetName("mc_bottom");
    bottom.SetTranslate(0, kStageHeight - kBottomHeight);
  }

private:
  struct Child {
    TFlashVisualObject* visual;
    uint16_t depth;
    int32_t x, y;
    std::string name;
  };

  TFlashSprite& emptySprite() {
    auto& s = movie_.AddSprite();
    s.ShowFrame();
    return s;
  }

  // A one-frame sprite of the given children.
  TFlashSprite& sprite(const std::vector<Child>& children) {
    auto& s = movie_.AddSprite();
    for (const Child& c : children) {
      auto& place = s.PlaceObject(c.visual, c.depth);
      // A child at 0,0 gets no translation, and an empty name leaves the child unnamed.
      if (c.x || c.y) place.SetTranslate(c.x, c.y);
      if (!c.name.empty()) place.SetName(c.name);
    }
    s.ShowFrame();
    return s;
  }

  TFlashButton& button(Icon icon, int32_t size = 32) {
    // The corner radius is capped at half the side, so a radius of 20 on a 32-wide button becomes
    // 16.
    const int32_t r = std::min(look_.buttonRadius, size / 2);
    auto& up = kit_.GradientBox(0, 0, size, size, style_.buttonTop, style_.buttonBottom, r);
    auto& over = kit_.GradientBox(0, 0, size, size, style_.buttonOver, style_.buttonTop, r);
    auto& down = kit_.Box(0, 0, size, size, style_.buttonDown, r);
    auto& glyph = kit_.Polygons(IconOutlines(icon), style_.icon);
    auto& b = movie_.AddButton(false, true);
    // The up shape is also the hit area, and the glyph at depth 2 shows over all three visible
    // states.
    b.AddRecord(&up, kButtonUp | kButtonHitTest, 1);
    b.AddRecord(&over, kButtonOver, 1);
    b.AddRecord(&down, kButtonDown, 1);
    b.AddRecord(&glyph, kButtonUp | kButtonOver | kButtonDown, 2);
    return b;
  }

  TFlashSprite& leftPanel() {
    const PackedColor paper = SWFRGBA(255, 255, 255);
    auto& logoFrame = kit_.FramedBox(0, 0, 200, 60, paper, style_.panelLine, 4);
    auto& logo = sprite({{&logoFrame, 1, 0, 0, ""}, {&emptySprite(), 2, 0, 0, "holder"}});
    auto& photo = sprite({{&kit_.FramedBox(0, 0, 60, 60, paper, style_.panelLine, 4), 1, 0, 0, ""},
                          {&emptySprite(), 2, 0, 0, "holder"}});
    auto& email = sprite({{&kit_.Box(0, 0, 134, 18, SetAlpha(paper, 0)), 1, 0, 0, ""}});
    auto& author = sprite({{&photo, 1, 0, 0, "mc_photo"},
                           {&emptySprite(), 2, 68, 4, "mc_name"},
                           {&email, 3, 68, 26, "mc_email"},
                           {&emptySprite(), 4, 0, 66, "mc_bio"}});
    // named clips must be sprites: the scripts cannot reach a shape
    auto& hilite = sprite({{&kit_.Box(0, 0, 200, 20, SetAlpha(style_.accent, 90), 3), 1, 0, 0, ""}});
    auto& rows = sprite({{&hilite, 1, 0, 0, "hilite"}});
    auto& list = sprite({{&kit_.Label("Slides", 200, 18, 12, style_.panelText, true), 1, 2, 0, ""},
                         {&kit_.Box(0, 19, 200, 1, style_.panelLine), 2, 0, 0, ""},
                         {&rows, 3, 0, 22, "rows"}});
    auto& notes = sprite({{&kit_.FramedBox(0, 0, 200, 110, paper, style_.panelLine, 4), 1, 0, 0, ""},
                          {&kit_.Label("Notes", 190, 18, 12, style_.panelText, true), 2, 6, 2, ""}});

    auto& panel = movie_.AddSprite();
    // The one-unit edge line faces the slide: at x 0 for a panel on the right, at x 219 for one on
    // the left.
    const int32_t edgeX = look_.panelOnRight ? 0 : kPanelWidth - 1;
    panel.PlaceObject(&kit_.Box(0, 0, kPanelWidth, kPanelHeight, style_.panel), 1);
    panel.PlaceObject(&kit_.Box(edgeX, 0, 1, kPanelHeight, style_.panelLine), 2);
    place(panel, logo, 3, 10, 10, "mc_logo");
    place(panel, author, 4, 10, 80, "mc_author");
    place(panel, list, 5, 10, 196, "mc_list");
    place(panel, notes, 6, 10, 404, "mc_notes");
    // frames 0..3: logo and author, logo only, author only, neither; the player then packs the
    // panel (before the player's script has run, _root.packLeftPanel is not there yet: no call)
    for (int frame = 0; frame < 4; ++frame) {
      const bool showLogo = frame == 0 || frame == 1, showAuthor = frame == 0 || frame == 2;
      // Each frame stops, sets _visible on mc_logo and mc_author, then pushes 0 arguments and
      // _root and calls its packLeftPanel, dropping the result. Frame 1, for example, shows the
      // logo and hides the author.
      appendScript(panel.FrameActions(),
                   Assemble(std::string("stop\npush \"mc_logo\"\ngetVariable\npush \"_visible\", ") +
                                (showLogo ? "true" : "false") +
                                "\nsetMember\npush \"mc_author\"\ngetVariable\npush \"_visible\", " +
                                (showAuthor ? "true" : "false") +
                                "\nsetMember\npush 0, \"_root\"\ngetVariable\npush \"packLeftPanel\"\ncallMethod\npop\n",
                            "left panel frame"));
      panel.ShowFrame();
    }
    return panel;
  }

  TFlashSprite& topBar() {
    // Each button sits inside a sprite under the name btn, so the bar can name the outer clip
    // mc_note or mc_attach.
    auto& note = sprite({{&button(Icon::Notes, 32), 1, 0, 0, "btn"}});
    auto& attach = sprite({{&button(Icon::Attach, 32), 1, 0, 0, "btn"}});
    return sprite({{&kit_.GradientBox(0, 0, kStageWidth, kTopHeight, style_.barTop, style_.barBottom), 1, 0, 0, ""},
                   {&kit_.Box(0, kTopHeight - 1, kStageWidth, 1, style_.buttonDown), 2, 0, 0, ""},
                   {&emptySprite(), 3, 16, 8, "mc_title"},
                   {&note, 4, kStageWidth - 84, 7, "mc_note"},
                   {&attach, 5, kStageWidth - 44, 7, "mc_attach"}});
  }

  TFlashSprite& bottomBar() {
    // step spaces the 32-wide buttons 6 apart, so group is the span of five of them: 4 × 38 + 32 =
    // 184.
    const int32_t step = 38, group = 5 * step - 6;
    // Centred controls start at (width − 184) / 2, with the counter 204 to their left. Otherwise
    // they start at 12, with the counter 14 past the group at x 210.
    const int32_t first = look_.centredControls ? (kStageWidth - group) / 2 : 12;
    const int32_t countX = look_.centredControls ? first - 204 : first + group + 14;
    auto& knob = sprite({{&kit_.Box(-5, 0, 10, 16, style_.accent, 3), 1, 0, 0, ""}});
    // The knob starts at x 60 on a track spanning x −2 to 64.
    auto& volume = sprite({{&kit_.Box(-2, 6, 66, 4, style_.buttonDown, 2), 1, 0, 0, ""}, {&knob, 2, 60, 0, "knob"}});
    // Play and pause share one spot, as do sound and mute; each pair differs only in depth.
    return sprite({{&kit_.GradientBox(0, 0, kStageWidth, kBottomHeight, style_.barTop, style_.barBottom), 1, 0, 0, ""},
                   {&kit_.Box(0, 0, kStageWidth, 1, style_.buttonOver), 2, 0, 0, ""},
                   {&button(Icon::First), 3, first, 8, "btn_first"},
                   {&button(Icon::Previous), 4, first + step, 8, "btn_prev"},
                   {&button(Icon::Play), 5, first + 2 * step, 8, "btn_play"},
                   {&button(Icon::Pause), 6, first + 2 * step, 8, "btn_pause"},
                   {&button(Icon::Next), 7, first + 3 * step, 8, "btn_next"},
                   {&button(Icon::Last), 8, first + 4 * step, 8, "btn_last"},
                   {&emptySprite(), 9, countX, 14, "mc_count"},
                   {&button(Icon::Sound), 10, kStageWidth - 118, 8, "btn_sound"},
                   {&button(Icon::Mute), 11, kStageWidth - 118, 8, "btn_mute"},
                   {&volume, 12, kStageWidth - 76, 16, "mc_volume"}});
  }

  void place(TFlashSprite& parent, TFlashVisualObject& child, uint16_t depth, int32_t x, int32_t y,
             const std::string& name) {
    // Unlike sprite, this always sets both the translation and the name.
    auto& p = parent.PlaceObject(&child, depth);
    p.SetTranslate(x, y);
    p.SetName(name);
  }

  const PlayerTemplate& look_;
  const PlayerStyle& style_;
  TFlashMovie movie_;
  ShapeKit kit_;
};

} // namespace

std::vector<uint8_t> BuildPlayerMovie(const PlayerTemplate& look, const PlayerStyle& style,
                                      const PlayerScripts& scripts, bool preview) {
  PlayerBuilder builder(look, style);
  builder.Build();
  TFlashMovie& movie = builder.Movie();
  // frames 0..5 of the main timeline: both bars, control bar only, toolbar only, neither,
  // the "General" model (bars, no panel) and the "Simple" model (nothing)
  const char* parts[6][3] = {{"true", "true", "true"},   {"false", "true", "true"},  {"true", "false", "true"},
                             {"false", "false", "true"}, {"true", "true", "false"}, {"false", "false", "false"}};
  // Only frame 0 assembles the prologue, the helpers and the player script. The joining newlines
  // keep the last line of one part from running into the first line of the next.
  for (int frame = 0; frame < 6; ++frame) {
    std::string source = frame == 0 ? prologue(look, style, preview) + scripts.helpers + "\n" + scripts.player + "\n"
                                    : std::string();
    // Values are pushed in reverse, so column 0 becomes showParts' first argument, column 1 its
    // second and column 2 its third, followed by the count 3 and the name. Column 2 is false only
    // for the General and Simple models.
    source += std::string("stop\npush ") + parts[frame][2] + ", " + parts[frame][1] + ", " + parts[frame][0] +
              ", 3, \"showParts\"\ncallFunction\npop\n";
    // Each frame is assembled on its own, so each gets its own constant pool.
    appendScript(movie.FrameActions(), Assemble(source, frame == 0 ? "player.asm" : "player frame"));
    movie.ShowFrame();
  }
  return movie.SaveToBytes();
}

} // namespace movelle::player
