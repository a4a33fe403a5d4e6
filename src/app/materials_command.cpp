// The materials command: the pipe materials and fittings the program calculates with, and their sources.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "app/app_commands.h"
#include "core/messages.h"
#include "core/text.h"
#include "core/units.h"
#include "materials/builtin_sources.h"
#include "materials/materials.h"
#include "reports/report_text.h"

namespace pelmora {

namespace {

constexpr int kInchLabelWidth = 8;
constexpr int kSizeWidth = 15;
constexpr int kColumnWidth = 11;

// The note of a material, or of one of its fittings, in the built-in text.
std::string SourceLine(const std::string& materialCode, const std::string& fittingCode = "") {
  const std::string note = BuiltInSource(materialCode, fittingCode);
  return "Source: " + (note.empty() ? std::string("not recorded") : note);
}

std::string SizeCell(size_t index) {
  const TNominalSize& size = NominalSizes()[index];
  return PadRightText(PadRightText(size.InchLabel, kInchLabelWidth) + size.MmLabel, kSizeWidth);
}

std::string Number(const std::string& pattern, double value) { return value > 0 ? FormatFloat(pattern, value) : "-"; }

std::string Row(const std::vector<std::string>& cells) {
  std::string row;
  for (const std::string& cell : cells) row += PadRightText(cell, kColumnWidth);
  return Trim(row);
}

void WriteSizes(const TMaterialObject& material, std::ostream& out) {
  out << "    " << PadRightText("Size", kSizeWidth) << Row({"ID in", "ID mm"}) << "\n";
  for (size_t i = 0; i < material.IdUS.size(); ++i) {
    if (material.IdUS[i] <= 0) continue;
    out << "    " << SizeCell(i) << Row({Number("0.0###", material.IdUS[i]), Number("0.0#", material.IdSI[i])}) << "\n";
  }
}

void WriteFitting(const TMaterialObject& material, const TFitting& fitting, std::ostream& out) {
  out << "  " << fitting.Code << " - " << fitting.Description << "\n";
  out << "    " << SourceLine(material.Code, fitting.Code) << "\n";
  out << "    " << PadRightText("Size", kSizeWidth) << Row({"Length ft", "Length m", "K"}) << "\n";
  for (size_t i = 0; i < fitting.K.size(); ++i) {
    if (fitting.LengthUS[i] <= 0 && fitting.LengthSI[i] <= 0 && fitting.K[i] <= 0) continue;
    out << "    " << SizeCell(i)
        << Row({Number("0.##", fitting.LengthUS[i]), Number("0.##", fitting.LengthSI[i]), Number("0.###", fitting.K[i])})
        << "\n";
  }
}

void WriteMaterial(const TMaterials& db, const TMaterialObject& material, std::ostream& out) {
  out << "\n" << material.Code << " - " << material.Description << "\n";
  out << "  C-factor " << material.CWet << " wet, " << material.CDry << " dry; roughness "
      << FormatFloat("0.######", material.RoughnessIn) << " in (" << FormatFloat("0.####", material.RoughnessMm)
      << " mm)\n";
  out << "  " << SourceLine(material.Code) << "\n";
  WriteSizes(material, out);
  if (material.Fittings.empty()) return;
  const bool general = &material == &db.Materials.front();
  out << (general ? "  Fittings: the general table, used for every material without a fitting of that code of its own\n"
                  : "  Fittings of its own:\n");
  for (const TFitting& fitting : material.Fittings) WriteFitting(material, fitting, out);
}

// Fitting codes that apply to a material: the general table's, then its own others.
std::vector<std::string> ApplyingFittings(const TMaterials& db, const TMaterialObject& material) {
  std::vector<std::string> codes;
  for (const TFitting& fitting : db.Materials.front().Fittings) codes.push_back(fitting.Code);
  for (const TFitting& fitting : material.Fittings) {
    const auto same = [&](const std::string& code) { return SameText(code, fitting.Code); };
    if (std::none_of(codes.begin(), codes.end(), same)) codes.push_back(fitting.Code);
  }
  return codes;
}

// What each fitting costs on this material in a calculation at its wet C-factor.
void WriteAppliedFittings(const TMaterials& db, const TMaterialObject& material, std::ostream& out) {
  const std::vector<std::string> codes = ApplyingFittings(db, material);
  const TFittingChoice lengths{.MaterialFittings = true, .UseFittingK = false};
  const TFittingChoice coefficients{.MaterialFittings = true, .UseFittingK = true};
  for (const bool kTable : {false, true}) {
    out << (kTable ? "  Fitting K on " : "  Fitting equivalent lengths (ft) on ") << material.Code << " at C "
        << material.CWet << ":\n";
    out << "    " << PadRightText("Size", kSizeWidth) << Row(codes) << "\n";
    for (size_t i = 0; i < material.IdUS.size(); ++i) {
      if (material.IdUS[i] <= 0) continue;
      std::vector<std::string> cells;
      for (const std::string& code : codes) {
        const double loss = db.FittingLoss(code, material.Code, luFoot, luInch, material.CWet, NominalSizes()[i].Inch,
                                           kTable ? coefficients : lengths);
        cells.push_back(kTable ? Number("0.###", -loss) : Number("0.##", loss));
      }
      out << "    " << SizeCell(i) << Row(cells) << "\n";
    }
  }
}

std::string CodeList(const TMaterials& db) {
  std::string list;
  for (const TMaterialObject& material : db.Materials) list += (list.empty() ? "" : " ") + material.Code;
  return list;
}

}  // namespace

// The program calculates with the built-in data: it reads no database file.
int MaterialsCommand(const std::string& code, std::ostream& out, std::ostream& err) {
  const TMaterials& db = Materials();
  const int chosen = code.empty() ? -1 : db.FindMaterial(code);
  if (!code.empty() && chosen < 0) {
    err << "pelmora: " << MessageText(msBadMaterial, {code}) << "; the codes are " << CodeList(db) << "\n";
    return kExitProblems;
  }
  out << "Materials database: the program's built-in data, " << db.Materials.size() << " materials: " << CodeList(db)
      << "\n";
  if (chosen < 0) {
    for (const TMaterialObject& material : db.Materials) WriteMaterial(db, material, out);
    return kExitSuccess;
  }
  const TMaterialObject& material = db.Materials[chosen];
  WriteMaterial(db, material, out);
  WriteAppliedFittings(db, material, out);
  return kExitSuccess;
}

}  // namespace pelmora
