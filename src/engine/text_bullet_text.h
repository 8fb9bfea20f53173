// The text of a numbered bullet: the paragraph's number written in its numbering style, as each
// generation of the converter writes it.
#pragma once

#include "engine/conversion_context.h"

#include <string>

namespace movelle::engine {

// Upper-case roman numeral: one "X" for each full ten while more than ten remain, then the
// numeral of the rest ("XIV" for 14, "XXXX" for 40); empty for numbers below 1.
std::u16string RomanNumeral(int number);

// The number text of a paragraph numbered `number` in numbering style `style`; empty for a
// style the generation does not write.
std::u16string NumberText(TGeneration generation, int style, int number);

} // namespace movelle::engine
