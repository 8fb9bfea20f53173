/*
 * Builds the name from the path's stem (a/talk.ppt gives "talk"), passed through SafeFileName with
 * "Presentation" among its arguments, then through UniqueFileName against `taken`.
 */
#include "cli/presentation_folder_name.h"

#include "pptfile/safe_file_name.h"

#include <filesystem>

namespace movelle::cli {

std::string presentationFolderName(const std::string& path, std::set<std::string>& taken) {
  return pptfile::UniqueFileName(
      pptfile::SafeFileName(std::filesystem::path(path).stem().u16string(), u"", "Presentation", ""), taken);
}

} // namespace movelle::cli
