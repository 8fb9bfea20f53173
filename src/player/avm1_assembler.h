// A small assembler for AVM1 byte code, so that the player's scripts stay readable text.
//
// One action per line; ';' starts a comment outside strings. Forms:
//   label:                          a jump target
//   push "text", 12, 1.5, 1.5f, true, false, null, undefined, r3
//   jump label / if label
//   function name(a, b) ... end     DefineFunction (name may be empty: "function (x)")
//   function2 name(a=r1, b) regs=4 preloadThis preloadGlobal ... end
//                                   DefineFunction2; parameters without "=rN" stay variables
//   gotoFrame 3, getUrl "url", "target", getUrl2 method [loadTarget] [loadVariables],
//   gotoFrame2 play|stop [bias], gotoLabel "l", setTarget "t", storeRegister 1,
//   waitForFrame frame, skip, waitForFrame2 skip
//   and every action without data by its name (stop, getVariable, callMethod ...).
// The strings pushed in one source become a constant pool at its start.
#pragma once

#include "swf/format/actions.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace movelle::player {

class AssemblyError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

struct AssembleOptions {
  bool constantPool = true;
};

// Throws AssemblyError naming `sourceName` and the line.
swf::TSWFActionList Assemble(std::string_view source, std::string_view sourceName = "script",
                             const AssembleOptions& options = {});

} // namespace movelle::player
