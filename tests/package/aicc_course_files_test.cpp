// The AICC course structure files of one presentation: exact bytes for a plain title, and titles
// that would break the files' records.
#include "package/aicc_course_files.h"

#include <gtest/gtest.h>

namespace movelle::package {
namespace {

TEST(AiccCourseFiles, DescribeOneUnitLaunchingTheIndexPage) {
  const auto files = aiccCourseFiles("Unit_1_2", "Unit 1.2");
  ASSERT_EQ(files.size(), 4u);
  const std::pair<const char*, const char*> expected[] = {
      {"Unit_1_2.crs",
       "[Course]\r\nCourse_Creator=Korvane Movelle Studio\r\nCourse_ID=Unit_1_2\r\nCourse_System=HTML\r\n"
       "Course_Title=Unit 1.2\r\nLevel=1\r\nMax_Fields_CST=2\r\nTotal_AUs=1\r\nTotal_Blocks=0\r\nVersion=2.2\r\n"
       "[Course_Behavior]\r\nMax_Normal=1\r\n[Course_Description]\r\nUnit 1.2\r\n"},
      {"Unit_1_2.au",
       "\"System_ID\",\"Type\",\"Command_Line\",\"File_Name\",\"Max_Score\",\"Mastery_Score\",\"Max_Time_Allowed\","
       "\"Time_Limit_Action\",\"System_Vendor\",\"Core_Vendor\",\"Web_Launch\",\"AU_Password\"\r\n"
       "\"A1\",\"\",\"\",\"index.html\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"},
      {"Unit_1_2.des",
       "\"System_ID\",\"Developer_ID\",\"Title\",\"Description\"\r\n\"A1\",\"Unit_1_2\",\"Unit 1.2\",\"Unit 1.2\"\r\n"},
      {"Unit_1_2.cst", "\"Block\",\"Member\"\r\n\"root\",\"A1\"\r\n"},
  };
  for (size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(files[i].name, expected[i].first);
    EXPECT_EQ(files[i].text, expected[i].second) << files[i].name;
  }
}

TEST(AiccCourseFiles, TitlesStayInsideTheirField) {
  struct Case {
    const char* title;
    const char* courseTitleLine; // in the .crs file
    const char* descriptorRecord; // the unit's record in the .des file
  };
  const Case cases[] = {
      {"Say \"hi\"", "Course_Title=Say \"hi\"\r\n", "\"A1\",\"x\",\"Say \"\"hi\"\"\",\"Say \"\"hi\"\"\"\r\n"},
      {"One\r\n[Course]\nTwo", "Course_Title=One  [Course] Two\r\n",
       "\"A1\",\"x\",\"One  [Course] Two\",\"One  [Course] Two\"\r\n"},
      {"a,b", "Course_Title=a,b\r\n", "\"A1\",\"x\",\"a,b\",\"a,b\"\r\n"},
  };
  for (const Case& c : cases) {
    const auto files = aiccCourseFiles("x", c.title);
    EXPECT_NE(files[0].text.find(c.courseTitleLine), std::string::npos) << c.title << "\n" << files[0].text;
    EXPECT_NE(files[2].text.find(c.descriptorRecord), std::string::npos) << c.title << "\n" << files[2].text;
    EXPECT_EQ(files[0].text.find("\r\n[Course]", 1), std::string::npos) << "a title started a section";
  }
}

// The course files parsed back as an LMS reads them (quoted comma-separated records; keyword=value
// lines in groups) and checked against the published AICC course structure rules: the counts in
// the course file match the other files, every unit the structure names is described and
// launchable, and identifiers carry no blank.
std::vector<std::vector<std::string>> csvRecords(const std::string& text) {
  std::vector<std::vector<std::string>> records;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    const std::string line = text.substr(start, end - start);
    start = end == std::string::npos ? text.size() : end + 2;
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"') fields.back() += line[++i];
      else if (line[i] == '"') quoted = !quoted;
      else if (line[i] == ',' && !quoted) fields.emplace_back();
      else fields.back() += line[i];
    }
    records.push_back(fields);
  }
  return records;
}

std::string keywordValue(const std::string& courseFile, const std::string& keyword) {
  const size_t at = courseFile.find("\r\n" + keyword + "=");
  if (at == std::string::npos) return "";
  const size_t from = at + 3 + keyword.size();
  return courseFile.substr(from, courseFile.find("\r\n", from) - from);
}

TEST(AiccCourseFiles, FollowTheCourseStructureRules) {
  for (const char* title : {"Unit 1.2", "Say \"hi\", then, go"}) {
    SCOPED_TRACE(title);
    const auto files = aiccCourseFiles("Unit_1_2", title);
    const std::string& crs = files[0].text;
    const auto au = csvRecords(files[1].text), des = csvRecords(files[2].text), cst = csvRecords(files[3].text);
    for (const char* keyword : {"Course_Creator", "Course_ID", "Course_System", "Course_Title", "Level", "Max_Fields_CST",
                                "Total_AUs", "Total_Blocks", "Version", "Max_Normal"})
      EXPECT_FALSE(keywordValue(crs, keyword).empty()) << keyword;
    EXPECT_EQ(keywordValue(crs, "Course_ID").find(' '), std::string::npos);
    EXPECT_EQ(std::stoul(keywordValue(crs, "Total_AUs")), au.size() - 1);
    EXPECT_EQ(keywordValue(crs, "Total_Blocks"), "0");
    // Header records name the columns; every record has as many fields as its header.
    for (const auto* table : {&au, &des, &cst})
      for (const auto& record : *table) EXPECT_EQ(record.size(), table->front().size());
    EXPECT_EQ(au[0][0], "System_ID");
    EXPECT_EQ(des[0][0], "System_ID");
    EXPECT_EQ(cst[0], (std::vector<std::string>{"Block", "Member"}));
    EXPECT_LE(cst[0].size(), std::stoul(keywordValue(crs, "Max_Fields_CST")));
    // The structure: root holds the units; each is described and has a launch file.
    ASSERT_EQ(cst.size(), 2u);
    EXPECT_EQ(cst[1][0], "root");
    const auto fileName = std::find(au[0].begin(), au[0].end(), "File_Name") - au[0].begin();
    for (size_t member = 1; member < cst[1].size(); ++member) {
      const std::string& unit = cst[1][member];
      EXPECT_TRUE(unit.size() > 1 && (unit[0] == 'A' || unit[0] == 'a')) << unit << " is not a unit identifier";
      EXPECT_TRUE(std::any_of(au.begin() + 1, au.end(), [&](const auto& r) { return r[0] == unit && r[fileName] == "index.html"; }));
      EXPECT_TRUE(std::any_of(des.begin() + 1, des.end(), [&](const auto& r) { return r[0] == unit && r[2] == keywordValue(crs, "Course_Title"); }));
    }
  }
}

} // namespace
} // namespace movelle::package
