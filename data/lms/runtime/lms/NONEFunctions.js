// No LMS: the content plays on its own and reports nothing.
function NONE_Initialize() { return true; }
function NONE_GetStatus() { return STATUS_NOT_ATTEMPTED; }
function NONE_SetStatus(status) { return true; }
function NONE_SetScore(raw, min, max) { return true; }
function NONE_Finish(milliseconds, exitType) { return true; }
