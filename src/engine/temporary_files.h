// The scratch files a slide is built through. They live in a private folder of the conversion
// (so two conversions never share one, and no file of the user's beside the output is
// overwritten) and are deleted after every slide, whether the slide was finished, failed or
// cancelled.
#pragma once

#include <filesystem>
#include <vector>

namespace movelle::engine {

struct TTemporaryFiles {
  std::filesystem::path Folder;        // the folder they live in
  std::filesystem::path Png;           // tmp.PNG
  std::filesystem::path Bmp;           // tmp.BMP
  std::filesystem::path GifBmp;        // tmpGif.BMP
  std::filesystem::path Wmf;           // tmp.WMF
  std::filesystem::path Jpg;           // tmp.JPG
  std::filesystem::path BackgroundJpg; // tmpBk.JPG (tmpBKJPG.JPG in the 2000 generation)
  std::filesystem::path BackgroundMusic; // Sound/bg.mp3
  std::filesystem::path AudioJob;        // Sound/meAudio.xml

  static TTemporaryFiles In(const std::filesystem::path& scratchFolder, bool generation2000);
  std::vector<std::filesystem::path> All() const;
  // Deletes every file that exists; never throws.
  void RemoveAll() const noexcept;
};

// Deletes the temporary files when it goes out of scope, also when a slide throws.
class TTemporaryFilesCleanup {
public:
  explicit TTemporaryFilesCleanup(const TTemporaryFiles& files) : files_(files) {}
  ~TTemporaryFilesCleanup() { files_.RemoveAll(); }
  TTemporaryFilesCleanup(const TTemporaryFilesCleanup&) = delete;
  TTemporaryFilesCleanup& operator=(const TTemporaryFilesCleanup&) = delete;

private:
  const TTemporaryFiles& files_;
};

} // namespace movelle::engine
