// The one interface the pages call, whatever the LMS speaks: LMS_Initialize, LMS_GetStatus,
// LMS_SetStatus, LMS_SetScore and LMS_Finish. The interface is chosen once: AICC when the launch
// address carries its parameters, else the package's SCORM version, else the other SCORM version,
// else none.
var LmsStandard = STANDARD_NONE;
var LmsStartTime = 0;
var LmsFinished = false;

function LMS_Call(operation, args) {
  var table = {};
  table[STANDARD_SCORM12] = "SCORM_";
  table[STANDARD_SCORM2004] = "SCORM2004_";
  table[STANDARD_AICC] = "AICC_";
  table[STANDARD_NONE] = "NONE_";
  var f = window[table[LmsStandard] + operation];
  return f ? f.apply(null, args || []) : false;
}

function LMS_ChooseStandard() {
  if (AICC_Found()) return STANDARD_AICC;
  var order = PREFERRED_STANDARD === STANDARD_SCORM12 ? [STANDARD_SCORM12, STANDARD_SCORM2004]
                                                      : [STANDARD_SCORM2004, STANDARD_SCORM12];
  for (var i = 0; i < order.length; i++) {
    if (order[i] === STANDARD_SCORM12 && SCORM_Found()) return STANDARD_SCORM12;
    if (order[i] === STANDARD_SCORM2004 && SCORM2004_Found()) return STANDARD_SCORM2004;
  }
  return STANDARD_NONE;
}

function LMS_Initialize() {
  LmsStandard = LMS_ChooseStandard();
  LmsStartTime = new Date().getTime();
  if (!LMS_Call("Initialize")) LmsStandard = STANDARD_NONE;
  return LmsStandard;
}

function LMS_GetStatus() { return LMS_Call("GetStatus"); }
function LMS_SetStatus(status) { return LMS_Call("SetStatus", [status]); }
function LMS_SetScore(raw, min, max) { return LMS_Call("SetScore", [raw, min, max]); }

// Reports the time spent and ends the session; later calls do nothing.
function LMS_Finish(exitType) {
  if (LmsFinished) return true;
  LmsFinished = true;
  return LMS_Call("Finish", [new Date().getTime() - LmsStartTime, exitType || EXIT_NORMAL]);
}
