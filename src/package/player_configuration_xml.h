// The player configuration as the XML file the player reads: version "1.0", encoding "utf-16"
// (little-endian with a byte order mark), root element swfs.
#pragma once

#include "package/player_configuration.h"

#include <QByteArray>

#include <filesystem>

namespace movelle::package {

// The document's text (before encoding), lines indented by one blank per level.
QString playerConfigurationText(const PlayerConfiguration& configuration);
// The file's bytes: the text in UTF-16LE with a byte order mark.
QByteArray playerConfigurationBytes(const PlayerConfiguration& configuration);
// Writes the file; throws std::runtime_error naming it on failure.
void writePlayerConfiguration(const std::filesystem::path& file, const PlayerConfiguration& configuration);

} // namespace movelle::package
