// This package speaks SCORM 2004 first.
var PREFERRED_STANDARD = STANDARD_SCORM2004;
// Leaving the content marks it completed unless it was passed or failed.
var MARK_COMPLETED_ON_EXIT = true;
