; Small helpers of the player: text fields, XML text, name checks.
; Defined on the player's main timeline; later functions find them through their scope.
; Parameters and locals live in registers (function2).

; makeField(clip, name, x, y, w, h, size, color, bold, align, multiline) -> the new TextField.
; Device font "_sans"; the text is plain, never HTML.
function2 makeField(clip=r1, name=r2, x=r3, y=r4, w=r5, h=r6, size=r7, color=r8, bold=r9, align=r10, multiline=r11) regs=14
  push r1, 1, r1
  push "getNextHighestDepth"
  callMethod
  storeRegister 12
  pop
  push r6, r5, r4, r3, r12, r2, 6, r1
  push "createTextField"
  callMethod
  pop
  push r1, r2
  getMember
  storeRegister 12
  pop
  push r12, "html", false
  setMember
  push r12, "selectable", false
  setMember
  push r12, "multiline", r11
  setMember
  push r12, "wordWrap", r11
  setMember
  push 0, "TextFormat"
  newObject
  storeRegister 13
  pop
  push r13, "font", "_sans"
  setMember
  push r13, "size", r7
  setMember
  push r13, "color", r8
  setMember
  push r13, "bold", r9
  setMember
  push r13, "align", r10
  setMember
  push r13, 1, r12
  push "setNewTextFormat"
  callMethod
  pop
  push r12
  return
end

; setText(field, value): shows the value as plain text; undefined and null show nothing.
function2 setText(field=r1, value=r2) regs=3
  push r2, null
  equals2
  not
  if hasValue
  push ""
  storeRegister 2
  pop
hasValue:
  push r1, "text", r2
  toString
  setMember
end

; textOf(node): the text inside an element, or "".
function2 textOf(node=r1) regs=3
  push r1, null
  equals2
  if none
  push r1, "firstChild"
  getMember
  storeRegister 2
  push null
  equals2
  if none
  push r2, "nodeValue"
  getMember
  return
none:
  push ""
  return
end

; childNamed(node, name): the first child element of that name, or null.
function2 childNamed(node=r1, name=r2) regs=4
  push r1, null
  equals2
  if missing
  push r1, "firstChild"
  getMember
  storeRegister 3
  pop
nextChild:
  push r3, null
  equals2
  if missing
  push r3, "nodeName"
  getMember
  push r2
  equals2
  not
  if skipChild
  push r3
  return
skipChild:
  push r3, "nextSibling"
  getMember
  storeRegister 3
  pop
  jump nextChild
missing:
  push null
  return
end

; childText(node, name): the text of the named child, or "".
function2 childText(node=r1, name=r2) regs=3
  push r2, r1, 2, "childNamed"
  callFunction
  push 1, "textOf"
  callFunction
  return
end

; onlyChars(s, allowed): true when s is not empty and each of its characters is in allowed.
function2 onlyChars(s=r1, allowed=r2) regs=4
  push r1, "length"
  getMember
  push 1
  less2
  not
  if notEmpty
  push false
  return
notEmpty:
  push 0
  storeRegister 3
  pop
charLoop:
  push r3, r1, "length"
  getMember
  less2
  not
  if allGood
  push r3, 1, r1, "charAt"
  callMethod
  push 1, r2, "indexOf"
  callMethod
  push 0
  less2
  not
  if goodChar
  push false
  return
goodChar:
  push r3
  increment
  storeRegister 3
  pop
  jump charLoop
allGood:
  push true
  return
end

; plainAddress(s): true for a plain e-mail address: letters, digits and ._%+- around one "@",
; with a dot after it.
function2 plainAddress(s=r1) regs=3
  push "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._%+-@", r1, 2, "onlyChars"
  callFunction
  if charsOk
  push false
  return
charsOk:
  push "@", 1, r1, "indexOf"
  callMethod
  storeRegister 2
  push 1
  less2
  if badAddress
  push "@", 1, r1, "lastIndexOf"
  callMethod
  push r2
  equals2
  not
  if badAddress
  push ".", 1, r1, "lastIndexOf"
  callMethod
  push r2
  greater
  return
badAddress:
  push false
  return
end
