#include "package/aicc_course_files.h"

#include "package/html_pages.h"

namespace movelle::package {

namespace {

// The assignable unit's id inside the course: the course has exactly one.
constexpr const char* kUnitId = "A1";

// One line of text: every line break becomes a blank, so a title cannot start a new record.
std::string oneLine(const std::string& text) {
  std::string line = text;
  for (char& c : line)
    if (c == '\r' || c == '\n') c = ' ';
  return line;
}

// A field of the comma-separated files: in double quotes, a quote inside doubled.
std::string quoted(const std::string& text) {
  std::string field = "\"";
  for (char c : oneLine(text)) field += c == '"' ? std::string("\"\"") : std::string(1, c);
  return field + "\"";
}

std::string record(std::initializer_list<std::string> fields) {
  std::string line;
  for (const std::string& field : fields) line += (line.empty() ? "" : ",") + quoted(field);
  return line;
}

} // namespace

std::vector<AiccCourseFile> aiccCourseFiles(const std::string& identifier, const std::string& title) {
  const std::string name = oneLine(title);
  return {
      {identifier + ".crs",
       joinPageLines({"[Course]", "Course_Creator=Korvane Movelle Studio", "Course_ID=" + identifier,
                      "Course_System=HTML", "Course_Title=" + name, "Level=1", "Max_Fields_CST=2", "Total_AUs=1",
                      "Total_Blocks=0", "Version=2.2", "[Course_Behavior]", "Max_Normal=1", "[Course_Description]",
                      name, ""})},
      {identifier + ".au",
       joinPageLines({record({"System_ID", "Type", "Command_Line", "File_Name", "Max_Score", "Mastery_Score",
                              "Max_Time_Allowed", "Time_Limit_Action", "System_Vendor", "Core_Vendor", "Web_Launch",
                              "AU_Password"}),
                      record({kUnitId, "", "", "index.html", "", "", "", "", "", "", "", ""}), ""})},
      {identifier + ".des", joinPageLines({record({"System_ID", "Developer_ID", "Title", "Description"}),
                                           record({kUnitId, identifier, name, name}), ""})},
      {identifier + ".cst", joinPageLines({record({"Block", "Member"}), record({"root", kUnitId}), ""})},
  };
}

} // namespace movelle::package
