// The project loader, every format (binary, the tag formats, plain text in any encoding): any
// bytes load or give a message, never a crash.
#include <cstdint>
#include <stdexcept>

#include "fuzz_support.h"
#include "input/zub_file.h"
#include "materials/materials.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pelmora;
  const std::string file = WriteScratch("fuzz.zub", data, size);
  TMaterials database = Materials();  // a liquid the file names is added to this copy only
  TZubFile project;
  project.FMaterials = &database;
  try {
    project.LoadFromFile(file, true);
  } catch (const std::runtime_error&) {
    // a file that cannot be read is refused with its reason
  }
  return 0;
}
