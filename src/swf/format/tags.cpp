#include "swf/format/tags.h"

#include <type_traits>

namespace movelle::swf {

// Every alternative moves without throwing (strings, vectors and optionals of them), so the
// variant's move is noexcept and vectors of tags move rather than copy when they grow.
static_assert(std::is_nothrow_move_constructible_v<TSWFTagVariant>);
static_assert(std::is_nothrow_move_assignable_v<TSWFTagVariant>);

TSWFTag::TSWFTag(const TSWFTag&) = default;
TSWFTag::TSWFTag(TSWFTag&&) noexcept = default;
TSWFTag& TSWFTag::operator=(const TSWFTag&) = default;
TSWFTag& TSWFTag::operator=(TSWFTag&&) noexcept = default;
TSWFTag::~TSWFTag() = default;

} // namespace movelle::swf
