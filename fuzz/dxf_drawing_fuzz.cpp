// The DXF reader and the import: any drawing opens or gives a message, and the commands of every
// layer it names are made without a crash or a hang.
#include <cstdint>

#include "dxf/dxf_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pelmora;
  TdxfFile drawing;
  if (!drawing.Open(WriteScratch("fuzz.dxf", data, size))) return 0;
  const std::vector<std::string> layers = drawing.LayerNames();
  if (layers.empty()) return 0;
  drawing.Choices.MainLayers = {layers.front()};
  drawing.Choices.LineLayers = {layers.back()};
  drawing.Choices.HeadLayers = layers;
  drawing.Choices.SizeLayers = layers;
  drawing.Choices.HeadBlocks = drawing.BlockNames();
  drawing.BuildCommands();
  return 0;
}
