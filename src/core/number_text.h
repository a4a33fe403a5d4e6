// Plain number conversion of a whole word, without units: the C-factor and the counts.
#pragma once

#include <string_view>

namespace pelmora {

// A finite decimal number with optional sign and exponent; false for anything else.
bool ReadFloat(std::string_view text, double& value);
// A decimal integer with optional sign that fits 32 bits; false for anything else.
bool ReadInteger(std::string_view text, int& value);

// Counts read as numbers (heads, branch lines) are held within +-kLargestCount, far beyond any real
// system, so that the sums and steps made of them stay inside an int; NaN counts as 0.
inline constexpr int kLargestCount = 1'000'000;
int CountOf(double value);
// a + b, held within +-kLargestCount.
int AddCounts(int a, int b);

}  // namespace pelmora
