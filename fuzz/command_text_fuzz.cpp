// The command-text scan and interpreter: any text gives messages, never a crash or a hang.
#include <cstdint>

#include "engine/calc_engine.h"
#include "fuzz_support.h"
#include "input/zub_file.h"
#include "input/zub_file_io_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pelmora;
  const std::vector<std::string> lines = SplitLines(TextOf(data, size));
  TZubFile project;
  TCalcEngine engine;
  project.Interpret(lines, &engine);
  return 0;
}
