; The player: reads swfs.xml (and Model.xml for a user model), shows the presentation's title,
; author and slide list, and plays the slide movies data/Slide<N>.swf one after another.
;
; Slide movies call two functions by name, so both live on _global:
;   gotoSlide(index)  jump to the slide with this 0-based index (clamped to the slides there are)
;   pauseSlide()      hold the slide on this frame until the viewer clicks or presses a key
; and set _global.bPause = false before gotoSlide. _global.bPause is true while the viewer has
; paused the player. A slide ends on its last frame (its stop action); then the player waits
; for the viewer when the slide's WaitUser is "true", else goes on (back to the first slide
; after the last when Loop is "true").
;
; Values set before this script by the generator: previewMode, leftOnRight, stageW, stageH,
; topH, bottomH, leftW, textColor, panelTextColor, dimTextColor, hintBack, minShowMs.

push "inited"
getVariable
not
if firstRun
jump initDone
firstRun:
push "inited", true
setVariable
push "_global"
getVariable
push "bPause", false
setMember
push "current", -1
setVariable
push "count", 0
setVariable
push "held", false
setVariable
push "waiting", false
setVariable
push "ended", false
setVariable
push "ready", false
setVariable
push "dragging", false
setVariable
push "muted", false
setVariable
push "volume", 100
setVariable
push "loopPlay", false
setVariable
push "listRows", 9
setVariable
push "swfW", 720
setVariable
push "swfH", 540
setVariable
push "titles", 0, "Array"
newObject
setVariable
push "notes", 0, "Array"
newObject
setVariable
push "masters", 0, "Array"
newObject
setVariable
push "shownMaster", ""
setVariable
push "waits", 0, "Array"
newObject
setVariable
push "mc_viewmask"
getVariable
push 1, "mc_view"
getVariable
push "setMask"
callMethod
pop

; ---- layout ---------------------------------------------------------------------------------

; Places the slide view in the room the shown parts leave, and fits the slide into it.
function2 layoutView() regs=6
  push 0
  storeRegister 1          ; top
  pop
  push "mc_top"
  getVariable
  push "_visible"
  getMember
  not
  if noTop
  push "topH"
  getVariable
  storeRegister 1
  pop
noTop:
  push "stageH"
  getVariable
  push r1
  subtract
  storeRegister 2          ; height left
  pop
  push "mc_bottom"
  getVariable
  push "_visible"
  getMember
  not
  if noBottom
  push r2, "bottomH"
  getVariable
  subtract
  storeRegister 2
  pop
noBottom:
  push 0
  storeRegister 3          ; x
  pop
  push "stageW"
  getVariable
  storeRegister 4          ; width
  pop
  push "mc_left"
  getVariable
  push "_visible"
  getMember
  not
  if noLeft
  push r4, "leftW"
  getVariable
  subtract
  storeRegister 4
  pop
  push "mc_left"
  getVariable
  push "_y", r1
  setMember
  push "leftOnRight"
  getVariable
  if noLeft
  push "leftW"
  getVariable
  storeRegister 3
  pop
noLeft:
  push "viewX", r3
  setVariable
  push "viewY", r1
  setVariable
  push "viewW", r4
  setVariable
  push "viewH", r2
  setVariable
  push 0, "fitSlide"
  callFunction
  pop
end

; placeClip(clip, x, y, xscale, yscale)
function2 placeClip(clip=r1, x=r2, y=r3, xscale=r4, yscale=r5) regs=6
  push r1, "_x", r2
  setMember
  push r1, "_y", r3
  setMember
  push r1, "_xscale", r4
  setMember
  push r1, "_yscale", r5
  setMember
end

; Scales the slide holder so the slide fits the view with a margin, centred; the paper behind
; it and its mask (100 x 100 squares) cover the same box.
function2 fitSlide() regs=7
  push "viewW"
  getVariable
  push 16
  subtract
  push "swfW"
  getVariable
  divide
  storeRegister 1
  pop
  push "viewH"
  getVariable
  push 16
  subtract
  push "swfH"
  getVariable
  divide
  storeRegister 2
  push r1
  less2
  not
  if keepWidthScale
  push r2
  storeRegister 1
  pop
keepWidthScale:
  push "swfW"
  getVariable
  push r1
  multiply
  storeRegister 3          ; shown width
  pop
  push "swfH"
  getVariable
  push r1
  multiply
  storeRegister 4          ; shown height
  pop
  push "viewX"
  getVariable
  push "viewW"
  getVariable
  push r3
  subtract
  push 2
  divide
  add2
  storeRegister 5          ; left
  pop
  push "viewY"
  getVariable
  push "viewH"
  getVariable
  push r4
  subtract
  push 2
  divide
  add2
  storeRegister 6          ; top
  pop
  push r1, 100
  multiply
  storeRegister 1
  pop
  push r1, r1, r6, r5, "mc_view"
  getVariable
  push 5, "placeClip"
  callFunction
  pop
  push r4, r3, r6, r5, "mc_viewmask"
  getVariable
  push 5, "placeClip"
  callFunction
  pop
  push r4, r3, r6, r5, "mc_viewframe"
  getVariable
  push 5, "placeClip"
  callFunction
  pop
  push 100, 100, "viewY"
  getVariable
  push "viewH"
  getVariable
  add2
  push 34
  subtract
  push "viewX"
  getVariable
  push "viewW"
  getVariable
  push 360
  subtract
  push 2
  divide
  add2
  push "hint"
  getVariable
  push 5, "placeClip"
  callFunction
  pop
end

; showParts(top, bottom, left): the parts a frame of the main timeline shows.
function2 showParts(top=r1, bottom=r2, left=r3) regs=4
  push "mc_top"
  getVariable
  push "_visible", r1
  setMember
  push "mc_bottom"
  getVariable
  push "_visible", r2
  setMember
  push "mc_left"
  getVariable
  push "_visible", r3
  setMember
  push 0, "layoutView"
  callFunction
  pop
end

; ---- text fields ----------------------------------------------------------------------------

push false, "left", true, "textColor"
getVariable
push 18, 30, 640, 0, 0, "txt", "mc_top"
getVariable
push "mc_title"
getMember
push 11, "makeField"
callFunction
pop
push false, "center", true, "textColor"
getVariable
push 12, 20, 190, 0, 0, "txt", "mc_bottom"
getVariable
push "mc_count"
getMember
push 11, "makeField"
callFunction
pop
push false, "left", true, "panelTextColor"
getVariable
push 13, 20, 134, 0, 0, "txt", "mc_left"
getVariable
push "mc_author"
getMember
push "mc_name"
getMember
push 11, "makeField"
callFunction
pop
push false, "left", false, "linkColor"
getVariable
push 11, 18, 134, 0, 0, "txt", "mc_left"
getVariable
push "mc_author"
getMember
push "mc_email"
getMember
push 11, "makeField"
callFunction
pop
push true, "left", false, "dimTextColor"
getVariable
push 11, 46, 200, 0, 0, "txt", "mc_left"
getVariable
push "mc_author"
getMember
push "mc_bio"
getMember
push 11, "makeField"
callFunction
pop
push true, "left", false, "panelTextColor"
getVariable
push 11, 88, 196, 22, 2, "txt", "mc_left"
getVariable
push "mc_notes"
getMember
push 11, "makeField"
callFunction
pop
push false, "center", true, "textColor"
getVariable
push 13, 26, 360, 0, 0, "hint", "this"
getVariable
push 11, "makeField"
callFunction
storeRegister 0
pop
push r0, "background", true
setMember
push r0, "backgroundColor", "hintBack"
getVariable
setMember
push r0, "_visible", false
setMember

; ---- state shown to the viewer --------------------------------------------------------------

; showHint(text) / hideHint()
function2 showHint(text=r1) regs=2
  push r1, "hint"
  getVariable
  push 2, "setText"
  callFunction
  pop
  push "hint"
  getVariable
  push "_visible", true
  setMember
end

function2 hideHint() regs=1
  push "hint"
  getVariable
  push "_visible", false
  setMember
end

; Slide number, notes, play state and the list's highlight of the current slide.
function2 updateInfo() regs=4
  push "current"
  getVariable
  push 0
  less2
  if noSlide
  push "Slide ", "current"
  getVariable
  push 1
  add2
  add2
  push " of "
  add2
  push "count"
  getVariable
  add2
  push "mc_bottom"
  getVariable
  push "mc_count"
  getMember
  push "txt"
  getMember
  push 2, "setText"
  callFunction
  pop
  push "notes"
  getVariable
  push "current"
  getVariable
  getMember
  push "mc_left"
  getVariable
  push "mc_notes"
  getMember
  push "txt"
  getMember
  push 2, "setText"
  callFunction
  pop
  push "mc_left"
  getVariable
  push "mc_notes"
  getMember
  push "txt"
  getMember
  push "scroll", 1
  setMember
noSlide:
  push "mc_bottom"
  getVariable
  push "btn_play"
  getMember
  push "_visible", "_global"
  getVariable
  push "bPause"
  getMember
  setMember
  push "mc_bottom"
  getVariable
  push "btn_pause"
  getMember
  push "_visible", "_global"
  getVariable
  push "bPause"
  getMember
  not
  setMember
  push 0, "updateList"
  callFunction
  pop
end

; The slide list shows listRows rows around the current slide.
function2 updateList() regs=6
  push "mc_left"
  getVariable
  push "mc_list"
  getMember
  push "rows"
  getMember
  storeRegister 1
  pop
  push "current"
  getVariable
  push "listRows"
  getVariable
  push 1
  subtract
  push 2
  divide
  toInteger
  subtract
  storeRegister 2          ; first row shown
  push "count"
  getVariable
  push "listRows"
  getVariable
  subtract
  greater
  not
  if firstFits
  push "count"
  getVariable
  push "listRows"
  getVariable
  subtract
  storeRegister 2
  pop
firstFits:
  push r2, 0
  less2
  not
  if firstPositive
  push 0
  storeRegister 2
  pop
firstPositive:
  push 0
  storeRegister 3
  pop
rowLoop:
  push r3, "count"
  getVariable
  less2
  not
  if rowsDone
  push r1, "row", r3
  add2
  getMember
  storeRegister 4
  pop
  push r4, "_y", r3, r2
  subtract
  push 20
  multiply
  setMember
  push r4, "_visible", r3, r2
  less2
  not
  push r3, r2, "listRows"
  getVariable
  add2
  less2
  and
  setMember
  push r3
  increment
  storeRegister 3
  pop
  jump rowLoop
rowsDone:
  push r1, "hilite"
  getMember
  push "_y", "current"
  getVariable
  push r2
  subtract
  push 20
  multiply
  setMember
  push r1, "hilite"
  getMember
  push "_visible", "current"
  getVariable
  push 0
  less2
  not
  setMember
end

; One clickable row per slide: "N. title".
function2 buildList() regs=6
  push "mc_left"
  getVariable
  push "mc_list"
  getMember
  push "rows"
  getMember
  storeRegister 1
  pop
  push 0
  storeRegister 2
  pop
buildLoop:
  push r2, "count"
  getVariable
  less2
  not
  if buildDone
  push r2, 10
  add2
  push "row", r2
  add2
  push 2, r1, "createEmptyMovieClip"
  callMethod
  pop
  push r1, "row", r2
  add2
  getMember
  storeRegister 3
  pop
  push r3, "index", r2
  setMember
  ; a see-through rectangle makes the whole row clickable
  push 0, 16777215, 2, r3, "beginFill"
  callMethod
  pop
  push 0, 0, 2, r3, "moveTo"
  callMethod
  pop
  push 0, 196, 2, r3, "lineTo"
  callMethod
  pop
  push 20, 196, 2, r3, "lineTo"
  callMethod
  pop
  push 20, 0, 2, r3, "lineTo"
  callMethod
  pop
  push 0, 0, 2, r3, "lineTo"
  callMethod
  pop
  push 0, r3, "endFill"
  callMethod
  pop
  push false, "left", false, "panelTextColor"
  getVariable
  push 12, 20, 188, 1, 4, "txt", r3, 11, "makeField"
  callFunction
  storeRegister 4
  pop
  push r2, 1
  add2
  push ". "
  add2
  push "titles"
  getVariable
  push r2
  getMember
  add2
  push r4, 2, "setText"
  callFunction
  pop
  push r3, "onRelease"
  function ()
    push "_global"
    getVariable
    push "bPause", false
    setMember
    push "this"
    getVariable
    push "index"
    getMember
    push 1, "gotoSlide"
    callFunction
    pop
  end
  setMember
  push r2
  increment
  storeRegister 2
  pop
  jump buildLoop
buildDone:
  push 0, "updateList"
  callFunction
  pop
end

; ---- slides ---------------------------------------------------------------------------------

push "slideLoader", 0, "MovieClipLoader"
newObject
setVariable
push "slideEvents", 0, "Object"
newObject
setVariable
push "slideEvents"
getVariable
push "onLoadInit"
function2 (clip=r1) regs=2
  push "ready", true
  setVariable
  push "_global"
  getVariable
  push "bPause"
  getMember
  not
  if loadedPlaying
  push 0, r1, "stop"
  callMethod
  pop
loadedPlaying:
end
setMember
push "slideEvents"
getVariable
push "onLoadError"
function2 (clip=r1) regs=2
  push "ready", true
  setVariable
  push "The slide movie could not be loaded.", 1, "showHint"
  callFunction
  pop
end
setMember
push "slideEvents"
getVariable
push 1, "slideLoader"
getVariable
push "addListener"
callMethod
pop

; masterName(text): the text when it names a master movie (TMaster<digits>.swf or
; SMaster<digits>.swf), else "". swfs.xml is downloaded with the presentation, so it may name
; nothing but a master beside the slides.
function2 masterName(text=r1) regs=4
  push r1, "length"
  getMember
  storeRegister 2          ; length
  push 12
  less2
  if tooShort
  push 7, 0, 2, r1, "substring"
  callMethod
  storeRegister 3
  push "TMaster"
  equals2
  push r3, "SMaster"
  equals2
  or
  not
  if notMaster
  push r2, 4
  subtract
  push 1, r1, "substring"
  callMethod
  push ".swf"
  equals2
  not
  if notMaster
  push "0123456789", r2, 4
  subtract
  push 7, 2, r1, "substring"
  callMethod
  push 2, "onlyChars"
  callFunction
  not
  if notMaster
  push r1
  return
tooShort:
notMaster:
  push ""
  return
end

; showMaster(name): loads the named master movie under the slide, or empties that place for "".
; A master already there stays, so slides of one master do not flash between them.
function2 showMaster(name=r1) regs=2
  ; a slide past the read list (the settings' preview reads none) has no master
  push r1
  typeOf
  push "string"
  equals2
  if isText
  push ""
  storeRegister 1
  pop
isText:
  push r1, "shownMaster"
  getVariable
  equals2
  if masterKept
  push "shownMaster", r1
  setVariable
  push r1, ""
  equals2
  if noMaster
  push "data/", r1
  add2
  push 1, "mc_view"
  getVariable
  push "mc_master"
  getMember
  push "loadMovie"
  callMethod
  pop
  push "master ", r1
  add2
  trace
  push undefined
  return
noMaster:
  push 0, "mc_view"
  getVariable
  push "mc_master"
  getMember
  push "unloadMovie"
  callMethod
  pop
  push "no master"
  trace
masterKept:
end

; gotoSlide(index): shows the slide with this 0-based index, clamped to the slides there are.
push "_global"
getVariable
push "gotoSlide"
function2 (index=r1) regs=3
  push "count"
  getVariable
  push 1
  less2
  if noSlides
  push r1
  toNumber
  push 1, "Math"
  getVariable
  push "floor"
  callMethod
  storeRegister 1
  push 1, "isNaN"
  callFunction
  not
  if isNumber
  push 0
  storeRegister 1
  pop
isNumber:
  push r1, 0
  less2
  not
  if notBelow
  push 0
  storeRegister 1
  pop
notBelow:
  push "count"
  getVariable
  push 1
  subtract
  push r1
  less2
  not
  if notAbove
  push "count"
  getVariable
  push 1
  subtract
  storeRegister 1
  pop
notAbove:
  push "current", r1
  setVariable
  push "held", false
  setVariable
  push "waiting", false
  setVariable
  push "ended", false
  setVariable
  push "ready", false
  setVariable
  push "shownAt", 0, "getTimer"
  callFunction
  setVariable
  push 0, "hideHint"
  callFunction
  pop
  push "masters"
  getVariable
  push r1
  getMember
  push 1, "showMaster"
  callFunction
  pop
  ; the file name follows the slide's position, whatever swfs.xml names
  push "mc_view"
  getVariable
  push "mc_slide"
  getMember
  push "data/Slide", r1, 1
  add2
  add2
  push ".swf"
  add2
  push 2, "slideLoader"
  getVariable
  push "loadClip"
  callMethod
  pop
  push 0, "updateInfo"
  callFunction
  pop
  push "slide ", r1, 1
  add2
  add2
  push " of "
  add2
  push "count"
  getVariable
  add2
  trace
noSlides:
end
setMember

; pauseSlide(): holds the slide on this frame until the viewer clicks or presses a key.
push "_global"
getVariable
push "pauseSlide"
function2 () regs=1
  push 0, "mc_view"
  getVariable
  push "mc_slide"
  getMember
  push "stop"
  callMethod
  pop
  push "held", true
  setVariable
  push "Click or press a key to continue", 1, "showHint"
  callFunction
  pop
  push "slide held"
  trace
end
setMember

; resume(): goes on after a hold or, at the end of a slide that waits, to the next slide.
function2 resume() regs=1
  push "held"
  getVariable
  not
  if notHeld
  push "held", false
  setVariable
  push 0, "hideHint"
  callFunction
  pop
  push "slide resumed"
  trace
  push "_global"
  getVariable
  push "bPause"
  getMember
  if stillPaused
  push 0, "mc_view"
  getVariable
  push "mc_slide"
  getMember
  push "play"
  callMethod
  pop
stillPaused:
  push undefined
  return
notHeld:
  push "waiting"
  getVariable
  not
  if notWaiting
  push 0, "advance"
  callFunction
  pop
notWaiting:
end

; The next slide, the first after the last when Loop is on, else the end.
function2 advance() regs=1
  push "current"
  getVariable
  push "count"
  getVariable
  push 1
  subtract
  less2
  not
  if atLast
  push "current"
  getVariable
  push 1
  add2
  push 1, "gotoSlide"
  callFunction
  pop
  push undefined
  return
atLast:
  push "loopPlay"
  getVariable
  not
  if noLoop
  push 0, 1, "gotoSlide"
  callFunction
  pop
  push undefined
  return
noLoop:
  push "waiting", false
  setVariable
  push "End of the presentation", 1, "showHint"
  callFunction
  pop
  push "presentation end"
  trace
end

; Called each frame: notices the end of a slide (its last frame) and moves on.
function2 tick() regs=3
  push "dragging"
  getVariable
  not
  if notDragging
  push 0, "volumeFromKnob"
  callFunction
  pop
notDragging:
  push "ready"
  getVariable
  not
  push "ended"
  getVariable
  or
  push "held"
  getVariable
  or
  push "_global"
  getVariable
  push "bPause"
  getMember
  or
  if tickDone
  push "mc_view"
  getVariable
  push "mc_slide"
  getMember
  storeRegister 1
  push "_totalframes"
  getMember
  push 1
  less2
  if tickDone
  push r1, "_currentframe"
  getMember
  push r1, "_totalframes"
  getMember
  less2
  if tickDone
  push 0, "getTimer"
  callFunction
  push "shownAt"
  getVariable
  subtract
  push "minShowMs"
  getVariable
  less2
  if tickDone
  push "ended", true
  setVariable
  push "slide end"
  trace
  push "waits"
  getVariable
  push "current"
  getVariable
  getMember
  not
  if noWait
  push "waiting", true
  setVariable
  push "Click or press a key for the next slide", 1, "showHint"
  callFunction
  pop
  push undefined
  return
noWait:
  push 0, "advance"
  callFunction
  pop
tickDone:
end

; ---- controls -------------------------------------------------------------------------------

; play/pause: _global.bPause holds the slide until the viewer plays again
function2 setPaused(paused=r1) regs=2
  push "_global"
  getVariable
  push "bPause", r1
  setMember
  push r1
  not
  if playNow
  push 0, "mc_view"
  getVariable
  push "mc_slide"
  getMember
  push "stop"
  callMethod
  pop
  jump pausedDone
playNow:
  push "held"
  getVariable
  if pausedDone
  push 0, "mc_view"
  getVariable
  push "mc_slide"
  getMember
  push "play"
  callMethod
  pop
pausedDone:
  push 0, "updateInfo"
  callFunction
  pop
end

; volume: the knob runs over 60 pixels of its track
function2 volumeFromKnob() regs=2
  push "mc_bottom"
  getVariable
  push "mc_volume"
  getMember
  push "knob"
  getMember
  push "_x"
  getMember
  push 60
  divide
  push 100
  multiply
  push 1, "Math"
  getVariable
  push "round"
  callMethod
  storeRegister 1
  pop
  push "volume", r1
  setVariable
  push 0, "applyVolume"
  callFunction
  pop
end

function2 applyVolume() regs=2
  push "volume"
  getVariable
  storeRegister 1
  pop
  push "muted"
  getVariable
  not
  if notMuted
  push 0
  storeRegister 1
  pop
notMuted:
  push r1, 1, "globalSound"
  getVariable
  push "setVolume"
  callMethod
  pop
  push "mc_bottom"
  getVariable
  push "btn_mute"
  getMember
  push "_visible", "muted"
  getVariable
  setMember
  push "mc_bottom"
  getVariable
  push "btn_sound"
  getMember
  push "_visible", "muted"
  getVariable
  not
  setMember
end

push "globalSound", 0, "Sound"
newObject
setVariable

; Wires a button of a bar to a function of the player, called without arguments.
function2 wire(button=r1, action=r2) regs=3
  push r1, "action", r2
  setMember
  push r1, "onRelease"
  function ()
    push "this"
    getVariable
    push "action"
    getMember
    ; the action names one of the player's functions
    push 0, "this"
    getVariable
    push "action"
    getMember
    callFunction
    pop
  end
  setMember
end

function2 goFirst() regs=1
  push 0, 1, "gotoSlide"
  callFunction
  pop
end

function2 goPrev() regs=1
  push "current"
  getVariable
  push 1
  subtract
  push 1, "gotoSlide"
  callFunction
  pop
end

function2 goNext() regs=1
  push "current"
  getVariable
  push 1
  add2
  push 1, "gotoSlide"
  callFunction
  pop
end

function2 goLast() regs=1
  push "count"
  getVariable
  push 1
  subtract
  push 1, "gotoSlide"
  callFunction
  pop
end

function2 doPlay() regs=1
  push false, 1, "setPaused"
  callFunction
  pop
end

function2 doPause() regs=1
  push true, 1, "setPaused"
  callFunction
  pop
end

function2 doMute() regs=1
  push "muted", true
  setVariable
  push 0, "applyVolume"
  callFunction
  pop
end

function2 doUnmute() regs=1
  push "muted", false
  setVariable
  push 0, "applyVolume"
  callFunction
  pop
end

function2 toggleNotes() regs=2
  push "mc_left"
  getVariable
  push "mc_notes"
  getMember
  storeRegister 1
  push "_visible", r1, "_visible"
  getMember
  not
  setMember
end

; The address is shown as plain text; it becomes a mailto: link only when it is a plain address.
function2 mailAuthor() regs=1
  push "mailAddress"
  getVariable
  push 1, "plainAddress"
  callFunction
  not
  if noMail
  push "mailto:", "mailAddress"
  getVariable
  add2
  push "_self"
  getUrl2 0
noMail:
end

push "player", "this"
getVariable
setVariable
push "mc_bottom"
getVariable
storeRegister 0
pop
push "goFirst", r0, "btn_first"
getMember
push 2, "wire"
callFunction
pop
push "goPrev", r0, "btn_prev"
getMember
push 2, "wire"
callFunction
pop
push "goNext", r0, "btn_next"
getMember
push 2, "wire"
callFunction
pop
push "goLast", r0, "btn_last"
getMember
push 2, "wire"
callFunction
pop
push "doPlay", r0, "btn_play"
getMember
push 2, "wire"
callFunction
pop
push "doPause", r0, "btn_pause"
getMember
push 2, "wire"
callFunction
pop
push "doMute", r0, "btn_sound"
getMember
push 2, "wire"
callFunction
pop
push "doUnmute", r0, "btn_mute"
getMember
push 2, "wire"
callFunction
pop
push "toggleNotes", "mc_top"
getVariable
push "mc_note"
getMember
push "btn"
getMember
push 2, "wire"
callFunction
pop
push "mailAuthor", "mc_left"
getVariable
push "mc_author"
getMember
push "mc_email"
getMember
push 2, "wire"
callFunction
pop
push "mc_top"
getVariable
push "mc_attach"
getMember
push "_visible", false
setMember

; the volume knob is dragged along its track
push r0, "mc_volume"
getMember
push "knob"
getMember
storeRegister 1
pop
push r1, "onPress"
function ()
  push 0, 60, 0, 0, false, 5, "this"
  getVariable
  push "startDrag"
  callMethod
  pop
  push "dragging", true
  setVariable
end
setMember
push r1, "onRelease"
function ()
  push 0, "this"
  getVariable
  push "stopDrag"
  callMethod
  pop
  push "dragging", false
  setVariable
  push 0, "volumeFromKnob"
  callFunction
  pop
end
setMember
push r1, "onReleaseOutside", r1, "onRelease"
getMember
setMember

; keys: right, page down: next (or go on); space, enter: go on; left, page up: previous;
; home, end: first, last
push "keys", 0, "Object"
newObject
setVariable
push "keys"
getVariable
push "onKeyDown"
function2 () regs=2
  push 0, "Key"
  getVariable
  push "getCode"
  callMethod
  storeRegister 1
  pop
  push r1, 32
  equals2
  push r1, 13
  equals2
  or
  not
  if notContinue
  push 0, "resume"
  callFunction
  pop
  push undefined
  return
notContinue:
  push r1, 39
  equals2
  push r1, 34
  equals2
  or
  not
  if notNext
  push "held"
  getVariable
  push "waiting"
  getVariable
  or
  not
  if plainNext
  push 0, "resume"
  callFunction
  pop
  push undefined
  return
plainNext:
  push 0, "goNext"
  callFunction
  pop
  push undefined
  return
notNext:
  push r1, 37
  equals2
  push r1, 33
  equals2
  or
  not
  if notPrev
  push 0, "goPrev"
  callFunction
  pop
notPrev:
  push r1, 36
  equals2
  not
  if notHome
  push 0, "goFirst"
  callFunction
  pop
notHome:
  push r1, 35
  equals2
  not
  if notEnd
  push 0, "goLast"
  callFunction
  pop
notEnd:
end
setMember
push "keys"
getVariable
push 1, "Key"
getVariable
push "addListener"
callMethod
pop

; a click on the slide view goes on after a hold or at the end of a waiting slide
push "clicks", 0, "Object"
newObject
setVariable
push "clicks"
getVariable
push "onMouseDown"
function2 () regs=3
  push "player"
  getVariable
  push "_xmouse"
  getMember
  storeRegister 1
  pop
  push "player"
  getVariable
  push "_ymouse"
  getMember
  storeRegister 2
  pop
  push r1, "viewX"
  getVariable
  less2
  if outside
  push r2, "viewY"
  getVariable
  less2
  if outside
  push "viewX"
  getVariable
  push "viewW"
  getVariable
  add2
  push r1
  less2
  if outside
  push "viewY"
  getVariable
  push "viewH"
  getVariable
  add2
  push r2
  less2
  if outside
  push 0, "resume"
  callFunction
  pop
outside:
end
setMember
push "clicks"
getVariable
push 1, "Mouse"
getVariable
push "addListener"
callMethod
pop

; ---- pictures, music, configuration ---------------------------------------------------------

; Logo and photo are fitted into the box their holder's parent names (boxW x boxH).
push "imageLoader", 0, "MovieClipLoader"
newObject
setVariable
push "imageEvents", 0, "Object"
newObject
setVariable
push "imageEvents"
getVariable
push "onLoadInit"
function2 (clip=r1) regs=4
  push r1, "_parent"
  getMember
  push "boxW"
  getMember
  push r1, "_width"
  getMember
  divide
  storeRegister 2
  pop
  push r1, "_parent"
  getMember
  push "boxH"
  getMember
  push r1, "_height"
  getMember
  divide
  storeRegister 3
  push r2
  less2
  not
  if widthRules
  push r3
  storeRegister 2
  pop
widthRules:
  push r1, "_xscale", r2, 100
  multiply
  setMember
  push r1, "_yscale", r2, 100
  multiply
  setMember
end
setMember
push "mc_left"
getVariable
push "mc_logo"
getMember
storeRegister 1
push "boxW", 200
setMember
push r1, "boxH", 60
setMember
push "mc_left"
getVariable
push "mc_author"
getMember
push "mc_photo"
getMember
storeRegister 1
push "boxW", 60
setMember
push r1, "boxH", 60
setMember
push "imageEvents"
getVariable
push 1, "imageLoader"
getVariable
push "addListener"
callMethod
pop

; Background music, looped. The file sits beside the player or, as the project's shared
; music, one folder up.
function2 startMusic() regs=3
  push 31000, "mc_music", 2, "player"
  getVariable
  push "createEmptyMovieClip"
  callMethod
  pop
  push "player"
  getVariable
  push "mc_music"
  getMember
  push 1, "Sound"
  newObject
  storeRegister 1
  pop
  push "music", r1
  setVariable
  push r1, "onLoad"
  function2 (ok=r2) regs=3 preloadThis
    ; preloadThis puts "this" in r1
    push r2
    not
    if musicMissing
    push 1, 0, 2, r1, "start"
    callMethod
    pop
    push undefined
    return
  musicMissing:
    push r1, "triedUp"
    getMember
    if musicGone
    push r1, "triedUp", true
    setMember
    push false, "../sound.mp3", 2, r1, "loadSound"
    callMethod
    pop
  musicGone:
  end
  setMember
  push r1, "onSoundComplete"
  function ()
    push 1, 0, 2, "this"
    getVariable
    push "start"
    callMethod
    pop
  end
  setMember
  push false, "sound.mp3", 2, r1, "loadSound"
  callMethod
  pop
end

; Loads a picture into a holder clip when the configuration names the expected file; returns
; whether it does.
function2 loadPicture(holder=r1, name=r2, expected=r3) regs=4
  push r2, r3
  equals2
  not
  if noPicture
  push r1, r2, 2, "imageLoader"
  getVariable
  push "loadClip"
  callMethod
  pop
  push true
  return
noPicture:
  push false
  return
end

; The presentation's name: the file name of FileName without folder and extension.
function2 presentationName(path=r1) regs=4
  push "\\", 1, r1, "lastIndexOf"
  callMethod
  push "/", 1, r1, "lastIndexOf"
  callMethod
  storeRegister 2
  less2
  if slashLast
  push "\\", 1, r1, "lastIndexOf"
  callMethod
  storeRegister 2
  pop
slashLast:
  push r2, 1
  add2
  push 1, r1, "substring"
  callMethod
  storeRegister 1
  pop
  push ".", 1, r1, "lastIndexOf"
  callMethod
  storeRegister 3
  push 1
  less2
  if noExtension
  push r3, 0, 2, r1, "substring"
  callMethod
  return
noExtension:
  push r1
  return
end

; Reads swfs.xml: player settings, author, slide index; then shows the first slide.
; The left panel from the top: the logo and the author block when the model shows them and they
; have something to show, then the slide list, which takes the room down to the notes.
function2 packLeftPanel() regs=4
  push "mc_left"
  getVariable
  storeRegister 1
  pop
  push 10
  storeRegister 2          ; next free y
  pop
  push r1, "mc_logo"
  getMember
  storeRegister 3
  push "_visible"
  getMember
  push r3, "_alpha"
  getMember
  push 0
  greater
  and
  not
  if noLogoRoom
  push r2, 70
  add2
  storeRegister 2
  pop
noLogoRoom:
  push r1, "mc_author"
  getMember
  storeRegister 3
  push "_y", r2
  setMember
  push r3, "_visible"
  getMember
  push r3, "_alpha"
  getMember
  push 0
  greater
  and
  not
  if noAuthorRoom
  push r2, 116
  add2
  storeRegister 2
  pop
noAuthorRoom:
  push r1, "mc_list"
  getMember
  push "_y", r2
  setMember
  ; rows of 20 pixels below the 22-pixel heading, down to the notes box (8 pixels apart)
  push "listRows", r1, "mc_notes"
  getMember
  push "_y"
  getMember
  push 8
  subtract
  push r2
  subtract
  push 22
  subtract
  push 20
  divide
  toInteger
  setVariable
  push 0, "updateList"
  callFunction
  pop
end

function2 readConfig(doc=r1) regs=8
  push "swfs", r1, 2, "childNamed"
  callFunction
  storeRegister 2
  push null
  equals2
  not
  if haveRoot
  push "The presentation index swfs.xml is not valid.", 1, "showHint"
  callFunction
  pop
  push undefined
  return
haveRoot:
  push "FileName", r2, 2, "childText"
  callFunction
  push 1, "presentationName"
  callFunction
  push "mc_top"
  getVariable
  push "mc_title"
  getMember
  push "txt"
  getMember
  push 2, "setText"
  callFunction
  pop
  push "loopPlay", "Loop", r2, 2, "childText"
  callFunction
  push "true"
  equals2
  setVariable
  push "BGSound", r2, 2, "childText"
  callFunction
  push "sound.mp3"
  equals2
  not
  if noMusic
  push 0, "startMusic"
  callFunction
  pop
noMusic:
  push "logo.jpg", "Logo", r2, 2, "childText"
  callFunction
  push "mc_left"
  getVariable
  push "mc_logo"
  getMember
  push "holder"
  getMember
  push 3, "loadPicture"
  callFunction
  if haveLogo
  ; no logo: no empty frame either
  push "mc_left"
  getVariable
  push "mc_logo"
  getMember
  push "_alpha", 0
  setMember
haveLogo:
  push "Author", r2, 2, "childNamed"
  callFunction
  storeRegister 3
  pop
  push "Name", r3, 2, "childText"
  callFunction
  push "mc_left"
  getVariable
  push "mc_author"
  getMember
  push "mc_name"
  getMember
  push "txt"
  getMember
  push 2, "setText"
  callFunction
  pop
  push "Des", r3, 2, "childText"
  callFunction
  push "mc_left"
  getVariable
  push "mc_author"
  getMember
  push "mc_bio"
  getMember
  push "txt"
  getMember
  push 2, "setText"
  callFunction
  pop
  push "mailAddress", "Email", r3, 2, "childText"
  callFunction
  setVariable
  push "mailAddress"
  getVariable
  push "mc_left"
  getVariable
  push "mc_author"
  getMember
  push "mc_email"
  getMember
  push "txt"
  getMember
  push 2, "setText"
  callFunction
  pop
  push "photo.jpg", "Photo", r3, 2, "childText"
  callFunction
  push "mc_left"
  getVariable
  push "mc_author"
  getMember
  push "mc_photo"
  getMember
  push "holder"
  getMember
  push 3, "loadPicture"
  callFunction
  if havePhoto
  ; no photo: the name and address take its place
  push "mc_left"
  getVariable
  push "mc_author"
  getMember
  storeRegister 7
  push "mc_photo"
  getMember
  push "_alpha", 0
  setMember
  push r7, "mc_name"
  getMember
  push "_x", 0
  setMember
  push r7, "mc_email"
  getMember
  push "_x", 0
  setMember
havePhoto:
  ; no author details at all: the block gives its room to the slide list
  push "Name", r3, 2, "childText"
  callFunction
  push "Des", r3, 2, "childText"
  callFunction
  add2
  push "mailAddress"
  getVariable
  add2
  push ""
  equals2
  push "mc_left"
  getVariable
  push "mc_author"
  getMember
  push "mc_photo"
  getMember
  push "_alpha"
  getMember
  push 0
  equals2
  and
  not
  if authorShown
  push "mc_left"
  getVariable
  push "mc_author"
  getMember
  push "_alpha", 0
  setMember
authorShown:
  push 0, "packLeftPanel"
  callFunction
  pop
  ; slide size
  push "SwfWidth", r2, 2, "childText"
  callFunction
  toNumber
  storeRegister 4
  push 0
  greater
  not
  if noWidth
  push "swfW", r4
  setVariable
noWidth:
  push "SwfHeight", r2, 2, "childText"
  callFunction
  toNumber
  storeRegister 4
  push 0
  greater
  not
  if noHeight
  push "swfH", r4
  setVariable
noHeight:
  ; the slides, in order
  push "Slides", r2, 2, "childNamed"
  callFunction
  storeRegister 5
  push null
  equals2
  if slidesDone
  push r5, "firstChild"
  getMember
  storeRegister 6
  pop
slideLoop:
  push r6, null
  equals2
  if slidesDone
  push r6, "nodeName"
  getMember
  push "Slide"
  equals2
  not
  if nextSlide
  push "Title", r6, 2, "childText"
  callFunction
  push 1, "titles"
  getVariable
  push "push"
  callMethod
  pop
  push "Notes", r6, 2, "childText"
  callFunction
  push 1, "notes"
  getVariable
  push "push"
  callMethod
  pop
  push "Master", r6, 2, "childText"
  callFunction
  push 1, "masterName"
  callFunction
  push 1, "masters"
  getVariable
  push "push"
  callMethod
  pop
  push "WaitUser", r6, 2, "childText"
  callFunction
  push "true"
  equals2
  push 1, "waits"
  getVariable
  push "push"
  callMethod
  pop
nextSlide:
  push r6, "nextSibling"
  getMember
  storeRegister 6
  pop
  jump slideLoop
slidesDone:
  push "count", "titles"
  getVariable
  push "length"
  getMember
  setVariable
  push 0, "buildList"
  callFunction
  pop
  push 0, "fitSlide"
  callFunction
  pop
  push "Model", r2, 2, "childText"
  callFunction
  push 1, "applyModel"
  callFunction
  pop
  push "count"
  getVariable
  push 1
  less2
  not
  if haveSlides
  push "This presentation has no slides.", 1, "showHint"
  callFunction
  pop
  push undefined
  return
haveSlides:
  push 0, 1, "gotoSlide"
  callFunction
  pop
end

; The built-in models pick a frame of the main timeline; any other loads Model.xml.
function2 applyModel(name=r1) regs=3
  push r1, "General"
  equals2
  not
  if notGeneral
  push 5, 1, "player"
  getVariable
  push "gotoAndStop"
  callMethod
  pop
  push undefined
  return
notGeneral:
  push r1, "Simple"
  equals2
  not
  if notSimple
  push 6, 1, "player"
  getVariable
  push "gotoAndStop"
  callMethod
  pop
  push undefined
  return
notSimple:
  push r1, "Full"
  equals2
  push r1, ""
  equals2
  or
  if modelDone
  push 0, "XML"
  newObject
  storeRegister 2
  pop
  push r2, "ignoreWhite", true
  setMember
  push r2, "onLoad"
  function2 (ok=r2) regs=3 preloadThis
    push r2
    not
    if modelMissing
    push r1, 1, "readModel"
    callFunction
    pop
  modelMissing:
  end
  setMember
  push "Model.xml", 1, r2, "load"
  callMethod
  pop
modelDone:
end

; A user model: which parts are ticked ("1"); a missing element leaves its part shown.
function2 modelFlag(root=r1, name=r2) regs=4
  push r2, r1, 2, "childNamed"
  callFunction
  storeRegister 3
  push null
  equals2
  not
  if flagPresent
  push true
  return
flagPresent:
  push r3, 1, "textOf"
  callFunction
  push "1"
  equals2
  return
end

function2 readModel(doc=r1) regs=12
  push "PlayerModel", r1, 2, "childNamed"
  callFunction
  storeRegister 2
  push null
  equals2
  if readDone
  push "cbFlaName", r2, 2, "modelFlag"
  callFunction
  storeRegister 3              ; flash name
  push "cbToolbar", r2, 2, "modelFlag"
  callFunction
  or
  storeRegister 4              ; toolbar
  pop
  push "cbCBar", r2, 2, "modelFlag"
  callFunction
  storeRegister 5              ; control bar
  pop
  push "cbAuPhoto", r2, 2, "modelFlag"
  callFunction
  storeRegister 6
  pop
  push "cbAuName", r2, 2, "modelFlag"
  callFunction
  storeRegister 7
  pop
  push "cbAuDes", r2, 2, "modelFlag"
  callFunction
  storeRegister 8
  pop
  push "cbAuEmail", r2, 2, "modelFlag"
  callFunction
  storeRegister 9
  pop
  push "cbLogo", r2, 2, "modelFlag"
  callFunction
  storeRegister 10
  pop
  push r6, r7
  or
  push r8
  or
  push r9
  or
  storeRegister 11             ; author information
  pop
  ; main timeline frame: 0 both bars, 1 control bar only, 2 toolbar only, 3 neither
  push 4
  push r5
  push 2
  multiply
  subtract
  push r4
  subtract
  push 1, "player"
  getVariable
  push "gotoAndStop"
  callMethod
  pop
  ; left panel frame: 0 logo and author, 1 logo only, 2 author only, 3 neither
  push 4
  push r10
  push 2
  multiply
  subtract
  push r11
  subtract
  push 1, "mc_left"
  getVariable
  push "gotoAndStop"
  callMethod
  pop
  push "mc_top"
  getVariable
  push "mc_title"
  getMember
  push "_visible", r3
  setMember
  push "mc_left"
  getVariable
  push "mc_author"
  getMember
  storeRegister 2
  pop
  push r2, "mc_photo"
  getMember
  push "_visible", r6
  setMember
  push r2, "mc_name"
  getMember
  push "_visible", r7
  setMember
  push r2, "mc_bio"
  getMember
  push "_visible", r8
  setMember
  push r2, "mc_email"
  getMember
  push "_visible", r9
  setMember
readDone:
end

function2 loadConfig() regs=2
  push 0, "XML"
  newObject
  storeRegister 1
  pop
  push r1, "ignoreWhite", true
  setMember
  push r1, "onLoad"
  function2 (ok=r2) regs=3 preloadThis
    push r2
    not
    if configMissing
    push r1, 1, "readConfig"
    callFunction
    pop
    push undefined
    return
  configMissing:
    push "The presentation index swfs.xml could not be loaded.", 1, "showHint"
    callFunction
    pop
  end
  setMember
  push "swfs.xml", 1, r1, "load"
  callMethod
  pop
end

; The preview shown in the settings: sample texts, no slides loaded.
function2 fillPreview() regs=2
  push "Presentation Title", "mc_top"
  getVariable
  push "mc_title"
  getMember
  push "txt"
  getMember
  push 2, "setText"
  callFunction
  pop
  push "mc_left"
  getVariable
  push "mc_author"
  getMember
  storeRegister 1
  pop
  push "Author Name", r1, "mc_name"
  getMember
  push "txt"
  getMember
  push 2, "setText"
  callFunction
  pop
  push "author@example.com", r1, "mc_email"
  getMember
  push "txt"
  getMember
  push 2, "setText"
  callFunction
  pop
  push "A few words about the author of the presentation.", r1, "mc_bio"
  getMember
  push "txt"
  getMember
  push 2, "setText"
  callFunction
  pop
  push "Summary", "Overview", "Welcome", 3, "titles"
  getVariable
  push "push"
  callMethod
  pop
  push "", "", "The notes of the current slide are shown here.", 3, "notes"
  getVariable
  push "push"
  callMethod
  pop
  push "count", 3
  setVariable
  push "current", 0
  setVariable
  push 0, "buildList"
  callFunction
  pop
  push 0, "updateInfo"
  callFunction
  pop
end

push "this"
getVariable
push "onEnterFrame", "tick"
getVariable
setMember
push 0, "applyVolume"
callFunction
pop
push 0, "updateInfo"
callFunction
pop
push "previewMode"
getVariable
not
if notPreview
push 0, "fillPreview"
callFunction
pop
jump initDone
notPreview:
push 0, "loadConfig"
callFunction
pop
initDone:
