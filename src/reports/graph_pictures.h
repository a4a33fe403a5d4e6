// The graphs as pictures: stretched onto report pages, shown in the windows, saved as files.
#pragma once

#include <memory>
#include <string>

#include "draw/canvas.h"
#include "draw/picture.h"
#include "reports/graph_input.h"

namespace pelmora {

// Graph pictures use 72 units per inch, so their Arial 12 text keeps its size however far the
// picture is stretched onto a page or a window.
inline constexpr double kGraphFontPoints = 12;

// Null when there is nothing to draw (no successful calculation, no device).
std::unique_ptr<TPicture> DemandGraphPicture(const TGraphInput& input, double width, double height, int mode);
std::unique_ptr<TPicture> DeviceGraphPicture(const TSpecial* device, const TGraphInput& input, double width,
                                             double height, int mode);
std::unique_ptr<TPicture> PressureUsePicture(const TGraphInput& input, double width, double height);

// A graph drawn into a rectangle of a page in the page's units: the picture of the rectangle's
// size, stretched onto it. Nothing is drawn when there is nothing to draw.
void DrawDemandGraphInto(TCanvas& page, const TRect& target, const TGraphInput& input, int mode);
void DrawDeviceGraphInto(TCanvas& page, const TRect& target, const TSpecial* device, const TGraphInput& input,
                         int mode);

// The device of a calculation by the name of its pipe, or else by its own name; letter case ignored.
const TSpecial* FindGraphedDevice(const TCalcEngine& engine, const std::string& name);

// Writes the picture as the file name's extension says (.svg, .png or .pdf) through the safe
// writer; false with a message naming the file when it cannot.
bool SavePicture(const TPicture& picture, const std::string& fileName, std::string& message);

}  // namespace pelmora
