// The materials database file: any bytes load or leave the materials in use with a message.
#include <cstdint>

#include "fuzz_support.h"
#include "materials/materials.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pelmora;
  WriteScratch("data/ZUB20.PIT", data, size);
  TMaterials database;
  std::string message;
  database.LoadFromFile("ZUB20.PIT", false, &message);
  return 0;
}
