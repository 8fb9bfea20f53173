// Escaping of names and titles written into pages, scripts and links. Titles and file
// names come from presentations and the file system, so every one of them is escaped for the
// place it lands in; plain ASCII text without special characters passes unchanged.
#pragma once

#include <string>
#include <string_view>

namespace movelle::package {

// Text for HTML element content or a quoted attribute value: & < > " ' become references, line
// breaks and other control characters become numeric references (a template line stays one
// line), and every character outside ASCII becomes &#N; so the page reads the same whatever
// character set the browser assumes. Input is UTF-8; bytes that are not UTF-8 become U+FFFD.
std::string escapeHtml(std::string_view utf8);

// Text for the inside of a JavaScript string literal in either quote: backslash, both quotes,
// < > & (so "</script>" cannot end the script), line breaks and every character outside
// printable ASCII become \uXXXX escapes.
std::string escapeJavaScriptString(std::string_view utf8);

// One path segment of a relative URL: every byte but unreserved ASCII letters, digits and
// - . _ ~ is percent-encoded, so '#', '?', '%' and '/' in a folder name stay part of the name.
std::string percentEncodeSegment(std::string_view utf8);

} // namespace movelle::package
