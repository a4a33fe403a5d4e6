#include "shell/completion.h"

#include <algorithm>

#include "core/text.h"
#include "core/unit_codes.h"
#include "core/units.h"
#include "input/command_table.h"
#include "input/zub_file.h"
#include "materials/materials.h"
#include "shell/command_hint.h"
#include "shell/editor_settings.h"
#include "input/token_at.h"
#include "shell/proposal_tables.h"

namespace pelmora {

namespace {

constexpr int kPipeSizeWord = 5;
constexpr int kChangePipeSizeWord = 3;

struct TListContext {
  const TZubFile& Project;
  const TMaterials& Materials;
  const TEditorSettings Settings;
  int Line;
  int Command;

  const std::string& LineMaterial() const { return Project.FLineMaterial[static_cast<size_t>(Line)]; }
  int MaterialIndex() const { return Materials.FindMaterial(LineMaterial()); }
};

void Add(TCompletionList& list, std::string shown, std::string inserted, std::string detail = "", bool bold = false) {
  list.Entries.push_back({std::move(shown), std::move(detail), std::move(inserted), bold});
}

TCompletionList SizeList(const TListContext& context) {
  TCompletionList list;
  const int material = context.MaterialIndex();
  if (material < 0) return list;
  const TMaterialObject& object = context.Materials.Materials[static_cast<size_t>(material)];
  list.Title = "Valid Sizes for " + object.Description;
  const int unit = context.Settings.Units.Size;
  for (const TNominalSize& row : NominalSizes()) {
    if (IsUSLength(unit)) {
      const double size = ConvertLength(row.Inch, luInch, unit);
      if (context.Materials.DiameterOf(object.Code, unit, size) <= 0) continue;
      const std::string text = FormatLength(unit, size);
      Add(list, unit == luInch ? row.InchLabel : text, text);
    } else {
      const double size = ConvertLength(row.Mm, luMillimetre, unit);
      if (context.Materials.DiameterOf(object.Code, unit, size) <= 0) continue;
      Add(list, unit == luMillimetre ? row.MmLabel : FormatLength(unit, size) + " " + LengthWord(unit, false),
          FormatGeneral(size));
    }
  }
  return list;
}

// A fitting is offered for a size when it has a loss there.
bool FittingFits(const TFitting& fitting, int sizeRow, bool metric, bool useK) {
  const double length = metric ? fitting.LengthSI[static_cast<size_t>(sizeRow)] : fitting.LengthUS[static_cast<size_t>(sizeRow)];
  return length > 0 || (useK && fitting.K[static_cast<size_t>(sizeRow)] > 0);
}

int LineSizeRow(const TListContext& context) {
  const int sizeWord = context.Command == cmChangePipe ? kChangePipeSizeWord : kPipeSizeWord;
  const TTokenView size = TokenAt(context.Project.FTokens, context.Line, sizeWord);
  double value = 0;
  if (!size.Present || !ParseSize(size.Text, context.Settings.Units.Size, value)) return -1;
  return SizeIndex(context.Settings.Units.Size, value);
}

TCompletionList FittingList(const TListContext& context) {
  TCompletionList list;
  list.Title = "Valid Fitting Codes";
  const int row = LineSizeRow(context);
  if (row < 0 || context.Materials.Materials.empty()) return list;
  const bool metric = !context.Settings.Units.IsUS();
  const bool useK = context.Settings.Fittings.UseFittingK;
  const int material = context.MaterialIndex();
  std::vector<std::string> offered;
  if (material > 0 && context.Settings.Fittings.MaterialFittings) {
    const TMaterialObject& object = context.Materials.Materials[static_cast<size_t>(material)];
    for (const TFitting& fitting : object.Fittings) {
      if (!FittingFits(fitting, row, metric, useK)) continue;
      Add(list, fitting.Code, fitting.Code, fitting.Description + " [" + object.Code + "]", true);
      offered.push_back(fitting.Code);
    }
  }
  for (const TFitting& fitting : context.Materials.Materials.front().Fittings) {
    const bool already = std::any_of(offered.begin(), offered.end(),
                                     [&](const std::string& code) { return SameText(code, fitting.Code); });
    if (!already && FittingFits(fitting, row, metric, useK))
      Add(list, fitting.Code, fitting.Code, fitting.Description, true);
  }
  return list;
}

TCompletionList KFactorList(const TListContext& context) {
  TCompletionList list;
  list.Title = "Standard K-factors";
  for (const TEquivKFile& definition : context.Project.EquivK)
    Add(list, definition.Code + " - " + definition.Description, definition.Code);
  const int unit = context.Settings.Units.KFactor;
  for (size_t i = 0; i < kStandardKFactorsUS.size(); ++i) {
    const double k = unit == kuGpmPsi ? kStandardKFactorsUS[i]
                                            : ConvertK(kStandardKFactorsMetric[i], kuLpmBar, unit);
    Add(list, FormatK(k) + " " + KWord(unit), FormatK(k));
  }
  return list;
}

TCompletionList HeadPressureList(const TListContext& context) {
  TCompletionList list;
  if (context.Command != cmDensity) return list;
  list.Title = "Min Head Pressure";
  const int unit = context.Settings.Units.Pressure;
  for (const double bar : kStandardHeadPressuresBar) {
    const std::string text = FormatFloat("0.0##", ConvertPressure(bar, puBar, unit));
    Add(list, text + " " + PressureWord(unit), text);
  }
  return list;
}

TCompletionList DensityList(const TListContext& context) {
  TCompletionList list;
  list.Title = "Required Density";
  const int unit = context.Settings.Units.Density;
  for (const double millimetres : kStandardDensitiesMm) {
    const std::string text = FormatFloat("0.0##", ConvertLength(millimetres, luMillimetre, unit));
    Add(list, text + " " + LengthWord(unit, false) + "/min", text);
  }
  return list;
}

TCompletionList MaterialList(const TListContext& context) {
  TCompletionList list;
  list.Title = "Pipe Material Codes";
  for (const TMaterialObject& material : context.Materials.Materials)
    Add(list, material.Code, material.Code, material.Description, true);
  return list;
}

// The material's own roughness is left out: it is the value in force already.
bool IsOwnRoughness(const TStandardRoughness& standard, const TMaterialObject& material, const TUnitSet& units) {
  if (IsUSLength(units.Size)) return standard.Inches == material.RoughnessIn;
  return !units.IsUS() && standard.Millimetres == material.RoughnessMm;
}

double RoughnessInSizeUnit(const TStandardRoughness& standard, int sizeUnit) {
  if (sizeUnit < luInch) return standard.Inches / 12;
  if (sizeUnit == luInch) return standard.Inches;
  return ConvertLength(standard.Millimetres, luMillimetre, sizeUnit);
}

TCompletionList FrictionList(const TListContext& context) {
  TCompletionList list;
  const int material = context.MaterialIndex();
  if (material < 0) return list;
  const TMaterialObject& object = context.Materials.Materials[static_cast<size_t>(material)];
  const bool hazenLine = context.Project.FLineHazen[static_cast<size_t>(context.Line)] != 0;
  if (UsesRoughness(context.Settings.FrictionMethod) && !hazenLine) {
    list.Title = "Absolute Roughness";
    const int unit = context.Settings.Units.Size;
    for (const TStandardRoughness& standard : kStandardRoughness) {
      if (IsOwnRoughness(standard, object, context.Settings.Units)) continue;
      const std::string text = FormatFloat("0.0#####", RoughnessInSizeUnit(standard, unit));
      Add(list, text + " " + LengthWord(unit, false) + "  ( ~C=" + std::to_string(standard.ApproximateC) + " )", text);
    }
    return list;
  }
  list.Title = "C-factor";
  const std::string own = std::to_string(object.CWet);
  Add(list, own, own);
  for (const double c : kStandardCFactors)
    if (c != object.CWet) Add(list, FormatGeneral(c), FormatGeneral(c));
  return list;
}

TCompletionList PipeNameList(const TListContext& context) {
  TCompletionList list;
  if (context.Command != cmBP && context.Command != cmBFP) return list;
  list.Title = "Pipe Names";
  for (const std::string& name : context.Project.FPipeNames.Names()) Add(list, name, name);
  return list;
}

TCompletionList ListForLetter(const TListContext& context, char letter) {
  switch (letter) {
    case 'S': return SizeList(context);
    case 'F': return FittingList(context);
    case 'K': return KFactorList(context);
    case 'M': return HeadPressureList(context);
    case 'V': return DensityList(context);
    case 'T': return MaterialList(context);
    case 'C': return FrictionList(context);
    case 'P': return PipeNameList(context);
    default: return {};
  }
}

}  // namespace

char KindLetterAt(std::string_view kinds, int tokenIndex) {
  int position = 0;  // 1-based in the kind string
  for (int step = 0; step < tokenIndex; ++step) {
    ++position;
    if (position <= static_cast<int>(kinds.size()) && kinds[static_cast<size_t>(position - 1)] == 'R' &&
        position < static_cast<int>(kinds.size()))
      position -= kinds[static_cast<size_t>(position)] - '0';
  }
  if (position < 1 || position > static_cast<int>(kinds.size())) return 0;
  return kinds[static_cast<size_t>(position - 1)];
}

TCompletionList CompletionList(const TZubFile& project, const TMaterials& materials, int line,
                               std::string_view lineText, size_t caretColumn) {
  if (line < 0 || line >= static_cast<int>(project.FTokens.size())) return {};
  if (caretColumn < lineText.size() && lineText[caretColumn] != ' ') return {};
  const int command = LineCommand(project.FTokens, line);
  if (command < 1 || command > kCommandCount) return {};
  const int tokenIndex = CaretTokenIndex(lineText, caretColumn);
  if (TokenAt(project.FTokens, line, tokenIndex - 1).Comment) return {};
  const TListContext context{project, materials, EditorSettings(project), line, command};
  TCompletionList list = ListForLetter(context, KindLetterAt(CommandInfo(command).Kinds, tokenIndex));
  if (list.Entries.empty()) return {};
  return list;
}

}  // namespace pelmora
