// AICC (HACP): the LMS starts the content with AICC_SID and AICC_URL in its address; the content
// posts its commands (GetParam, PutParam, ExitAU) to that address as beacons, or, in browsers
// without them, through the form of the "AICCComm" frame, whose answers land in the hidden
// results frame.
var AiccSessionId = "";
var AiccUrl = "";
var AiccStatus = STATUS_NOT_ATTEMPTED;
var AiccScore = "";

// Only an http or https address is ever posted to.
function AICC_IsPostableUrl(url) {
  return /^https?:\/\//i.test(url);
}

function AICC_Found() {
  AiccSessionId = QueryParameter("AICC_SID");
  AiccUrl = QueryParameter("AICC_URL");
  return AiccSessionId !== "" && AICC_IsPostableUrl(AiccUrl);
}

function AICC_Post(command, data) {
  // A beacon survives the page being left, and never cancels the post before it as a second
  // form submission into the same frame does: the learner's status and time reach the LMS.
  if (navigator.sendBeacon && window.URLSearchParams) {
    var body = new URLSearchParams();
    body.append("command", command);
    body.append("version", "2.2");
    body.append("session_id", AiccSessionId);
    body.append("aicc_data", data || "");
    if (navigator.sendBeacon(AiccUrl, body)) return true;
  }
  var frame = window.frames["AICCComm"];
  var form = frame && frame.document ? frame.document.forms["frmAICC"] : null;
  if (!form) return false;
  form.action = AiccUrl;
  form.elements["command"].value = command;
  form.elements["session_id"].value = AiccSessionId;
  form.elements["aicc_data"].value = data || "";
  form.submit();
  return true;
}

function AICC_Initialize() {
  return AICC_Post("GetParam", "");
}

function AICC_GetStatus() { return AiccStatus; }

function AICC_SetStatus(status) {
  AiccStatus = status;
  return true;
}

function AICC_SetScore(raw, min, max) {
  AiccScore = String(raw) + "," + String(max) + "," + String(min);
  return true;
}

function AICC_Finish(milliseconds, exitType) {
  var data = "[Core]\r\nLesson_Status=" + AiccStatus + "\r\nTime=" + FormatScorm12Time(milliseconds) + "\r\n";
  if (AiccScore !== "") data += "Score=" + AiccScore + "\r\n";
  AICC_Post("PutParam", data);
  return AICC_Post("ExitAU", "");
}
