// Names shared by the LMS runtime: the interfaces it speaks and the status values it reports.
var STANDARD_NONE = "NONE";
var STANDARD_SCORM12 = "SCORM";
var STANDARD_SCORM2004 = "SCORM2004";
var STANDARD_AICC = "AICC";

var STATUS_NOT_ATTEMPTED = "not attempted";
var STATUS_INCOMPLETE = "incomplete";
var STATUS_COMPLETED = "completed";
var STATUS_PASSED = "passed";
var STATUS_FAILED = "failed";
var STATUS_BROWSED = "browsed";

var EXIT_NORMAL = "";
var EXIT_SUSPEND = "suspend";

// How far up the frames and openers the LMS interface object is looked for.
var FIND_API_MAX_DEPTH = 500;
