#include "shell/editor_colours.h"

#include "core/text.h"

namespace pelmora {

namespace {

constexpr TEditorColor kBlue = RgbColour(0, 0, 255);
constexpr TEditorColor kBlack = RgbColour(0, 0, 0);
constexpr TEditorColor kGreen = RgbColour(0, 128, 0);
constexpr TEditorColor kRed = RgbColour(255, 0, 0);
constexpr TEditorColor kOrange = RgbColour(255, 165, 0);

}  // namespace

const std::array<TColourOption, ecCount>& ColourOptions() {
  static constexpr std::array<TColourOption, ecCount> options{{
      {ecBackground, "ClrBG", clWindow, "&Background", 'B'},
      {ecForeground, "ClrFG", clWindowText, "&Foreground", 'F'},
      {ecCommand, "ClrCommand", kBlue, "Comm&ands", 'A'},
      {ecName, "ClrName", kBlack, "&Names", 'N'},
      {ecLength, "ClrLength", kBlack, "&Lengths", 'L'},
      {ecElevation, "ClrElev", kBlack, "Ele&vations", 'V'},
      {ecSize, "ClrSize", kBlack, "Si&zes", 'Z'},
      {ecPressure, "ClrPressure", kBlack, "&Pressures", 'P'},
      {ecFlow, "ClrFlow", kBlack, "Flo&ws", 'W'},
      {ecKFactor, "ClrK", kBlack, "&K-factors", 'K'},
      {ecFitting, "ClrFitting", kBlack, "Fittin&gs", 'G'},
      {ecComment, "ClrComment", kGreen, "Co&mments", 'M'},
      {ecError, "ClrError", kRed, "Error&s", 'S'},
      {ecWarning, "ClrWarning", kOrange, "Warnings", '\0'},
  }};
  return options;
}

const TColourOption* ColourOptionOf(std::string_view key) {
  for (const TColourOption& option : ColourOptions())
    if (SameText(option.Key, key)) return &option;
  return nullptr;
}

TEditorColours DefaultEditorColours() {
  TEditorColours colours{};
  for (const TColourOption& option : ColourOptions()) colours[option.Colour] = option.Default;
  return colours;
}

}  // namespace pelmora
