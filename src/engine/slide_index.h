// The slide index in the player configuration file (swfs.xml, UTF-16, root swfs): the movie size
// and one Slide element per converted slide. Each write loads the file, adds its elements under
// the root and saves it again; a missing file is created with an empty root. The packaging writes
// the file first, with the player configuration, through the same writer.
#pragma once

#include <QByteArray>
#include <QString>

#include <filesystem>
#include <string>
#include <vector>

namespace movelle::engine {

struct TSlideIndexEntry {
  int Id = 0;            // slide number, from 1
  std::u16string Master; // "TMaster1.swf", "SMaster2.swf" or empty
  std::u16string Title;  // vertical tabs are removed when written
  std::u16string Notes;
  bool WaitUser = false;
};

// The file's bytes: `text` in UTF-16LE after a byte order mark, every code unit as it is.
QByteArray SlideIndexBytes(const QString& text);
// Replaces the file with `text` as its bytes; throws std::runtime_error naming the file.
void WriteSlideIndex(const std::filesystem::path& file, const QString& text);

// Appends SwfWidth and SwfHeight. Throws std::runtime_error naming the file when it cannot be
// read, parsed or written.
void AppendSlideSize(const std::filesystem::path& file, int width, int height);
// Appends one Slide element to the first Slides element (created when there is none).
void AppendSlideEntry(const std::filesystem::path& file, const TSlideIndexEntry& entry);

} // namespace movelle::engine
