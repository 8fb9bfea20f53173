// The frameset of the package's index page calls Start when it has loaded and Unload when the
// learner leaves. Opening the content counts as an attempt; leaving it, as completing it.
function Start() {
  LMS_Initialize();
  var status = LMS_GetStatus();
  if (status === "" || status === STATUS_NOT_ATTEMPTED) LMS_SetStatus(STATUS_INCOMPLETE);
  LoadContent();
}

function Unload() {
  if (LmsFinished) return;
  var status = LMS_GetStatus();
  if (MARK_COMPLETED_ON_EXIT && status !== STATUS_PASSED && status !== STATUS_FAILED) LMS_SetStatus(STATUS_COMPLETED);
  LMS_Finish(EXIT_NORMAL);
}
