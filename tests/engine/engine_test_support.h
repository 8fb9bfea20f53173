// Shared set-up of the engine tests that convert corpus presentations: a GUI application for
// fonts and pictures, a private output folder, and readers for what a conversion wrote.
#pragma once

#include "engine/converter.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace movelle::engine::test {

inline constexpr const char* kCorpus = "../shared/corpus/ppt/";

void ensureGuiApplication();

// A folder of its own under the temp folder, removed with the object.
class ScratchFolder {
public:
  explicit ScratchFolder(const std::string& name);
  ~ScratchFolder();
  const std::filesystem::path& path() const { return path_; }

private:
  std::filesystem::path path_;
};

std::unique_ptr<TVEZ2Ade> makeConverter(bool advanced, int frameRate = 12);

// Every file below `folder`, relative to it, sorted.
std::vector<std::string> filesBelow(const std::filesystem::path& folder);

struct IndexSlide {
  int id = 0;
  std::string fileName, master, title;
};
struct SlideIndexContents {
  int width = 0, height = 0;
  bool hasSlides = false;
  std::vector<IndexSlide> slides;
};
// Reads swfs.xml (UTF-16); fails the test when it does not parse.
SlideIndexContents readSlideIndex(const std::filesystem::path& file);

} // namespace movelle::engine::test
