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
using TColor = int32_t;

inline constexpr TColor clWindow = static_cast<TColor>(0xFF000005u);
inline constexpr TColor clWindowText = static_cast<TColor>(0xFF000008u);

constexpr TColor RgbColour(int red, int green, int blue) { return red | (green << 8) | (blue << 16); }
constexpr bool IsSystemColour(TColor colour) { return colour < 0; }
constexpr int RedOf(TColor colour) { return colour & 0xFF; }
constexpr int GreenOf(TColor colour) { return (colour >> 8) & 0xFF; }
constexpr int BlueOf(TColor colour) { return (colour >> 16) & 0xFF; }

enum TEditorColour : size_t {
  ecBackground, ecForeground, ecCommand, ecName, ecLength, ecElevation, ecSize, ecPressure, ecFlow,
  ecKFactor, ecFitting, ecComment, ecError, ecWarning, ecCount
};

// One row of the colour options, in the order of the options file and of the dialog's swatches.
struct TColourOption {
  TEditorColour Colour;
  const char* Key;      // options file key, also the highlighter attribute's option
  TColor Default;
  const char* Caption;  // the swatch's label; & marks the Alt letter
  char AltLetter;       // Alt plus this letter opens the colour dialog for the swatch
};

const std::array<TColourOption, ecCount>& ColourOptions();
// The row of an options key; nullptr when the key is no colour option.
const TColourOption* ColourOptionOf(std::string_view key);

using TEditorColours = std::array<TColor, ecCount>;
TEditorColours DefaultEditorColours();

}  // namespace pelmora
