// Ranges outside which a value is most likely a slip: the scan questions the word, the builder warns.
#pragma once

namespace pelmora {

inline constexpr double kLowestUsualCFactor = 50;
inline constexpr double kHighestUsualCFactor = 200;
inline constexpr double kHighestUsualRoughnessInches = 0.1;

}  // namespace pelmora
