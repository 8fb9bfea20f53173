/*
 * Turns line-oriented AVM1 assembly text into a list of action records. Assemble cuts the source
 * into lines and hands each one to a LineAssembler. The LineAssembler parses the operation and
 * appends the matching action to the shared output list. It also keeps the labels, the function
 * end markers and the stack of open functions until finish checks that every opened function was
 * closed and every used label was placed. Any error throws AssemblyError with the source name and
 * the current line. When enabled, poolStrings then rewrites pushed strings as indices into a
 * constant pool put at the front.
 */
#include "player/avm1_assembler.h"

#include "swf/format/action_names.h"

#include <cctype>
#include <charconv>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

namespace movelle::player {

using namespace movelle::swf;

namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The code of an action without data, by its lower-case name.
std::optional<uint8_t> plainAction(const std::string& name) {
  // call is accepted through its own constant. Every other name is found by scanning codes 1 to
  // 0x7F, the range whose actions carry no data in the SWF format. An input name that begins with
  // "unknown" is always rejected.
  if (name == "call") return kActionCall;
  for (int code = 1; code < 0x80; ++code)
    if (lower(ActionName(static_cast<uint8_t>(code))) == name && name.rfind("unknown", 0) != 0)
      return static_cast<uint8_t>(code);
  return std::nullopt;
}

// Holds the state that crosses lines: markers by label name, which labels are placed, the open
// functions and the current line number used by fail. It writes into the caller's list, which must
// outlive it, as must the text behind sourceName.
class LineAssembler {
public:
  LineAssembler(std::string_view sourceName, TSWFActionList& out) : sourceName_(sourceName), out_(out) {}

  // Labels are recognised first, then operations with operands by name, and only then actions
  // without data, so a line that reaches plainAction must be a bare name.
  void line(int number, std::string_view text) {
    lineNumber_ = number;
    text = trim(stripComment(text));
    if (text.empty()) return;
    // A label is a trailing colon with no blank or quote before it, so "loop:" defines loop while
    // an operand string ending in a colon does not.
    if (text.back() == ':' && text.find_first_of(" \t\"") == std::string_view::npos) {
      std::string name(text.substr(0, text.size() - 1));
      TSWFOffsetMarker& marker = markerFor(name);
      // markerFor runs before the duplicate check, so a label already used by an earlier jump
      // keeps the id that jump received.
      if (placed_.count(name)) fail("label '" + name + "' is defined twice");
      placed_.insert({name, true});
      out_.push_back(marker);
      return;
    }
    // The operation ends at a blank or '(', so "function(a)" splits into "function" and "(a)".
    size_t split = text.find_first_of(" \t(");
    std::string op = lower(text.substr(0, split));
    std::string_view rest = split == std::string_view::npos ? std::string_view{} : trim(text.substr(split));
    if (op == "push") return push(rest);
    if (op == "jump") return out_.push_back(TSWFActionJump{{0, markerFor(word(rest)).Id}});
    if (op == "if") return out_.push_back(TSWFActionIf{{0, markerFor(word(rest)).Id}});
    if (op == "function") return function(rest, false);
    if (op == "function2") return function(rest, true);
    if (op == "end") return endFunction();
    if (op == "gotoframe") return out_.push_back(TSWFActionGotoFrame{static_cast<uint16_t>(number16(word(rest)))});
    if (op == "gotolabel") return out_.push_back(TSWFActionGoToLabel{string(rest)});
    if (op == "settarget") return out_.push_back(TSWFActionSetTarget{string(rest)});
    if (op == "storeregister") return out_.push_back(TSWFActionStoreRegister{registerNumber(word(rest))});
    if (op == "waitforframe2") return out_.push_back(TSWFActionWaitForFrame2{static_cast<uint8_t>(number16(word(rest)))});
    if (op == "geturl") {
      auto operands = split_(rest);
      if (operands.size() != 2) fail("getUrl takes a URL and a target");
      return out_.push_back(TSWFActionGetUrl{string(operands[0]), string(operands[1])});
    }
    if (op == "waitforframe") {
      auto operands = split_(rest);
      if (operands.size() != 2) fail("waitForFrame takes a frame and a skip count");
      return out_.push_back(TSWFActionWaitForFrame{static_cast<uint16_t>(number16(operands[0])),
                                                   static_cast<uint8_t>(number16(operands[1]))});
    }
    if (op == "geturl2") return getUrl2(rest);
    if (op == "gotoframe2") return gotoFrame2(rest);
    auto plain = plainAction(op);
    if (!plain) fail("unknown action '" + std::string(text.substr(0, split)) + "'");
    if (!rest.empty()) fail("'" + op + "' takes no operands");
    out_.push_back(TSWFActionPlain{*plain, {}});
  }

  // Runs after the last line, so its errors name the last line number.
  void finish() {
    if (!open_.empty()) fail("function '" + open_.back().name + "' has no end");
    for (const auto& [name, marker] : markers_)
      if (!placed_.count(name)) fail("label '" + name + "' is used but never defined");
  }

  [[noreturn]] void fail(const std::string& message) const {
    throw AssemblyError(std::string(sourceName_) + ":" + std::to_string(lineNumber_) + ": " + message);
  }

private:
  struct OpenFunction {
    std::string name;
    uint32_t endMarker;
  };

  // Inside a string a backslash skips the next character, so an escaped quote cannot end the
  // string; `push "a;b" ; note` keeps `push "a;b"`.
  static std::string_view stripComment(std::string_view text) {
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
      if (quoted && text[i] == '\\') ++i;
      else if (text[i] == '"') quoted = !quoted;
      else if (!quoted && text[i] == ';') return text.substr(0, i);
    }
    return text;
  }

  // Operands separated by commas outside strings.
  std::vector<std::string_view> split_(std::string_view text) const {
    std::vector<std::string_view> parts;
    bool quoted = false;
    size_t start = 0;
    // Runs one past the end so the last operand is flushed like the others. As a result, empty
    // text yields one empty part and fails, and "1,,2" fails too, so callers always get at least
    // one operand.
    for (size_t i = 0; i <= text.size(); ++i) {
      if (i < text.size() && quoted && text[i] == '\\') ++i;
      else if (i < text.size() && text[i] == '"') quoted = !quoted;
      else if (i == text.size() || (!quoted && text[i] == ',')) {
        std::string_view part = trim(text.substr(start, i - start));
        if (part.empty()) fail("empty operand");
        parts.push_back(part);
        start = i + 1;
      }
    }
    if (quoted) fail("unterminated string");
    return parts;
  }

  std::string word(std::string_view text) const {
    text = trim(text);
    if (text.empty() || text.find_first_of(" \t,\"") != std::string_view::npos) fail("expected one name or number");
    return std::string(text);
  }

  std::string string(std::string_view text) const {
    text = trim(text);
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') fail("expected a quoted string");
    std::string out;
    for (size_t i = 1; i + 1 < text.size(); ++i) {
      char c = text[i];
      if (c == '"') fail("unescaped quote in string");
      if (c != '\\') {
        out += c;
        continue;
      }
      // An escape needs a character before the closing quote: in "a\" the backslash would consume
      // the closing quote, so it fails.
      if (++i + 1 >= text.size()) fail("string ends in an escape");
      switch (text[i]) {
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      default: fail(std::string("unknown escape \\") + text[i]);
      }
    }
    return out;
  }

  long number16(std::string_view text) const {
    long value = 0;
    // from_chars must consume the whole text, so "12x" fails. A leading minus is parsed but
    // rejected by the range check, and a plus sign is not parsed at all.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > 65535)
      fail("expected a number from 0 to 65535, got '" + std::string(text) + "'");
    return value;
  }

  uint8_t registerNumber(std::string_view text) const {
    // Accepts both "r3" and "3"; the value is then limited to 0..255.
    if (!text.empty() && (text[0] == 'r' || text[0] == 'R')) text.remove_prefix(1);
    long value = number16(text);
    if (value > 255) fail("register numbers go up to 255");
    return static_cast<uint8_t>(value);
  }

  // Checks run in this order: quoted string, the four keywords in any case, a register as r
  // followed by a digit, then numbers. A trailing f or F makes a float, text without '.', 'e' or
  // 'E' an int32, and anything else a double. For example "2f" is float 2, "12" is an integer,
  // "1e3" is a double and "R3" is register 3.
  TPushValueInfo pushValue(std::string_view text) const {
    // split_ never yields an empty operand, so front() always has a character.
    if (text.front() == '"') return TPushValueInfo::String(string(text));
    std::string name = lower(text);
    if (name == "true") return TPushValueInfo::Boolean(true);
    if (name == "false") return TPushValueInfo::Boolean(false);
    if (name == "null") return TPushValueInfo::Null();
    if (name == "undefined") return TPushValueInfo::Undefined();
    if (name[0] == 'r' && name.size() > 1 && std::isdigit(static_cast<unsigned char>(name[1])))
      return TPushValueInfo::Register(registerNumber(text));
    bool isFloat = name.back() == 'f';
    std::string_view digits = isFloat ? text.substr(0, text.size() - 1) : text;
    const char* begin = digits.data();
    const char* end = begin + digits.size();
    if (!isFloat && digits.find_first_of(".eE") == std::string_view::npos) {
      int32_t integer = 0;
      // A value outside int32 sets ec and fails rather than wrapping.
      auto [stop, ec] = std::from_chars(begin, end, integer);
      if (ec != std::errc() || stop != end) fail("bad integer '" + std::string(text) + "'");
      return TPushValueInfo::Integer(integer);
    }
    double value = 0;
    auto [stop, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || stop != end) fail("bad number '" + std::string(text) + "'");
    return isFloat ? TPushValueInfo::Float(static_cast<float>(value)) : TPushValueInfo::Double(value);
  }

  void push(std::string_view rest) {
    if (rest.empty()) fail("push needs at least one value");
    TSWFActionPush action;
    // All operands go into one Push action, in source order.
    for (std::string_view operand : split_(rest)) action.Values.push_back(pushValue(operand));
    out_.push_back(std::move(action));
  }

  void getUrl2(std::string_view rest) {
    auto operands = split_(rest);
    TSWFActionGetURL2 action;
    // split_ returns at least one operand or fails, so at(0) always finds one.
    long method = number16(operands.at(0));
    if (method > 2) fail("getUrl2 method is 0 (none), 1 (GET) or 2 (POST)");
    action.SendVarsMethod = static_cast<uint8_t>(method);
    for (size_t i = 1; i < operands.size(); ++i) {
      std::string flag = lower(operands[i]);
      if (flag == "loadtarget") action.LoadTarget = true;
      else if (flag == "loadvariables") action.LoadVariables = true;
      else fail("getUrl2 flags are loadTarget and loadVariables");
    }
    out_.push_back(action);
  }

  void gotoFrame2(std::string_view rest) {
    auto operands = split_(rest);
    TSWFActionGotoFrame2 action;
    std::string mode = lower(operands.at(0));
    if (mode != "play" && mode != "stop") fail("gotoFrame2 takes play or stop");
    action.Play = mode == "play";
    if (operands.size() > 1) action.SceneBias = static_cast<uint16_t>(number16(operands[1]));
    out_.push_back(action);
  }

  // "name(a, b=r2) regs=3 preloadThis" or "(a)".
  void function(std::string_view rest, bool withRegisters) {
    size_t open = rest.find('(');
    size_t close = rest.find(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open)
      fail("function needs a parameter list in parentheses");
    std::string name(trim(rest.substr(0, open)));
    std::string_view params = trim(rest.substr(open + 1, close - open - 1));
    std::string_view options = trim(rest.substr(close + 1));
    // Each function gets an end marker named with a leading space and a running count, such as "
    // end1". Label and jump names cannot contain blanks, so these names never clash with them, and
    // markerFor leaves their Label empty.
    uint32_t endMarker = markerFor(" end" + std::to_string(++functionCount_)).Id;
    // The marker is marked placed at once so finish does not report it; the end line emits it.
    placed_.insert({" end" + std::to_string(functionCount_), true});
    // open_ works as a stack: end closes the innermost open function, which allows functions to
    // nest.
    open_.push_back({name.empty() ? "(anonymous)" : name, endMarker});
    if (!withRegisters) {
      if (!options.empty()) fail("function takes no options; use function2");
      TSWFActionDefineFunction action{name, {}, {0, endMarker}};
      if (!params.empty())
        for (std::string_view p : split_(params)) action.Params.push_back(word(p));
      out_.push_back(std::move(action));
      return;
    }
    TSWFActionDefineFunction2 action;
    action.Name = name;
    action.CodeEnd = {0, endMarker};
    if (!params.empty())
      for (std::string_view p : split_(params)) {
        size_t eq = p.find('=');
        TSWFRegisterParam param;
        param.Name = word(p.substr(0, eq));
        // Without "=rN" the parameter keeps the default Register value.
        if (eq != std::string_view::npos) param.Register = registerNumber(trim(p.substr(eq + 1)));
        action.Params.push_back(param);
      }
    const std::map<std::string, uint16_t> kFlags = {
        {"preloadparent", 0x8000}, {"preloadroot", 0x4000},     {"suppresssuper", 0x2000},
        {"preloadsuper", 0x1000},  {"suppressarguments", 0x0800}, {"preloadarguments", 0x0400},
        {"suppressthis", 0x0200},  {"preloadthis", 0x0100},     {"preloadglobal", 0x0001}};
    size_t at = 0;
    // options are trimmed, so stepping past each run of blanks ends the loop at the text's end.
    while (at < options.size()) {
      size_t next = options.find_first_of(" \t", at);
      std::string option = lower(options.substr(at, next - at));
      at = next == std::string_view::npos ? options.size() : options.find_first_not_of(" \t", next);
      if (option.rfind("regs=", 0) == 0) {
        long count = number16(std::string_view(option).substr(5));
        if (count > 255) fail("at most 255 registers");
        action.RegisterCount = static_cast<uint8_t>(count);
      } else if (auto flag = kFlags.find(option); flag != kFlags.end()) {
        action.Flags |= flag->second;
      } else {
        fail("unknown function2 option '" + option + "'");
      }
    }
    // Each parameter register must be below the count: with regs=3, b=r2 passes and b=r3 fails.
    // Register 0 is exempt from this check.
    for (const auto& p : action.Params)
      if (p.Register >= action.RegisterCount && p.Register != 0) fail("register r" + std::to_string(p.Register) + " is beyond regs=");
    out_.push_back(std::move(action));
  }

  // Emits the marker whose id the matching function action already refers to as its code end.
  void endFunction() {
    if (open_.empty()) fail("end without function");
    TSWFOffsetMarker marker;
    marker.Id = open_.back().endMarker;
    out_.push_back(marker);
    open_.pop_back();
  }

  // Ids count up from 1 in order of first mention and never repeat, because markers are never
  // removed. The same name always returns the same marker, so a jump may name a label defined on a
  // later line.
  TSWFOffsetMarker& markerFor(const std::string& name) {
    auto found = markers_.find(name);
    if (found == markers_.end()) {
      TSWFOffsetMarker marker;
      marker.Id = static_cast<uint32_t>(markers_.size() + 1);
      marker.Label = name.front() == ' ' ? std::string{} : name;
      found = markers_.emplace(name, marker).first;
    }
    return found->second;
  }

  std::string_view sourceName_;
  TSWFActionList& out_;
  int lineNumber_ = 0;
  int functionCount_ = 0;
  std::map<std::string, TSWFOffsetMarker> markers_;
  std::map<std::string, bool> placed_;
  std::vector<OpenFunction> open_;
};

// Replaces pushed strings by indices into one constant pool placed first. The pool's record
// length is 16 bits, so strings beyond that budget stay literal.
void poolStrings(TSWFActionList& list) {
  // bytes starts at 2 for the entry count and adds each string's length plus its terminating zero.
  // A string that would pass 65000 bytes, or would be entry 65536, stays literal. Example: push
  // "a", "b", "a" gives the pool [a, b], the values constant 0, 1, 0 and 6 bytes.
  std::vector<std::string> pool;
  std::unordered_map<std::string, uint16_t> index;
  size_t bytes = 2;
  for (auto& action : list) {
    auto* push = std::get_if<TSWFActionPush>(&action);
    if (!push) continue;
    for (auto& value : push->Values) {
      if (value.ValueType != PushType::String) continue;
      auto found = index.find(value.Text);
      if (found == index.end()) {
        if (bytes + value.Text.size() + 1 > 65000 || pool.size() >= 65535) continue;
        bytes += value.Text.size() + 1;
        found = index.emplace(value.Text, static_cast<uint16_t>(pool.size())).first;
        pool.push_back(value.Text);
      }
      // A repeated string reuses the index of its first occurrence.
      value = TPushValueInfo::Constant(found->second);
    }
  }
  if (!pool.empty()) list.insert(list.begin(), TSWFActionConstantPool{std::move(pool)});
}

} // namespace

TSWFActionList Assemble(std::string_view source, std::string_view sourceName, const AssembleOptions& options) {
  TSWFActionList list;
  LineAssembler assembler(sourceName, list);
  int number = 0;
  size_t start = 0;
  // The <= test means a source ending in a newline still feeds a final empty line, which is
  // ignored. Line numbers start at 1, and trim removes a trailing '\r'.
  while (start <= source.size()) {
    size_t end = source.find('\n', start);
    if (end == std::string_view::npos) end = source.size();
    assembler.line(++number, source.substr(start, end - start));
    start = end + 1;
  }
  // Label and function checks run before pooling, so errors are reported before any rewriting.
  assembler.finish();
  if (options.constantPool) poolStrings(list);
  return list;
}

} // namespace movelle::player
