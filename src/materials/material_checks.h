// The editors' input rules: each field, grid cell and pasted block checked before anything is
// stored, so that a refused entry names its field and leaves the database as it was.
#pragma once

#include <string>
#include <vector>

#include "materials/materials.h"

namespace pelmora {

// The field names, as the editors label them.
inline constexpr const char* kFieldDescription = "Material Description";
inline constexpr const char* kFieldCWet = "Wet System C Factor";
inline constexpr const char* kFieldCDry = "Dry System C Factor";
inline constexpr const char* kFieldRoughnessIn = "Absolute roughness in inches";
inline constexpr const char* kFieldRoughnessMm = "Absolute roughness in mm";
inline constexpr const char* kFieldIdInches = "I.D. inches";
inline constexpr const char* kFieldIdMm = "I.D. mm";
inline constexpr const char* kFieldEqvFeet = "Eqv Feet";
inline constexpr const char* kFieldEqvMeters = "Eqv Meters";
inline constexpr const char* kFieldK = "K";
inline constexpr const char* kFieldNominalSize = "Nominal Size";
inline constexpr const char* kFieldDensityUS = "Mass density in lbs/ft3";
inline constexpr const char* kFieldDensitySI = "Mass density in kg/m3";
inline constexpr const char* kFieldViscosity = "Dynamic viscosity in centipoise";
inline constexpr const char* kFieldKMultiplier = "Default K-factor multiplier for this liquid";
inline constexpr const char* kFieldLiquidName = "Liquid name";
inline constexpr const char* kFieldCode = "Code";

// What an entry may hold: whether it may stay empty, and whether zero is a value.
enum class TNumberRule {
  PositiveRequired,  // a number greater than 0
  PositiveOptional,  // empty (0), or a number greater than 0
  ZeroOrMore,        // empty (0), or a number of 0 or more
};

// "" when the text is acceptable for the field (value set), else a message naming the field.
std::string ReadFieldNumber(const std::string& text, const char* field, TNumberRule rule, double& value);
std::string ReadFieldInteger(const std::string& text, const char* field, TNumberRule rule, int& value);

// Whole records, before they are stored or saved: "" when sound, else the first problem.
std::string CheckMaterial(const TMaterialObject& material);
std::string CheckFitting(const TFitting& fitting);
std::string CheckLiquid(const TLiquid& liquid);
// A new code: one word, not already among the codes (letter case ignored).
std::string CheckNewCode(const std::string& code, const std::vector<std::string>& existing);

// A block of text pasted into a grid of sizes: tab- (or blank-) separated cells placed from
// (row, column) on. When the block starts in the "Nominal Size" column, each row names its own
// size and goes to that size's row; otherwise the rows go down from `row`.
struct TPastedCell {
  int Row = 0;
  int Column = 0;
  std::string Text;
};
struct TPasteGrid {
  std::vector<double> RowSizes;  // the nominal size of each grid row, in the grid's unit
  int ColumnCount = 0;           // column 0 is "Nominal Size"
};
// The cells, or none with `problem` set when the block does not fit the grid.
std::vector<TPastedCell> PlacePaste(const std::string& text, const TPasteGrid& grid, int row, int column,
                                    std::string& problem);

}  // namespace pelmora
