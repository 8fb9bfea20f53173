// The player in the browser (Ruffle): a three-slide presentation made here, served with its
// shell, player and swfs.xml from 127.0.0.1, is stepped through as a viewer would. The player
// traces "slide N of M" when it shows a slide; the slides trace their own frames.
#include "ruffle_harness.h"

#include "player/avm1_assembler.h"
#include "player/player_movie.h"
#include "player/player_shapes.h"
#include "package/shell_movie.h"

#include <gtest/gtest.h>

#include <fstream>

namespace movelle::player {
namespace {

namespace fs = std::filesystem;
using namespace movelle::swf;
using namespace movelle::test;

constexpr int kSlideWidth = 720, kSlideHeight = 540;
const PackedColor kSlideColours[3] = {SWFRGBA(200, 60, 60), SWFRGBA(60, 160, 60), SWFRGBA(60, 90, 200)};

// Where a point of a slide lands on the stage with the "Full" model of the first template: the
// view right of the 220-pixel panel, between the 46-pixel toolbar and the 48-pixel control bar,
// with the slide fitted inside an 8-pixel margin.
std::pair<int, int> onStage(int slideX, int slideY) {
  const double scale = std::min((750.0 - 16) / kSlideWidth, (516.0 - 16) / kSlideHeight);
  const double left = 220 + (750 - kSlideWidth * scale) / 2, top = 46 + (516 - kSlideHeight * scale) / 2;
  return {static_cast<int>(left + slideX * scale), static_cast<int>(top + slideY * scale)};
}

// Control bar buttons of the first template (32 pixels, 38 apart from x = 12, y = 570).
std::pair<int, int> controlButton(int index) { return {12 + 38 * index + 16, 586}; }
enum { kFirst, kPrevious, kPlayPause, kNext, kLast };

struct SlidePlan {
  int frames = 12;
  int pauseAtFrame = -1; // calls pauseSlide() there, as a click-triggered animation does
  int linkTo = -100;     // a button at (20, 20, 100 x 100) calling gotoSlide(linkTo)
  bool paintsSlide = true; // false: only the number, as a slide over its master's background
};

struct DeckSpec {
  bool waitUser = false, loop = false;
  SlidePlan slides[3];
  std::string masters[3]; // each slide's Master text in swfs.xml
};

// The master movies every presentation made here holds beside its slides: a full-slide colour.
struct MasterMovie {
  const char* name;
  PackedColor colour;
};
const MasterMovie kMasterMovies[2] = {{"SMaster1.swf", SWFRGBA(240, 150, 20)}, {"TMaster2.swf", SWFRGBA(150, 40, 200)}};

// A slide: its colour over the whole slide, its number in big white figures, the frame traces.
std::vector<uint8_t> slideMovie(int number, const SlidePlan& plan) {
  TFlashMovie movie(0, 0, kSlideWidth, kSlideHeight, 12, true);
  movie.SetVersion(7);
  movie.SetCompressed(true);
  ShapeKit kit(movie);
  if (plan.paintsSlide) movie.PlaceObject(&kit.Box(0, 0, kSlideWidth, kSlideHeight, kSlideColours[number - 1]), 1);
  movie.PlaceObject(&kit.Label(std::to_string(number), 200, 260, 200, 0xFFFFFF, true), 2).SetTranslate(280, 120);
  if (plan.linkTo != -100) {
    auto& box = kit.Box(20, 20, 100, 100, SWFRGBA(0, 0, 0));
    auto& link = movie.AddButton(false, true);
    link.AddRecord(&box, kButtonUp | kButtonOver | kButtonDown | kButtonHitTest, 1);
    // what the converter writes for a link: _global.bPause = false; gotoSlide(index)
    for (const auto& a : Assemble("push \"_global\"\ngetVariable\npush \"bPause\", false\nsetMember\npush " +
                                  std::to_string(plan.linkTo) + ", 1, \"gotoSlide\"\ncallFunction\npop\n"))
      link.OnReleaseActions().Add(a);
    movie.PlaceObject(&link, 3);
  }
  for (int frame = 0; frame < plan.frames; ++frame) {
    std::string source;
    if (frame == 0) source += "push \"show " + std::to_string(number) + "\"\ntrace\n";
    if (frame == plan.pauseAtFrame) source += "push \"_root\"\ngetVariable\npush 0, \"pauseSlide\"\ncallFunction\npop\n";
    if (plan.pauseAtFrame >= 0 && frame == plan.pauseAtFrame + 1) source += "push \"after pause " + std::to_string(number) + "\"\ntrace\n";
    if (frame == plan.frames - 1) source += "stop\n";
    for (const auto& a : Assemble(source)) movie.FrameActions().Add(a);
    movie.ShowFrame();
  }
  return movie.SaveToBytes();
}

// A master movie as the conversion writes it: its background at depth 1 and a stop.
std::vector<uint8_t> masterMovie(PackedColor colour) {
  TFlashMovie movie(0, 0, kSlideWidth, kSlideHeight, 12, true);
  movie.SetVersion(7);
  movie.SetCompressed(true);
  ShapeKit kit(movie);
  movie.PlaceObject(&kit.Box(0, 0, kSlideWidth, kSlideHeight, colour), 1);
  for (const auto& a : Assemble("stop\n")) movie.FrameActions().Add(a);
  movie.ShowFrame();
  return movie.SaveToBytes();
}

void writeBytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// swfs.xml as the conversion writes it: UTF-16 (little endian, with a byte order mark).
void writeIndex(const fs::path& file, const DeckSpec& deck) {
  const char* titles[3] = {"Opening", "Numbers &amp; plans", "Questions"};
  const char* notes[3] = {"Welcome everyone to the review.", "Sales grew in every region.", "Thank you for listening."};
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-16\"?>\r\n<swfs><FileName>C:\\Talks\\Quarterly Review.ppt"
                    "</FileName><RunMode>single</RunMode><Model>Full</Model><Loop>" +
                    std::string(deck.loop ? "true" : "false") +
                    "</Loop><ByMouse>true</ByMouse><FrameRate>12</FrameRate><Logo></Logo><Author><Name>Ada Example"
                    "</Name><Email>ada@example.com</Email><Des>Speaker and author</Des><Photo></Photo></Author>"
                    "<SwfWidth>720</SwfWidth><SwfHeight>540</SwfHeight><Slides>";
  for (int i = 0; i < 3; ++i)
    xml += "<Slide id=\"" + std::to_string(i + 1) + "\"><FileName>Slide" + std::to_string(i + 1) +
           ".swf</FileName><Master>" + deck.masters[i] + "</Master><Title>" + titles[i] + "</Title><Notes>" + notes[i] +
           "</Notes><WaitUser>" + (deck.waitUser ? "true" : "false") + "</WaitUser><BackColor></BackColor></Slide>";
  xml += "</Slides></swfs>\r\n";
  std::string utf16 = "\xFF\xFE";
  for (char c : xml) utf16 += c, utf16 += '\0';
  std::ofstream(file, std::ios::binary) << utf16;
}

fs::path makePresentation(const std::string& name, const DeckSpec& deck) {
  const fs::path folder = fs::path(MOVELLE_BINARY_DIR) / "tests" / "player-runs" / name;
  fs::remove_all(folder);
  const auto scripts = LoadPlayerScripts(fs::path(MOVELLE_SOURCE_DIR) / "src/player/scripts");
  writeBytes(folder / "shell.swf", package::shellMovieBytes(12));
  writeBytes(folder / "player.swf", BuildPlayerMovie(PlayerTemplates()[0], PlayerStyles()[0], scripts, false));
  for (int i = 0; i < 3; ++i)
    writeBytes(folder / "data" / ("Slide" + std::to_string(i + 1) + ".swf"), slideMovie(i + 1, deck.slides[i]));
  for (const MasterMovie& master : kMasterMovies) writeBytes(folder / "data" / master.name, masterMovie(master.colour));
  writeIndex(folder / "swfs.xml", deck);
  return folder;
}

// The trace lines that start with one of the prefixes, in order.
std::vector<std::string> linesStartingWith(const std::vector<std::string>& trace, std::vector<std::string> prefixes) {
  std::vector<std::string> out;
  for (const auto& line : trace)
    for (const auto& p : prefixes)
      if (line.rfind(p, 0) == 0) {
        out.push_back(line);
        break;
      }
  return out;
}

bool near(const std::optional<std::array<int, 4>>& rgba, PackedColor colour) {
  if (!rgba) return false;
  const int r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
  return std::abs((*rgba)[0] - r) + std::abs((*rgba)[1] - g) + std::abs((*rgba)[2] - b) < 30;
}

RuffleRequest playRequest(const fs::path& folder, int timeMs, std::vector<RuffleStep> steps, std::string screenshot = {},
                          std::vector<std::pair<int, int>> probes = {}, std::vector<RuffleRegion> regions = {}) {
  RuffleRequest request;
  request.swf = (folder / "shell.swf").string();
  request.dir = folder.string();
  request.timeMs = timeMs;
  request.steps = std::move(steps);
  request.screenshot = std::move(screenshot);
  request.probes = std::move(probes);
  request.regions = std::move(regions);
  return request;
}

RuffleRun play(const fs::path& folder, int timeMs, std::vector<RuffleStep> steps, std::string screenshot = {},
               std::vector<std::pair<int, int>> probes = {}, std::vector<RuffleRegion> regions = {}) {
  return PlayInRuffle(playRequest(folder, timeMs, std::move(steps), std::move(screenshot), std::move(probes),
                                  std::move(regions)));
}

class PlayerInRuffle : public ::testing::Test {
protected:
  void SetUp() override {
    if (auto reason = RuffleUnavailableReason()) GTEST_SKIP() << *reason;
  }
};

RuffleStep clickAt(std::pair<int, int> p) { return RuffleStep::Click(p.first, p.second); }

TEST_F(PlayerInRuffle, WaitsForTheViewerAndMovesWithButtonsListAndSlideLinks) {
  DeckSpec deck;
  deck.waitUser = true;
  deck.slides[0] = {24, -1, 2};   // link in range: to slide 3
  deck.slides[1] = {90, -1, 99};  // beyond the last: clamped to slide 3
  deck.slides[2] = {90, -1, -5};  // below the first: clamped to slide 1
  const fs::path folder = makePresentation("navigation", deck);
  // Between link clicks the pointer clicks an empty spot of the panel: a button that appears
  // under a pointer that has just pressed another is not reliably pressed by the next click.
  const auto view = onStage(360, 470), link = onStage(60, 60), link2 = onStage(80, 80), probe = onStage(600, 500);
  const std::pair<int, int> blank{110, 400};
  // The deck has no logo, so the author block sits at the top of the panel (y 10) and the slide
  // list below it (y 126): its rows start 22 pixels lower, 20 apart.
  const std::pair<int, int> secondRow{110, 46 + 126 + 22 + 20 + 10};
  const std::string shots = (folder / "shot").string();
  using S = RuffleStep;
  // "slide N of 3" comes when the player asks for a slide, "show N" when the slide plays
  auto shows = [](int n) { return std::vector<S>{S::Until("slide " + std::to_string(n) + " of 3"), S::Until("show " + std::to_string(n))}; };
  std::vector<S> steps = {S::Until("slide 1 of 3"), S::Until("slide end"), S::Wait(2000), S::Snap(shots + "-first.png"),
                          clickAt(view)};
  auto then = [&](std::vector<S> more) { steps.insert(steps.end(), more.begin(), more.end()); };
  then(shows(2));
  then({S::Snap(shots + "-next.png"), clickAt(controlButton(kNext))});
  then(shows(3));
  then({clickAt(controlButton(kPrevious))});
  then(shows(2));
  then({clickAt(controlButton(kFirst))});
  then(shows(1));
  then({clickAt(controlButton(kLast))});
  then(shows(3));
  then({clickAt(secondRow)});
  then(shows(2));
  then({S::Snap(shots + "-list.png"), clickAt(link)});
  then(shows(3));
  then({clickAt(blank), clickAt(link2)});
  then(shows(1));
  then({clickAt(blank), clickAt(link)});
  then(shows(3));
  then({S::Wait(500)});
  RuffleRun run = play(folder, 0, steps,
                       shots + "-last.png", {probe},
                       {{16, 8, 400, 30}, {12, 472, 196, 80}, {14, 194, 196, 60}, {10, 60, 200, 20}, {210, 576, 190, 20}});
  ASSERT_TRUE(run.loaded) << run.json;
  EXPECT_TRUE(run.errors.empty()) << run.json;
  // slide 1 ended and waited for the click on the view; then each control moved where it should
  // (a slide may end again while the steps run on a slow machine)
  const auto firstLines = linesStartingWith(run.trace, {"slide "});
  ASSERT_GE(firstLines.size(), 3u) << run.json;
  EXPECT_EQ(std::vector<std::string>(firstLines.begin(), firstLines.begin() + 3),
            (std::vector<std::string>{"slide 1 of 3", "slide end", "slide 2 of 3"})) << run.json;
  const std::vector<std::string> expected = {"slide 1 of 3", "slide 2 of 3", "slide 3 of 3", "slide 2 of 3",
                                             "slide 1 of 3", "slide 3 of 3", "slide 2 of 3", "slide 3 of 3",
                                             "slide 1 of 3", "slide 3 of 3"};
  auto shown = linesStartingWith(run.trace, {"slide "});
  std::erase(shown, std::string("slide end"));
  EXPECT_EQ(shown, expected) << run.json;
  ASSERT_EQ(run.probes.size(), 1u);
  EXPECT_TRUE(near(run.probes[0], kSlideColours[2])) << run.json;
  // title, notes, slide list, author name and "Slide N of M" show text
  ASSERT_EQ(run.regionInk.size(), 5u) << run.json;
  for (size_t i = 0; i < run.regionInk.size(); ++i) EXPECT_GT(run.regionInk[i], 20) << "region " << i << run.json;
}

TEST_F(PlayerInRuffle, PauseSlideHoldsUntilAClickThenPlaysOnAndLoops) {
  DeckSpec deck;
  deck.loop = true;
  deck.slides[1].pauseAtFrame = 3;
  const fs::path folder = makePresentation("pause-loop", deck);
  const auto view = onStage(360, 470);
  using S = RuffleStep;
  RuffleRun run = play(folder, 0,
                       {S::Until("slide held"), S::Wait(2500), clickAt(view), S::Until("slide 3 of 3"),
                        S::Until("slide 1 of 3")});
  ASSERT_TRUE(run.loaded) << run.json;
  EXPECT_TRUE(run.errors.empty()) << run.json;
  const auto lines = linesStartingWith(run.trace, {"slide ", "after pause"});
  // nothing after the pause ran before the click; the last slide went on to the first
  const std::vector<std::string> expected = {"slide 1 of 3", "slide end",     "slide 2 of 3", "slide held",
                                             "slide resumed", "after pause 2", "slide end",    "slide 3 of 3",
                                             "slide end",     "slide 1 of 3"};
  ASSERT_GE(lines.size(), expected.size()) << run.json;
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + expected.size()), expected) << run.json;
}

TEST_F(PlayerInRuffle, WithoutLoopStopsAfterTheLastSlide) {
  const fs::path folder = makePresentation("no-loop", DeckSpec{});
  RuffleRun run = play(folder, 0, {RuffleStep::Until("presentation end"), RuffleStep::Wait(2000)});
  ASSERT_TRUE(run.loaded) << run.json;
  EXPECT_TRUE(run.errors.empty()) << run.json;
  const auto lines = linesStartingWith(run.trace, {"slide ", "presentation end"});
  const std::vector<std::string> expected = {"slide 1 of 3", "slide end", "slide 2 of 3", "slide end",
                                             "slide 3 of 3", "slide end", "presentation end"};
  EXPECT_EQ(lines, expected) << run.json;
}

// Each slide is shown over the master movie its Master names, loaded once for slides of one
// master and taken away for a slide that names none; a Master that is not a master movie's plain
// name is ignored, even when it would reach one of them.
TEST_F(PlayerInRuffle, ShowsEachSlideOverTheMasterItNames) {
  const PackedColor paper = SWFRGBA(255, 255, 255);
  const PackedColor smaster = kMasterMovies[0].colour, tmaster = kMasterMovies[1].colour;
  struct Case {
    std::string name;
    std::string masters[3];
    int shownSlide; // 1-based: the slide on the stage when the colour is probed
    PackedColor expected;
    std::vector<std::string> masterTrace;
  };
  const Case cases[] = {
      {"slide-master", {"SMaster1.swf", "", ""}, 1, smaster, {"master SMaster1.swf"}},
      {"none-after-master", {"SMaster1.swf", "", ""}, 2, paper, {"master SMaster1.swf", "no master"}},
      {"one-master-twice", {"SMaster1.swf", "SMaster1.swf", ""}, 2, smaster, {"master SMaster1.swf"}},
      {"changed-master", {"SMaster1.swf", "TMaster2.swf", ""}, 2, tmaster,
       {"master SMaster1.swf", "master TMaster2.swf"}},
      {"parent-path", {"../data/SMaster1.swf", "", ""}, 1, paper, {}},
      {"with-query", {"SMaster1.swf?v=1", "", ""}, 1, paper, {}},
      {"other-movie", {"Slide2.swf", "", ""}, 1, paper, {}},
  };
  // All the cases play in one browser run, one presentation after another.
  std::vector<RuffleRequest> requests;
  for (const Case& c : cases) {
    DeckSpec deck;
    deck.waitUser = true;
    for (int i = 0; i < 3; ++i) {
      deck.slides[i].paintsSlide = false;
      deck.masters[i] = c.masters[i];
    }
    const fs::path folder = makePresentation("master-" + c.name, deck);
    using S = RuffleStep;
    std::vector<S> steps = {S::Until("slide 1 of 3"), S::Until("show 1")};
    for (int n = 2; n <= c.shownSlide; ++n)
      steps.insert(steps.end(), {clickAt(controlButton(kNext)), S::Until("slide " + std::to_string(n) + " of 3"),
                                 S::Until("show " + std::to_string(n))});
    steps.push_back(S::Wait(1000));
    requests.push_back(playRequest(folder, 0, steps, (folder / "shot.png").string(), {onStage(600, 500)}));
  }
  const std::vector<RuffleRun> runs = PlayAllInRuffle(requests);
  ASSERT_EQ(runs.size(), std::size(cases));
  for (size_t i = 0; i < runs.size(); ++i) {
    const Case& c = cases[i];
    const RuffleRun& run = runs[i];
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(run.loaded) << run.json;
    EXPECT_TRUE(run.errors.empty()) << run.json;
    EXPECT_EQ(linesStartingWith(run.trace, {"master ", "no master"}), c.masterTrace) << run.json;
    ASSERT_EQ(run.probes.size(), 1u) << run.json;
    EXPECT_TRUE(near(run.probes[0], c.expected)) << run.json;
  }
}

} // namespace
} // namespace movelle::player
