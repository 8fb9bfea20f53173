// SCORM 2004: the LMS offers the object "API_1484_11" with Initialize, GetValue, SetValue,
// Commit and Terminate. Completion and success are two values there.
var Scorm2004Api = null;

function SCORM2004_Found() {
  Scorm2004Api = FindApi("API_1484_11");
  return Scorm2004Api !== null;
}

function SCORM2004_Initialize() {
  return Scorm2004Api !== null && String(Scorm2004Api.Initialize("")) === "true";
}

function SCORM2004_GetValue(name) {
  return Scorm2004Api ? String(Scorm2004Api.GetValue(name)) : "";
}

function SCORM2004_SetValue(name, value) {
  return Scorm2004Api !== null && String(Scorm2004Api.SetValue(name, String(value))) === "true";
}

// The status in SCORM 1.2 terms: passed or failed when known, else the completion.
function SCORM2004_GetStatus() {
  var success = SCORM2004_GetValue("cmi.success_status");
  if (success === STATUS_PASSED || success === STATUS_FAILED) return success;
  var completion = SCORM2004_GetValue("cmi.completion_status");
  return completion === "unknown" ? STATUS_NOT_ATTEMPTED : completion;
}

function SCORM2004_SetStatus(status) {
  if (status === STATUS_PASSED || status === STATUS_FAILED) {
    SCORM2004_SetValue("cmi.completion_status", STATUS_COMPLETED);
    return SCORM2004_SetValue("cmi.success_status", status);
  }
  if (status === STATUS_BROWSED) status = STATUS_COMPLETED;
  return SCORM2004_SetValue("cmi.completion_status", status);
}

function SCORM2004_SetScore(raw, min, max) {
  SCORM2004_SetValue("cmi.score.min", min);
  SCORM2004_SetValue("cmi.score.max", max);
  if (max > min) SCORM2004_SetValue("cmi.score.scaled", ((raw - min) / (max - min)).toFixed(4));
  return SCORM2004_SetValue("cmi.score.raw", raw);
}

function SCORM2004_Finish(milliseconds, exitType) {
  if (!Scorm2004Api) return false;
  SCORM2004_SetValue("cmi.session_time", FormatScorm2004Time(milliseconds));
  SCORM2004_SetValue("cmi.exit", exitType === EXIT_SUSPEND ? "suspend" : "normal");
  Scorm2004Api.Commit("");
  return String(Scorm2004Api.Terminate("")) === "true";
}
