// The editor's colour options: each colour's key in the options file, its default, and the
// swatch that edits it in the options dialog.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pelmora {

// A colour as the options file stores it: 0x00BBGGRR, or a system colour as the negative number
// of its 0xFF0000nn code (the window colour follows the desktop's theme).
using TEditorColor = int32_t;

inline constexpr TEditorColor clWindow = static_cast<TEditorColor>(0xFF000005u);
inline constexpr TEditorColor clWindowText = static_cast<TEditorColor>(0xFF000008u);

constexpr TEditorColor RgbColour(int red, int green, int blue) { return red | (green << 8) | (blue << 16); }
constexpr bool IsSystemColour(TEditorColor colour) { return colour < 0; }
constexpr int RedOf(TEditorColor colour) { return colour & 0xFF; }
constexpr int GreenOf(TEditorColor colour) { return (colour >> 8) & 0xFF; }
constexpr int BlueOf(TEditorColor colour) { return (colour >> 16) & 0xFF; }

enum TEditorColour : size_t {
  ecBackground, ecForeground, ecCommand, ecName, ecLength, ecElevation, ecSize, ecPressure, ecFlow,
  ecKFactor, ecFitting, ecComment, ecError, ecWarning, ecCount
};

// One row of the colour options, in the order of the options file and of the dialog's swatches.
struct TColourOption {
  TEditorColour Colour;
  const char* Key;      // options file key, also the highlighter attribute's option
  TEditorColor Default;
  const char* Caption;  // the swatch's label; & marks the Alt letter
  char AltLetter;       // Alt plus this letter opens the colour dialog for the swatch
};

const std::array<TColourOption, ecCount>& ColourOptions();
// The row of an options key; nullptr when the key is no colour option.
const TColourOption* ColourOptionOf(std::string_view key);

using TEditorColours = std::array<TEditorColor, ecCount>;
TEditorColours DefaultEditorColours();

}  // namespace pelmora
