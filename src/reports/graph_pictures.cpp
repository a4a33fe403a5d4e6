#include "reports/graph_pictures.h"

#include <filesystem>
#include <stdexcept>

#include "core/text.h"
#include "reports/demand_graph.h"
#include "reports/device_graph.h"
#include "reports/pressure_use.h"

namespace pelmora {

namespace {

std::unique_ptr<TPicture> GraphPicture(double width, double height) {
  auto picture = std::make_unique<TPicture>(width, height, 72);
  picture->Canvas().SetFont({"Arial", kGraphFontPoints});
  return picture;
}

}  // namespace

std::unique_ptr<TPicture> DemandGraphPicture(const TGraphInput& input, double width, double height, int mode) {
  if (!input.Calculated() || input.Engine->FInputNode == nullptr) return nullptr;
  auto picture = GraphPicture(width, height);
  DrawDemandGraph(picture->Canvas(), width, height, mode, input);
  return picture;
}

std::unique_ptr<TPicture> DeviceGraphPicture(const TSpecial* device, const TGraphInput& input, double width,
                                             double height, int mode) {
  if (device == nullptr || !input.Calculated()) return nullptr;
  auto picture = GraphPicture(width, height);
  DrawDeviceGraph(device, picture->Canvas(), width, height, mode, input);
  return picture;
}

std::unique_ptr<TPicture> PressureUsePicture(const TGraphInput& input, double width, double height) {
  std::vector<TPieSlice> series;
  FillPressureUse(series, input);
  if (series.empty()) return nullptr;
  auto picture = GraphPicture(width, height);
  DrawPressureUse(picture->Canvas(), width, height, series);
  return picture;
}

void DrawDemandGraphInto(TCanvas& page, const TRect& target, const TGraphInput& input, int mode) {
  if (const auto picture = DemandGraphPicture(input, target.Width, target.Height, mode))
    page.DrawPicture(*picture, target);
}

void DrawDeviceGraphInto(TCanvas& page, const TRect& target, const TSpecial* device, const TGraphInput& input,
                         int mode) {
  if (const auto picture = DeviceGraphPicture(device, input, target.Width, target.Height, mode))
    page.DrawPicture(*picture, target);
}

const TSpecial* FindGraphedDevice(const TCalcEngine& engine, const std::string& name) {
  const std::vector<const TSpecial*> devices = GraphedDevices(engine);
  for (const TSpecial* device : devices)
    if (device->Owner != nullptr && SameText(device->Owner->Name, name)) return device;
  for (const TSpecial* device : devices)
    if (SameText(device->Name, name)) return device;
  return nullptr;
}

bool SavePicture(const TPicture& picture, const std::string& fileName, std::string& message) {
  const std::string extension = LowerCase(std::filesystem::path(fileName).extension().string());
  try {
    if (extension == ".svg") {
      picture.SaveSvg(fileName);
    } else if (extension == ".png") {
      picture.SavePng(fileName);
    } else if (extension == ".pdf") {
      picture.SavePdf(fileName);
    } else {
      message = "Cannot save \"" + fileName + "\": the name must end in .svg, .png or .pdf.";
      return false;
    }
  } catch (const std::exception& error) {
    message = error.what();
    return false;
  }
  return true;
}

}  // namespace pelmora
