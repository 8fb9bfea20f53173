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

} // namespace
} // namespace movelle::package
