// The program's version as the About box and the report footers show it.
#pragma once

namespace pelmora {

inline constexpr const char* kProgramVersion = "2.3.8";

}  // namespace pelmora
