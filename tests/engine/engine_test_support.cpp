#include "engine_test_support.h"

#include "platform/automation_application.h"

#include <QDomDocument>
#include <QFile>
#include "../platform/gui_application.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

namespace movelle::engine::test {

void ensureGuiApplication() { platform::test::ensureGuiApplication(); }

ScratchFolder::ScratchFolder(const std::string& name)
    : path_(std::filesystem::temp_directory_path() / ("movelle-engine-" + std::to_string(getpid()) + "-" + name)) {
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::unique_ptr<TVEZ2Ade> makeConverter(bool advanced, int frameRate) {
  ensureGuiApplication();
  auto converter = CreateFileConverter();
  converter->Settings().AdvancedMode = advanced;
  converter->Settings().FrameRate = frameRate;
  return converter;
}

std::vector<std::string> filesBelow(const std::filesystem::path& folder) {
  std::vector<std::string> files;
  if (!std::filesystem::exists(folder)) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back(std::filesystem::relative(entry.path(), folder).generic_string());
  std::sort(files.begin(), files.end());
  return files;
}

SlideIndexContents readSlideIndex(const std::filesystem::path& file) {
  SlideIndexContents contents;
  QFile input(QString::fromStdString(file.string()));
  if (!input.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << file << " cannot be read";
    return contents;
  }
  const QByteArray bytes = input.readAll();
  EXPECT_TRUE(bytes.startsWith("\xFF\xFE")) << "not UTF-16LE with a byte order mark";
  QDomDocument document;
  QString message;
  if (!document.setContent(bytes, &message)) {
    ADD_FAILURE() << file << ": " << message.toStdString();
    return contents;
  }
  const QDomElement root = document.documentElement();
  EXPECT_EQ(root.tagName(), "swfs");
  contents.width = root.firstChildElement("SwfWidth").text().toInt();
  contents.height = root.firstChildElement("SwfHeight").text().toInt();
  const QDomElement slides = root.firstChildElement("Slides");
  contents.hasSlides = !slides.isNull();
  for (QDomElement slide = slides.firstChildElement("Slide"); !slide.isNull(); slide = slide.nextSiblingElement("Slide"))
    contents.slides.push_back({slide.attribute("id").toInt(), slide.firstChildElement("FileName").text().toStdString(),
                               slide.firstChildElement("Master").text().toStdString(),
                               slide.firstChildElement("Title").text().toStdString()});
  return contents;
}

} // namespace movelle::engine::test
