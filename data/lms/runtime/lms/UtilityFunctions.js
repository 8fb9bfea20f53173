// Helpers of the LMS runtime: finding the LMS interface object, reading the launch address and
// writing times in the forms the standards ask for.

// The object `name` ("API" for SCORM 1.2, "API_1484_11" for SCORM 2004) in `win` or one of its
// parents, or null. Windows of another origin are stepped over.
function FindApiIn(win, name) {
  for (var depth = 0; win && depth <= FIND_API_MAX_DEPTH; depth++) {
    try {
      if (win[name]) return win[name];
    } catch (e) {
      // a parent of another origin: not this one
    }
    if (!win.parent || win.parent === win) break;
    win = win.parent;
  }
  return null;
}

// The LMS interface object: in this window's parents first, then in the window that opened the
// content (and its parents).
function FindApi(name) {
  var api = FindApiIn(window, name);
  try {
    if (!api && window.top && window.top.opener) api = FindApiIn(window.top.opener, name);
  } catch (e) {}
  try {
    if (!api && window.opener) api = FindApiIn(window.opener, name);
  } catch (e) {}
  return api;
}

// A parameter of the launch address, matched without regard to case; "" when absent.
function QueryParameter(name) {
  var query = window.location.search.substring(1).split("&");
  for (var i = 0; i < query.length; i++) {
    var pair = query[i].split("=");
    if (pair[0].toLowerCase() === name.toLowerCase()) {
      try {
        return decodeURIComponent((pair[1] || "").replace(/\+/g, " "));
      } catch (e) {
        return "";
      }
    }
  }
  return "";
}

function PadNumber(value, width) {
  var text = String(value);
  while (text.length < width) text = "0" + text;
  return text;
}

// SCORM 1.2 and AICC time span: HHHH:MM:SS.SS
function FormatScorm12Time(milliseconds) {
  var hundredths = Math.floor(milliseconds / 10);
  var hours = Math.floor(hundredths / 360000);
  var minutes = Math.floor(hundredths / 6000) % 60;
  var seconds = (hundredths % 6000) / 100;
  return PadNumber(Math.min(hours, 9999), 4) + ":" + PadNumber(minutes, 2) + ":" +
    (seconds < 10 ? "0" : "") + seconds.toFixed(2);
}

// SCORM 2004 time span (ISO 8601 duration): PT#H#M#S
function FormatScorm2004Time(milliseconds) {
  var hundredths = Math.floor(milliseconds / 10);
  var hours = Math.floor(hundredths / 360000);
  var minutes = Math.floor(hundredths / 6000) % 60;
  var seconds = (hundredths % 6000) / 100;
  return "PT" + hours + "H" + minutes + "M" + seconds.toFixed(2) + "S";
}
