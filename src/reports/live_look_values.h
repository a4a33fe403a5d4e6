// How the LiveLook line writes values: converted from the calculation's units to the project's,
// written by each quantity's writer, with the project's unit words. The project's settings are
// read here only.
#pragma once

#include <string>

#include "core/unit_codes.h"
#include "core/units.h"

namespace pelmora {

class TCalcEngine;
class TZubFile;

struct TLiveLookValues {
  TUnitSet From;  // the calculation's units (the project's when there is no calculation)
  TUnitSet To;    // the project's units
  TFrictionMethod FrictionMethod = fmHazenWilliams;
  bool HeadArea = false;

  static TLiveLookValues Of(const TZubFile& project, const TCalcEngine* engine);

  std::string Length(double x) const { return FormatLength(To.Length, ConvertLength(x, From.Length, To.Length)); }
  std::string Size(double x) const { return FormatLength(To.Size, ConvertLength(x, From.Size, To.Size)); }
  std::string Elevation(double x) const {
    return FormatLength(To.Elevation, ConvertLength(x, From.Elevation, To.Elevation));
  }
  std::string Pressure(double x) const { return FormatPressure(To.Pressure, ConvertPressure(x, From.Pressure, To.Pressure)); }
  std::string Flow(double x) const { return FormatFlow(ConvertFlow(x, From.Flow, To.Flow)); }

  std::string LengthWord() const { return pelmora::LengthWord(To.Length, false); }
  std::string SizeWord() const { return pelmora::LengthWord(To.Size, false); }
  std::string PressureWord() const { return pelmora::PressureWord(To.Pressure); }
  std::string FlowWord() const { return pelmora::FlowWord(To.Flow); }
  std::string DensityWord() const { return pelmora::LengthWord(To.Density, false) + "/min"; }
  std::string HeadAreaWord() const { return pelmora::LengthWord(To.HeadArea, false); }
};

// "K-factor = ..." for a K word that names one of the project's equivalent K-factors, with the
// discharge that definition needs; empty for any other word.
std::string EquivalentKText(const TZubFile& project, int line, int word);
// "L branchlines flowing X H heads/line = ..." of a Flow line.
std::string FlowAreaText(const TZubFile& project, int line);
// The description of the material in force on a line, or empty.
std::string LineMaterialText(const TZubFile& project, int line);

}  // namespace pelmora
