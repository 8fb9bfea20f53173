// The user's default web browser, for the product's home, support and survey pages.
#pragma once

#include <string>

namespace movelle::platform {

// The program part of a registered "open" command line: the text between the first pair of
// quotes when the command starts with a quote ("\"C:\\b.exe\" -- \"%1\"" gives "C:\\b.exe", also
// without arguments after the closing quote), else the text up to the first blank.
std::string programOfCommandLine(const std::string& command);

// The program that opens web pages in the user's browser ("xdg-open" found on PATH), or an empty
// string when there is none.
std::string defaultBrowser();

// Opens the page in the default browser without waiting; false when no browser could be started.
// The address is passed as one argument, never through a shell.
bool openInDefaultBrowser(const std::string& url);

} // namespace movelle::platform
