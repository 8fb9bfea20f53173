; flvPlayer.swf: plays _global.flv at _global.flvWidth x _global.flvHeight; paused at the start
; when _global.flvPause is true; a click on the video plays or pauses it.

stop
push "w", "_global"
getVariable
push "flvWidth"
getMember
toNumber
setVariable
push "h", "_global"
getVariable
push "flvHeight"
getMember
toNumber
setVariable
push "w"
getVariable
push 0
greater
if widthSet
push "w", 320
setVariable
widthSet:
push "h"
getVariable
push 0
greater
if heightSet
push "h", 240
setVariable
heightSet:
push "video"
getVariable
push "_width", "w"
getVariable
setMember
push "video"
getVariable
push "_height", "h"
getVariable
setMember
push "toggle"
getVariable
push "_xscale", "w"
getVariable
setMember
push "toggle"
getVariable
push "_yscale", "h"
getVariable
setMember
push "badge"
getVariable
push "_x", "w"
getVariable
push 2
divide
setMember
push "badge"
getVariable
push "_y", "h"
getVariable
push 2
divide
setMember

; only a relative path inside the presentation: no scheme, no absolute path
push "url", "_global"
getVariable
push "flv"
getMember
setVariable
push "url"
getVariable
typeOf
push "string"
equals2
not
if refuse
push ":", 1, "url"
getVariable
push "indexOf"
callMethod
push -1
equals2
not
if refuse
push 0, 1, "url"
getVariable
push "charAt"
callMethod
push "/"
equals2
if refuse
push 0, 1, "url"
getVariable
push "charAt"
callMethod
push "\\"
equals2
if refuse
push "url"
getVariable
push "length"
getMember
push 1
less2
if refuse

push "nc", 0, "NetConnection"
newObject
setVariable
push null, 1, "nc"
getVariable
push "connect"
callMethod
pop
push "ns", "nc"
getVariable
push 1, "NetStream"
newObject
setVariable
push "ns"
getVariable
push 1, "video"
getVariable
push "attachVideo"
callMethod
pop
push "url"
getVariable
push 1, "ns"
getVariable
push "play"
callMethod
pop

function setPaused(value)
  push "paused", "value"
  getVariable
  setVariable
  push "paused"
  getVariable
  push 1, "ns"
  getVariable
  push "pause"
  callMethod
  pop
  push "badge"
  getVariable
  push "_visible", "paused"
  getVariable
  setMember
end

push "_global"
getVariable
push "flvPause"
getMember
push true
equals2
push 1, "setPaused"
callFunction
pop

push "toggle"
getVariable
push "onRelease"
function ()
  push "paused"
  getVariable
  not
  push 1, "setPaused"
  callFunction
  pop
end
setMember

; at the end the video rewinds and waits for the next click
push "ns"
getVariable
push "onStatus"
function (info)
  push "info"
  getVariable
  push "code"
  getMember
  push "NetStream.Play.Stop"
  equals2
  not
  if notEnd
  push 0, 1, "ns"
  getVariable
  push "seek"
  callMethod
  pop
  push true, 1, "setPaused"
  callFunction
  pop
notEnd:
end
setMember
jump done

refuse:
push "badge"
getVariable
push "_visible", false
setMember
done:
