// Numbers of motion path texts. PowerPoint writes them with "." whatever the user's locale;
// a "," is taken as the same separator. No locale or other global state is read.
#pragma once

#include <optional>
#include <string_view>

namespace movelle::effects {

// The whole token as a finite number ("0.5", "-4.72222E-6", "0,5"), or none.
std::optional<double> ParsePathNumber(std::string_view token);

} // namespace movelle::effects
