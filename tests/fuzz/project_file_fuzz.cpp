// Project files come from users and mail: any bytes must parse or give InvalidProjectError.
#include "package/project_file.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const auto document = movelle::package::parseProjectXml(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), "fuzz.qvp");
    // What was read must be writable again or refused cleanly.
    try {
      (void)movelle::package::serializeProjectXml(document);
    } catch (const std::invalid_argument&) {
    }
  } catch (const movelle::package::InvalidProjectError&) {
  }
  return 0;
}
