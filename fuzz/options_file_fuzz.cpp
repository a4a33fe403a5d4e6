// The program options file: any bytes give the defaults with what can be read, never a crash.
#include <cstdint>

#include "fuzz_support.h"
#include "materials/materials.h"
#include "shell/qor_options_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pelmora;
  const TOptionsLoad load = LoadOptionsFile(WriteScratch("ZUB2.dat", data, size), Materials());
  OptionsLines(load.Options);
  return 0;
}
