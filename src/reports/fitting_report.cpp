/*
 * Builds a text report that compares the pressure loss of fittings given as an NFPA 13 equivalent
 * length with the loss from their K coefficient, and writes it with CR LF line ends. For each
 * fitting of the first material, each size from row 2 to 14 and each test velocity, a one-pipe
 * test model is run four times: with the first and the second liquid, each by equivalent length
 * and by K. The rows come from pipe 1 of those runs. The builder keeps a private project, FModel,
 * whose settings each run overwrites before calling Run. Liquid 1 may be the Hazen-Williams
 * choice; liquid 2 must be a liquid from the database.
 */
#include "reports/fitting_report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/calc_engine.h"
#include "engine/friction.h"
#include "input/calc_run.h"
#include "core/safe_file.h"
#include "core/text.h"
#include "input/zub_file.h"
#include "reports/report_text.h"

namespace pelmora {

namespace {

constexpr int kFirstSizeRow = 2, kLastSizeRow = 14;  // 1 in to 12 in
constexpr std::array<double, 11> kVelocities{1, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50};  // ft/s
constexpr double kSteelRoughnessIn = 0.004;
constexpr int kCell = 8;
// The test models' units are U.S., so the flow formula, the division by 12 in Compare and the
// report's unit words all rely on these.
const TUnitSet kReportUnits{luFoot, luInch, luFoot, puPsi, fuGpm, kuGpmPsi, luMetre, luMillimetre};

std::string Cell(const std::string& text) { return CenterText(text, kCell); }

// The values read from pipe 1 of the four calculations of one velocity.
struct TComparison {
  double EqvL = 0, K = 0, LPf1 = 0, KPf1 = 0, LPf2 = 0, KPf2 = 0;
  double ActualL = 0, Reynolds = 0, FrictionFactor = 0;
};

// A ratio of 1.05 reads "5.0%", and 0.97 reads "-3.0%".
std::string Percent(double ratio) { return FormatFloat("0.0", (ratio - 1) * 100) + "%"; }

// The cells follow HeadingColumns after Size, Code, V and Q, with the same extra blank before Re
// and before f.
std::string ComparisonCells(const TComparison& c) {
  return Cell(FormatFloat("0.#", c.EqvL)) + Cell(FormatFloat("0.0##", c.K)) + Cell(FormatFloat("0.000", c.LPf1)) +
         Cell(FormatFloat("0.000", c.KPf1)) + Cell(Percent(c.LPf1 / c.KPf1)) + Cell(FormatFloat("0.000", c.LPf2)) +
         Cell(FormatFloat("0.000", c.KPf2)) + Cell(FormatFloat("0.000", c.ActualL)) +
         Cell(Percent(c.EqvL / c.ActualL)) + " " + Cell(FormatFloat("0", c.Reynolds)) + " " +
         Cell(FormatFloat("0.00##", c.FrictionFactor));
}

class TFittingReportBuilder {
 public:
  TFittingReportBuilder(const TZubFile& project, TMaterials& materials, const TFittingReportChoice& choice)
      : FMaterials(materials), FChoice(choice) {
    // Build reads Materials.front() as the steel pipe, so an empty database would leave nothing to
    // read.
    if (materials.Materials.empty()) throw TFittingReportError("The materials database holds no pipe material.");
    CheckLiquid(choice.Liquid1, true);
    CheckLiquid(choice.Liquid2, false);
    FModel.FMaterials = &materials;
    TCalcSettings& model = FModel.Settings;
    model.Units = kReportUnits;
    model.UseVelocityPressure = project.Settings.UseVelocityPressure;
    model.Gravity434 = project.Settings.Gravity434;
    model.Fittings.MaterialFittings = project.Settings.Fittings.MaterialFittings;
    model.SourceCalculation = false;
    model.HeadArea = false;
    // The first heading line sets each liquid's name over its group of columns. The 48 blanks span
    // six cells (Size to K), liquid 1 centres over three cells (24), and liquid 2 centres over
    // four cells (32).
    FHeading = {std::string(48, ' ') + CenterText(LiquidName(choice.Liquid1), 24) +
                    CenterText(LiquidName(choice.Liquid2), 32),
                HeadingColumns()};
  }

  std::vector<std::string> Build() {
    AddHead();
    AddFrictionFactorTable();
    const TMaterialObject& steel = FMaterials.Materials.front();
    for (const TFitting& fitting : steel.Fittings)
      for (int row = kFirstSizeRow; row <= kLastSizeRow; ++row) AddFittingSize(fitting.Code, row, steel.IdUS[row]);
    // A heading added for a last size that had no rows remains at the end. The four lines removed
    // are the blank line, both heading lines and the dashes.
    if (EndsWithHeading()) FReport.resize(FReport.size() - 4);
    return std::move(FReport);
  }

 private:
  // Only the first liquid may be the Hazen-Williams choice. Any other index outside the database's
  // liquids throws.
  void CheckLiquid(int index, bool hazenAllowed) const {
    const bool valid = (hazenAllowed && index == kHazenWilliamsLiquid) ||
                       (index >= 0 && index < static_cast<int>(FMaterials.Liquids.size()));
    if (!valid) throw TFittingReportError("Liquid #" + std::to_string(index) + " is not in the materials database.");
  }

  std::string LiquidName(int index) const {
    return index == kHazenWilliamsLiquid ? "Hazen-Williams" : FMaterials.Liquids[static_cast<size_t>(index)].Name;
  }

  static std::string HeadingColumns() {
    std::string line;
    for (const char* title : {"Size", "Code", "V", "Q", "Eqv L", "K", "L-Pf", "K-Pf", "Error", "L-Pf", "K-Pf",
                              "Actual-L", " Error"})
      line += Cell(title);
    return line + " " + Cell("Re") + " " + Cell(" f");
  }

  void AddHead() {
    const std::string length = LengthWord(kReportUnits.Length, false);
    const std::string pressure = PressureWord(kReportUnits.Pressure);
    FReport = {
        "Equivalent length pressure loss calculated with Darcy-Weisbach equation.",
        "Darcy-Weisbach liquid is " + LiquidName(FChoice.Liquid2),
        "",
        "Heading definitions:",
        "    Size: nominal size",
        "    Code: Pelmora fitting code used for calculation",
        "       V: water velocity (" + length + "/s)",
        "       Q: water flow rate (" + FlowWord(kReportUnits.Flow) + ")",
        "   Eqv L: NFPA 13 equivalent length (" + length + ")",
        "       K: fitting loss coefficient (unitless)",
        "    L-Pf: pressure loss for equivalent length (" + pressure + ")",
        "    K-Pf: pressure loss for fitting loss coefficient (" + pressure + ")",
        "   Error: error of L-Pf as compared to K-Pf",
        "Actual-L: equivalent length calculated from K-Pf value (" + length + ")",
        "      Re: Reynolds number",
        "       f: Darcy friction factor",
        "",
        std::string(72, '='),
        "",
        "",
    };
  }

  void AddFrictionFactorTable() {
    FReport.push_back("Friction factor at point of complete turbulence (sch 40 steel e=0.004\"");
    FReport.push_back(std::string(47, '='));
    const TMaterialObject& steel = FMaterials.Materials.front();
    // Every nominal size is listed here, not just rows 2 to 14. A size whose steel inside diameter
    // is not positive is skipped.
    for (size_t row = 0; row < NominalSizes().size(); ++row) {
      const double diameter = steel.IdUS[row];
      if (diameter > 0)
        FReport.push_back(PadRightText(NominalSizes()[row].InchLabel, kCell) +
                          FormatFloat("0.#####", TurbulentFrictionFactor(kSteelRoughnessIn, diameter)));
    }
    FReport.insert(FReport.end(), {"", ""});
  }

  // A report ends with a heading when its second-to-last line is the column line, the last line
  // being the dashes under it.
  bool EndsWithHeading() const {
    return FReport.size() >= 2 && SameText(FReport[FReport.size() - 2], FHeading[1]);
  }

  // A fitting enters the report at a size only where it has both an equivalent length and a K.
  bool HasLengthAndK(const std::string& code, double size) const {
    const std::string material = FMaterials.Materials.front().Code;
    TFittingChoice choice = FModel.Settings.Fittings;
    choice.UseFittingK = true;
    // The sign of FittingLoss decides the case here: negative when the fitting has a K, positive
    // when it has an equivalent length.
    const bool hasK = FMaterials.FittingLoss(code, material, luFoot, luInch, 120, size, choice) < 0;
    choice.UseFittingK = false;
    return hasK && FMaterials.FittingLoss(code, material, luFoot, luInch, 120, size, choice) > 0;
  }

  void AddFittingSize(const std::string& code, int row, double diameter) {
    // A heading is put in before the check, so a size that gets no rows leaves its heading for the
    // next size to use. Each size that does get rows ends up under its own heading.
    if (!EndsWithHeading()) {
      FReport.push_back("");
      FReport.insert(FReport.end(), FHeading.begin(), FHeading.end());
      FReport.push_back(std::string(FHeading[1].size(), '-'));
    }
    const TNominalSize& size = NominalSizes()[static_cast<size_t>(row)];
    if (!HasLengthAndK(code, size.Inch)) return;
    for (double velocity : kVelocities) {
      // Area pi d^2/4 in^2 times v ft/s, times 12 in/ft and 60 s/min, divided by 231 in^3/gal,
      // gives 180 pi d^2 v / 231. For example, d = 1 in at 10 ft/s gives about 24.48 gpm.
      const double flow = diameter * diameter * velocity * 180 * std::numbers::pi / 231;  // gpm from ft/s and in
      // Calculate finds this model's pipe by the name "1".
      const std::vector<std::string> model{"P 1 1 2 0 " + FormatGeneral(size.Inch) + " " + code, "W 1 0 100",
                                           "N 2 0 " + FormatGeneral(flow)};
      FReport.push_back(Cell(size.InchLabel) + Cell(code) + Cell(FormatGeneral(velocity)) +
                        Cell(FormatFloat("0.00", flow)) + ComparisonCells(Compare(model)));
    }
  }

  TComparison Compare(const std::vector<std::string>& model) {
    TComparison c;
    const TPipe a = Calculate(model, FChoice.Liquid1, false);
    const TPipe b = Calculate(model, FChoice.Liquid1, true);
    const TPipe lengthPipe = Calculate(model, FChoice.Liquid2, false);
    const TPipe kPipe = Calculate(model, FChoice.Liquid2, true);
    c.EqvL = a.FittingLength;
    c.LPf1 = a.FrictionLoss;
    c.K = b.FittingK;
    c.KPf1 = b.FrictionLoss;
    c.LPf2 = lengthPipe.FrictionLoss;
    c.KPf2 = kPipe.FrictionLoss;
    // K = f L / D solved for L, with the inside diameter in inches divided by 12 to give feet. For
    // example, K 0.3, D 1.049 in and f 0.02 give about 1.31 ft.
    c.ActualL = kPipe.FittingK * kPipe.InsideDiameter / (kPipe.FrictionFactor * 12);
    c.Reynolds = kPipe.Reynolds;
    c.FrictionFactor = kPipe.FrictionFactor;
    return c;
  }

  // Hazen-Williams for the Hazen-Williams choice, otherwise Colebrook with the chosen liquid.
  TPipe Calculate(const std::vector<std::string>& model, int liquid, bool useFittingK) {
    FModel.Settings.FrictionMethod = liquid == kHazenWilliamsLiquid ? fmHazenWilliams : fmColebrook;
    if (liquid != kHazenWilliamsLiquid) FModel.Settings.Liquid = FMaterials.Liquids[static_cast<size_t>(liquid)];
    FModel.Settings.Fittings.UseFittingK = useFittingK;
    const TRunResult run = Run(model, FModel);
    const TPipe* pipe = run.Engine ? run.Engine->FindPipe("1") : nullptr;
    // A failed run, or a run without pipe 1, stops the whole report. The first message gives the
    // reason, or "no solution" when there is none.
    if (!run.Success || pipe == nullptr) {
      const std::string reason = run.Messages.empty() ? "no solution" : run.Messages.front();
      throw TFittingReportError("The test model \"" + model.front() + "\" could not be calculated: " + reason);
    }
    // The pipe is returned by value, so its values are still there after the local run is
    // destroyed.
    return *pipe;
  }

  TMaterials& FMaterials;
  const TFittingReportChoice FChoice;
  TZubFile FModel;  // the test models' own project
  std::array<std::string, 2> FHeading;
  std::vector<std::string> FReport;
};

void SetMessage(std::string* message, const std::string& text) {
  if (message) *message = text;
}

}  // namespace

TFittingReportChoice DefaultFittingReportChoice(const TMaterials& materials) {
  TFittingReportChoice choice;
  // With an empty list, last is -1, so both clamps use -1.
  const int last = static_cast<int>(materials.Liquids.size()) - 1;
  choice.Liquid1 = std::min(choice.Liquid1, last);
  // A second liquid within range is kept. Otherwise the first liquid with "WATER" in its name is
  // used, ignoring case, and failing that the last liquid.
  if (choice.Liquid2 <= last) return choice;
  const auto water = std::find_if(materials.Liquids.begin(), materials.Liquids.end(), [](const TLiquid& liquid) {
    return UpperCase(liquid.Name).find("WATER") != std::string::npos;
  });
  choice.Liquid2 = water != materials.Liquids.end() ? static_cast<int>(water - materials.Liquids.begin()) : last;
  return choice;
}

int FittingReportLiquid(const TMaterials& materials, const std::string& name, bool hazenAllowed) {
  if (hazenAllowed && SameText(name, "Hazen-Williams")) return kHazenWilliamsLiquid;
  for (size_t i = 0; i < materials.Liquids.size(); ++i)
    if (SameText(materials.Liquids[i].Name, name)) return static_cast<int>(i);
  // -2 signals a name that was not found. When hazenAllowed is false, "Hazen-Williams" is looked
  // up like any other name.
  return -2;
}

std::vector<std::string> BuildFittingReport(const TZubFile& project, TMaterials& materials,
                                            const TFittingReportChoice& choice) {
  return TFittingReportBuilder(project, materials, choice).Build();
}

bool WriteFittingReport(const TZubFile& project, TMaterials& materials, const TFittingReportChoice& choice,
                        const std::string& fileName, std::string* message) {
  std::vector<std::string> lines;
  // Any exception from building, such as an invalid liquid or a test model that fails, becomes the
  // message and a false result, so nothing is written.
  try {
    lines = BuildFittingReport(project, materials, choice);
  } catch (const std::exception& error) {
    SetMessage(message, error.what());
    return false;
  }
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  try {
    // The file is written only once the whole report has been built, and write errors are reported
    // the same way.
    WriteFileSafely(fileName, bytes);
  } catch (const std::exception& error) {
    SetMessage(message, error.what());
    return false;
  }
  return true;
}

}  // namespace pelmora
