// SCORM 1.2: the LMS offers the object "API" with LMSInitialize, LMSGetValue, LMSSetValue,
// LMSCommit and LMSFinish, each taking and returning strings.
var Scorm12Api = null;

function SCORM_Found() {
  Scorm12Api = FindApi("API");
  return Scorm12Api !== null;
}

function SCORM_Initialize() {
  return Scorm12Api !== null && String(Scorm12Api.LMSInitialize("")) === "true";
}

function SCORM_GetValue(name) {
  return Scorm12Api ? String(Scorm12Api.LMSGetValue(name)) : "";
}

function SCORM_SetValue(name, value) {
  return Scorm12Api !== null && String(Scorm12Api.LMSSetValue(name, String(value))) === "true";
}

function SCORM_GetStatus() {
  return SCORM_GetValue("cmi.core.lesson_status");
}

function SCORM_SetStatus(status) {
  return SCORM_SetValue("cmi.core.lesson_status", status);
}

function SCORM_SetScore(raw, min, max) {
  SCORM_SetValue("cmi.core.score.min", min);
  SCORM_SetValue("cmi.core.score.max", max);
  return SCORM_SetValue("cmi.core.score.raw", raw);
}

function SCORM_Finish(milliseconds, exitType) {
  if (!Scorm12Api) return false;
  SCORM_SetValue("cmi.core.session_time", FormatScorm12Time(milliseconds));
  SCORM_SetValue("cmi.core.exit", exitType);
  Scorm12Api.LMSCommit("");
  return String(Scorm12Api.LMSFinish("")) === "true";
}
