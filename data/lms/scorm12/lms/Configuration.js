// This package speaks SCORM 1.2 first.
var PREFERRED_STANDARD = STANDARD_SCORM12;
// Leaving the content marks it completed unless it was passed or failed.
var MARK_COMPLETED_ON_EXIT = true;
