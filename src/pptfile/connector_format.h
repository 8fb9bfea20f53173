// A connector's routing style: 1 straight, 2 bent, 3 curved, 4 none (the stored cxstyle + 1).
#pragma once

#include <cstdint>

namespace movelle::pptfile {

class TDffPropSet;

struct TConnectorFormat {
  uint32_t Style = 1;
  static TConnectorFormat Read(const TDffPropSet& properties);
};

} // namespace movelle::pptfile
