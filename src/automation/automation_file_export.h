// Export of pages and shapes of the file-backed automation model: draws them with the file
// reader's own drawing onto a raster canvas at the asked size and writes PNG or JPEG.
#pragma once

#include "automation/automation_export.h"

#include <string>

namespace movelle::pptfile {
class TShape;
class TSlide;
} // namespace movelle::pptfile

namespace movelle::platform::automation {

// Writes the page (its background only when backgroundOnly) as the request asks; raises
// AutomationError(object, operation, reason) when it cannot be drawn or written.
void ExportPage(pptfile::TSlide& page, const ExportRequest& request, bool backgroundOnly, const std::string& object,
                const char* operation);

// Writes the shape as the request and variant ask; raises AutomationError like ExportPage.
void ExportShape(pptfile::TShape& shape, const ExportRequest& request, const ShapeExportVariant& variant,
                 const std::string& object);

} // namespace movelle::platform::automation
