// The player's assembler: one table of (source, exact bytes) checked through the action codec,
// the constant pool, the errors it reports with their line, and the player scripts themselves.
#include "player/avm1_assembler.h"
#include "player/player_scripts.h"

#include "swf/format/action_codec.h"

#include <gtest/gtest.h>

namespace movelle::player {
namespace {

using namespace movelle::swf;
using Bytes = std::vector<uint8_t>;

// Serialises an action list with the codec's writer, so the tests compare bytes rather than action
// objects.
Bytes write(const TSWFActionList& list) {
  Bytes out;
  BitWriter w(out);
  WriteActionList(w, list);
  return out;
}

struct LineCase {
  const char* source;
  Bytes bytes;
};

// Actions from 0x80 up carry a two-byte little-endian length; "call" (0x9E) has a length of 0. In
// a push, the type byte comes first: 0 string with NUL, 7 four-byte integer (-2 is FE FF FF FF), 6
// double, 1 float, 5 boolean, 2 null, 3 undefined, 4 register. Jump offsets count from the end of
// the jump: in "back:", the jump spans bytes 1 to 5, so returning to byte 0 is -6, FA FF.
const LineCase kLines[] = {
    {"stop", {0x07}},
    {"  GetVariable   ; any case, comments after", {0x1C}},
    {"add2", {0x47}},
    {"callMethod", {0x52}},
    {"call", {0x9E, 0x00, 0x00}},
    {"push \"a\"", {0x96, 0x03, 0x00, 0x00, 0x61, 0x00}},
    {"push \"semi;colon\"", {0x96, 0x0C, 0x00, 0x00, 's', 'e', 'm', 'i', ';', 'c', 'o', 'l', 'o', 'n', 0x00}},
    {"push \"q\\\"\\\\\\n\"", {0x96, 0x06, 0x00, 0x00, 'q', '"', '\\', '\n', 0x00}},
    {"push 1", {0x96, 0x05, 0x00, 0x07, 0x01, 0x00, 0x00, 0x00}},
    {"push -2", {0x96, 0x05, 0x00, 0x07, 0xFE, 0xFF, 0xFF, 0xFF}},
    {"push 1.5", {0x96, 0x09, 0x00, 0x06, 0x00, 0x00, 0xF8, 0x3F, 0x00, 0x00, 0x00, 0x00}},
    {"push 1.5f", {0x96, 0x05, 0x00, 0x01, 0x00, 0x00, 0xC0, 0x3F}},
    {"push true, false", {0x96, 0x04, 0x00, 0x05, 0x01, 0x05, 0x00}},
    {"push null, undefined", {0x96, 0x02, 0x00, 0x02, 0x03}},
    {"push r3", {0x96, 0x02, 0x00, 0x04, 0x03}},
    {"gotoFrame 3", {0x81, 0x02, 0x00, 0x03, 0x00}},
    {"getUrl \"a\", \"_level3\"", {0x83, 0x0A, 0x00, 'a', 0x00, '_', 'l', 'e', 'v', 'e', 'l', '3', 0x00}},
    {"setTarget \"t\"", {0x8B, 0x02, 0x00, 't', 0x00}},
    {"gotoLabel \"l\"", {0x8C, 0x02, 0x00, 'l', 0x00}},
    {"storeRegister 2", {0x87, 0x01, 0x00, 0x02}},
    {"getUrl2 0, loadTarget", {0x9A, 0x01, 0x00, 0x02}},
    {"getUrl2 1, loadVariables", {0x9A, 0x01, 0x00, 0x41}},
    {"gotoFrame2 play", {0x9F, 0x01, 0x00, 0x01}},
    {"gotoFrame2 stop, 2", {0x9F, 0x03, 0x00, 0x02, 0x02, 0x00}},
    {"waitForFrame 5, 2", {0x8A, 0x03, 0x00, 0x05, 0x00, 0x02}},
    {"waitForFrame2 4", {0x8D, 0x01, 0x00, 0x04}},
    {"jump out\nout:", {0x99, 0x02, 0x00, 0x00, 0x00}},
    {"back:\nplay\njump back", {0x06, 0x99, 0x02, 0x00, 0xFA, 0xFF}},
    {"if skip\nstop\nskip:", {0x9D, 0x02, 0x00, 0x01, 0x00, 0x07}},
    {"function f(a)\nstop\nend", {0x9B, 0x08, 0x00, 'f', 0x00, 0x01, 0x00, 'a', 0x00, 0x01, 0x00, 0x07}},
    {"function ()\nend", {0x9B, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {"function2 g(a=r2, b) regs=3 preloadThis preloadGlobal\nend",
     {0x8E, 0x0F, 0x00, 'g', 0x00, 0x02, 0x00, 0x03, 0x01, 0x01, 0x02, 'a', 0x00, 0x00, 'b', 0x00, 0x00, 0x00}},
};

TEST(Avm1Assembler, EachFormGivesItsExactBytes) {
  for (const LineCase& c : kLines) {
    // The constant pool is switched off, so strings are pushed inline as the table expects.
    TSWFActionList list = Assemble(c.source, "test", {.constantPool = false});
    EXPECT_EQ(write(list), c.bytes) << c.source;
    // The codec reads the bytes back into the same bytes.
    Bytes withEnd = c.bytes;
    // The appended 0 is the end action that stops ReadActionList.
    withEnd.push_back(0);
    BitReader r(withEnd);
    EXPECT_EQ(write(ReadActionList(r, withEnd.size(), true)), c.bytes) << c.source;
  }
}

TEST(Avm1Assembler, PushedStringsShareOneConstantPoolAtTheStart) {
  // The default options build the pool. A string pushed inside a function body uses the same pool,
  // whose single pool action comes first. A push of type 8 takes a one-byte pool index, so the
  // function body is 5 bytes.
  TSWFActionList list = Assemble("push \"a\", \"b\"\nfunction f()\npush \"a\"\nend\n");
  const Bytes expected{0x88, 0x06, 0x00, 0x02, 0x00, 'a', 0x00, 'b', 0x00,         // pool "a", "b"
                       0x96, 0x04, 0x00, 0x08, 0x00, 0x08, 0x01,                     // push c0, c1
                       0x9B, 0x06, 0x00, 'f', 0x00, 0x00, 0x00, 0x05, 0x00,          // function f, 5 bytes
                       0x96, 0x02, 0x00, 0x08, 0x00};                                // push c0
  EXPECT_EQ(write(list), expected);
}

TEST(Avm1Assembler, FunctionNamesAndUrlsStayOutOfThePool) {
  TSWFActionList list = Assemble("getUrl \"x\", \"y\"\nfunction x()\nend\n");
  // Neither getUrl's strings nor the function name enter the pool, so with no pushed strings no
  // pool action is emitted at all.
  EXPECT_FALSE(std::holds_alternative<TSWFActionConstantPool>(list.front()));
}

struct ErrorCase {
  const char* source;
  const char* message; // part of the error text
};

// Messages are matched as parts of the error text; the ones for undefined labels, unclosed
// functions and range errors are matched without a line prefix.
const ErrorCase kErrors[] = {
    {"stop\nfly", "test:2: unknown action 'fly'"},
    {"push", "test:1: push needs at least one value"},
    {"push \"open", "test:1: unterminated string"},
    {"push 1,", "test:1: empty operand"},
    {"push x", "test:1: bad integer 'x'"},
    {"push \"a\\q\"", "test:1: unknown escape"},
    {"jump nowhere", "label 'nowhere' is used but never defined"},
    {"a:\na:", "test:2: label 'a' is defined twice"},
    {"end", "test:1: end without function"},
    {"function f()\nstop", "function 'f' has no end"},
    {"function2 f(a=r4) regs=3\nend", "test:1: register r4 is beyond regs="},
    {"function2 f() fast\nend", "unknown function2 option 'fast'"},
    {"stop 1", "test:1: 'stop' takes no operands"},
    {"gotoFrame 70000", "expected a number from 0 to 65535"},
    {"storeRegister r300", "register numbers go up to 255"},
    {"gotoFrame2 run", "gotoFrame2 takes play or stop"},
    {"getUrl2 3", "getUrl2 method is 0"},
};

TEST(Avm1Assembler, ErrorsNameTheSourceAndLine) {
  for (const ErrorCase& c : kErrors) {
    try {
      // The name "test" becomes the "test:N:" prefix of each message. ADD_FAILURE lets the loop go
      // on to the remaining cases.
      Assemble(c.source, "test");
      ADD_FAILURE() << "no error for: " << c.source;
    } catch (const AssemblyError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

TEST(Avm1Assembler, PlayerScriptsAssemble) {
  // MOVELLE_SOURCE_DIR comes from the build. The helpers text is placed before the player text,
  // and both are assembled as one source.
  const PlayerScripts scripts = LoadPlayerScripts(std::filesystem::path(MOVELLE_SOURCE_DIR) / "src/player/scripts");
  EXPECT_NO_THROW(Assemble(scripts.helpers + scripts.player, "player"));
  EXPECT_NO_THROW(Assemble(scripts.flv, "flv"));
}

TEST(Avm1Assembler, MissingScriptFolderIsNamed) {
  try {
    LoadPlayerScripts("/nonexistent/scripts");
    FAIL();
  } catch (const std::runtime_error& error) {
    // The error names the full path of helpers.asm under the missing folder.
    EXPECT_NE(std::string(error.what()).find("/nonexistent/scripts/helpers.asm"), std::string::npos);
  }
}

} // namespace
} // namespace movelle::player
