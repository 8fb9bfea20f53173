// Runs tests/player/play_swf.mjs (Ruffle in headless Chromium) or page_walk.mjs (served pages)
// from a GoogleTest test and reads its JSON report. Tests call RuffleUnavailableReason() first
// and skip when it gives a reason.
#pragma once

#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace movelle::test {

struct RuffleRun {
  int exitCode = -1;
  bool loaded = false;
  std::vector<std::string> trace, warnings, errors;
  std::vector<std::optional<std::array<int, 4>>> probes; // RGBA of each probed pixel, in order
  std::string json; // the whole report, for failure messages
  std::vector<int> regionInk; // per requested region: pixels unlike its most common colour
};

// One step after playing, run in order: a click, a wait, a key press or a snapshot.
struct RuffleStep {
  std::string option, value;
  static RuffleStep Click(int x, int y) { return {"--click", std::to_string(x) + "," + std::to_string(y)}; }
  static RuffleStep Wait(int ms) { return {"--wait", std::to_string(ms)}; }
  static RuffleStep Key(std::string key) { return {"--key", std::move(key)}; }
  static RuffleStep Snap(std::string png) { return {"--snap", std::move(png)}; }
  // Waits (up to 60 s) until the movie traces this line (after the line the last Until found).
  static RuffleStep Until(std::string trace) { return {"--until", std::move(trace)}; }
  // Page walks only: follow the link with this text (into the window it opens); measure an area.
  static RuffleStep Follow(std::string text) { return {"--follow", std::move(text)}; }
  static RuffleStep Region(int x, int y, int w, int h) {
    return {"--region", std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," + std::to_string(h)};
  }
};

struct RuffleRegion {
  int x = 0, y = 0, w = 0, h = 0;
};

struct RuffleRequest {
  std::string swf;
  std::string screenshot;      // PNG path, optional
  std::optional<int> frames;   // play this many frames (else one second)
  std::vector<std::pair<int, int>> clicks, probes;
  std::string dir;               // folder served beside the movie (its relative loads), optional
  std::vector<RuffleStep> steps; // after the clicks
  std::vector<RuffleRegion> regions;
  std::optional<int> timeMs;     // play this long before the clicks and steps
};

inline std::filesystem::path playerFolder() { return std::filesystem::path(MOVELLE_SOURCE_DIR) / "tests" / "player"; }

// Why the browser check cannot run here, or nothing when it can.
inline std::optional<std::string> RuffleUnavailableReason() {
  if (!std::filesystem::exists("/usr/bin/chromium")) return "chromium is not installed (/usr/bin/chromium)";
  if (!std::filesystem::exists("/usr/bin/node")) return "node is not installed (/usr/bin/node)";
  if (!std::filesystem::exists(playerFolder() / "node_modules" / "@ruffle-rs" / "ruffle" / "ruffle.js") ||
      !std::filesystem::exists(playerFolder() / "node_modules" / "playwright-core"))
    return "tests/player/node_modules is missing (run scripts/setup.sh --deps)";
  return std::nullopt;
}

namespace detail {

inline std::string shellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// The JSON string starting at `at` (which points at its opening quote); `at` moves past it.
inline std::string readJsonString(const std::string& json, size_t& at) {
  std::string out;
  for (++at; at < json.size() && json[at] != '"'; ++at) {
    if (json[at] != '\\' || at + 1 >= json.size()) {
      out += json[at];
      continue;
    }
    char e = json[++at];
    if (e == 'n') out += '\n';
    else if (e == 't') out += '\t';
    else if (e == 'u' && at + 4 < json.size()) {
      out += static_cast<char>(std::stoi(json.substr(at + 1, 4), nullptr, 16) & 0x7F);
      at += 4;
    } else out += e;
  }
  ++at;
  return out;
}

inline std::vector<std::string> readStringArray(const std::string& json, const std::string& key) {
  std::vector<std::string> values;
  size_t at = json.find("\"" + key + "\": [");
  if (at == std::string::npos) return values;
  at = json.find('[', at) + 1;
  while (at < json.size() && json[at] != ']') {
    if (json[at] == '"')
      values.push_back(readJsonString(json, at));
    else
      ++at;
  }
  return values;
}

// Runs a report script; its output (the JSON report) goes to `report`. The exit status, or -1.
inline int runForReport(const std::string& command, std::string& report) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) report.append(buffer, n);
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The "ink" figures of the report's regions, in order.
inline std::vector<int> readInk(const std::string& json) {
  std::vector<int> ink;
  for (size_t at = json.find("\"ink\": "); at != std::string::npos; at = json.find("\"ink\": ", at + 1))
    ink.push_back(std::atoi(json.c_str() + at + 7));
  return ink;
}

} // namespace detail

namespace detail {

// The options of one movie: its --swf and what follows it, which play_swf.mjs keeps to that movie.
inline std::string movieOptions(const RuffleRequest& request) {
  std::string options = " --swf " + shellQuote(request.swf);
  if (!request.screenshot.empty()) options += " --screenshot " + shellQuote(request.screenshot);
  if (request.frames) options += " --frames " + std::to_string(*request.frames);
  for (auto [x, y] : request.clicks) options += " --click " + std::to_string(x) + "," + std::to_string(y);
  for (auto [x, y] : request.probes) options += " --probe " + std::to_string(x) + "," + std::to_string(y);
  if (!request.dir.empty()) options += " --dir " + shellQuote(request.dir);
  if (request.timeMs) options += " --time " + std::to_string(*request.timeMs);
  for (const auto& step : request.steps) options += " " + step.option + " " + shellQuote(step.value);
  for (const auto& r : request.regions)
    options += " --region " + std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.w) + "," +
               std::to_string(r.h);
  return options;
}

// One movie's report (a JSON object) read into a run.
inline RuffleRun readRun(std::string json, int exitCode) {
  RuffleRun run;
  run.exitCode = exitCode;
  run.json = std::move(json);
  run.loaded = run.json.find("\"loaded\": true") != std::string::npos;
  run.trace = readStringArray(run.json, "trace");
  run.warnings = readStringArray(run.json, "warnings");
  run.errors = readStringArray(run.json, "errors");
  for (size_t at = run.json.find("\"rgba\""); at != std::string::npos; at = run.json.find("\"rgba\"", at + 1)) {
    size_t open = run.json.find_first_of("[n", at + 6);
    if (open == std::string::npos || run.json[open] == 'n') {
      run.probes.push_back(std::nullopt);
      continue;
    }
    std::array<int, 4> rgba{};
    size_t pos = open + 1;
    for (int& channel : rgba) {
      while (pos < run.json.size() && !std::isdigit(static_cast<unsigned char>(run.json[pos]))) ++pos;
      channel = std::atoi(run.json.c_str() + pos);
      while (pos < run.json.size() && std::isdigit(static_cast<unsigned char>(run.json[pos]))) ++pos;
    }
    run.probes.push_back(rgba);
  }
  run.regionInk = readInk(run.json);
  return run;
}

// The objects of a JSON array of reports, as texts (strings inside them may hold braces).
inline std::vector<std::string> reportObjects(const std::string& json) {
  std::vector<std::string> objects;
  int depth = 0;
  size_t begin = 0;
  bool inString = false;
  for (size_t i = json.find('['); i != std::string::npos && i < json.size(); ++i) {
    const char c = json[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') inString = true;
    else if (c == '{' && depth++ == 0) begin = i;
    else if (c == '}' && --depth == 0) objects.push_back(json.substr(begin, i - begin + 1));
  }
  return objects;
}

} // namespace detail

inline RuffleRun PlayInRuffle(const RuffleRequest& request) {
  std::string json;
  const int exitCode = detail::runForReport(
      "node " + detail::shellQuote((playerFolder() / "play_swf.mjs").string()) + detail::movieOptions(request), json);
  return detail::readRun(std::move(json), exitCode);
}

// Several movies played one after another in one browser (starting the browser and Ruffle is
// most of a short run's time), each with its own folder, steps, probes and regions. One run per
// request, in order; when the browser run itself fails, every run holds its report.
inline std::vector<RuffleRun> PlayAllInRuffle(const std::vector<RuffleRequest>& requests) {
  if (requests.size() == 1) return {PlayInRuffle(requests[0])};
  std::string command = "node " + detail::shellQuote((playerFolder() / "play_swf.mjs").string());
  for (const auto& request : requests) command += detail::movieOptions(request);
  std::string json;
  const int exitCode = detail::runForReport(command, json);
  std::vector<std::string> objects = detail::reportObjects(json);
  if (objects.size() != requests.size()) objects.assign(requests.size(), json);
  std::vector<RuffleRun> runs;
  for (auto& object : objects) runs.push_back(detail::readRun(std::move(object), exitCode));
  return runs;
}

// A walk through served pages (page_walk.mjs): the steps use the options of that script.
struct PageWalk {
  int exitCode = -1;
  std::vector<std::string> pages, trace, warnings, errors, failedRequests;
  std::vector<int> regionInk; // per --region step, in order
  std::string json;
};

inline PageWalk WalkPages(const std::string& url, const std::vector<RuffleStep>& steps) {
  std::string command =
      "node " + detail::shellQuote((playerFolder() / "page_walk.mjs").string()) + " --url " + detail::shellQuote(url);
  for (const auto& step : steps) command += " " + step.option + " " + detail::shellQuote(step.value);
  PageWalk walk;
  walk.exitCode = detail::runForReport(command, walk.json);
  walk.pages = detail::readStringArray(walk.json, "pages");
  walk.trace = detail::readStringArray(walk.json, "trace");
  walk.warnings = detail::readStringArray(walk.json, "warnings");
  walk.errors = detail::readStringArray(walk.json, "errors");
  walk.failedRequests = detail::readStringArray(walk.json, "failedRequests");
  walk.regionInk = detail::readInk(walk.json);
  return walk;
}

} // namespace movelle::test
