// How large a generated grid may be: well above any real system, low enough that a mistyped
// count is refused at once instead of filling memory.
#pragma once

namespace pelmora {

inline constexpr int kMaxGridCount = 10000;       // heads per branch line, branch lines per main
inline constexpr int kMaxGridPositions = 100000;  // head positions of the whole grid

}  // namespace pelmora
