// cairo's stream writers collect their output in a string, which the safe writer then saves.
#pragma once

#include <cairo.h>

#include <string>

namespace pelmora {

inline cairo_status_t AppendStreamBytes(void* bytes, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(bytes)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace pelmora
