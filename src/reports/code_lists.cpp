/*
 * Builds two report legends, one for material codes and one for fitting codes, from the pipes of
 * every calculation in the report context. Each entry becomes a line "code - description", and the
 * codes are right-aligned to the longest one. The lines are sorted without regard to case, and
 * repeated lines are merged, so a code used by many pipes appears once. A fitting is looked up in
 * its pipe's own material when material fittings are on; otherwise, or when it is not found there,
 * it is looked up in the first material's general table. An exception yields an empty material
 * list, or a fitting list holding the single line "exception error".
 */
#include "reports/code_lists.h"

#include <algorithm>

#include "core/text.h"
#include "reports/report_text.h"

namespace pelmora {

namespace {

struct CodeEntry {
  std::string Code;
  std::string Description;
};

// Codes right-aligned to the longest one, so that the dashes line up.
std::vector<std::string> CodeLines(const std::vector<CodeEntry>& entries) {
  size_t width = 0;
  // With the codes "A" and "ABC", the width is 3 and "A" is padded to three characters.
  for (const CodeEntry& entry : entries) width = std::max(width, entry.Code.size());
  std::vector<std::string> lines;
  for (const CodeEntry& entry : entries)
    lines.push_back(PadLeftText(entry.Code, static_cast<int>(width)) + " - " + entry.Description);
  std::sort(lines.begin(), lines.end(),
            [](const std::string& a, const std::string& b) { return UpperCase(a) < UpperCase(b); });
  // Sorting first puts equal lines next to each other, which std::unique with SameText needs in
  // order to drop the repeats.
  lines.erase(std::unique(lines.begin(), lines.end(), SameText), lines.end());
  return lines;
}

std::string WithoutCount(const std::string& fittingText) {
  // Leading digits are a count and are stripped: "2EL" gives "EL", and text made only of digits
  // gives an empty code.
  const size_t start = fittingText.find_first_not_of("0123456789");
  return start == std::string::npos ? "" : fittingText.substr(start);
}

// The first material's fittings are the general table every other material falls back on.
CodeEntry FittingEntry(const TReportContext& context, const TPipe& pipe, const std::string& fittingText) {
  const TMaterials& materials = context.Materials;
  const std::string code = WithoutCount(fittingText);
  const int materialIndex = materials.FindMaterial(pipe.Material);
  // An index above 0 excludes both -1 (material not found) and the first material, whose table is
  // the general one searched below.
  if (context.Project.Settings.Fittings.MaterialFittings && materialIndex > 0) {
    const TMaterialObject& material = materials.Materials[static_cast<size_t>(materialIndex)];
    const int fitting = materials.FindFitting(code, materialIndex);
    if (fitting >= 0) {
      const TFitting& own = material.Fittings[static_cast<size_t>(fitting)];
      // The material code in brackets keeps the same fitting code from different materials on
      // separate lines.
      return {own.Code + " [" + material.Code + "]", own.Description};
    }
  }
  // FindFitting is called on material 0 only when at least one material exists.
  const int general = materials.Materials.empty() ? -1 : materials.FindFitting(code, 0);
  if (general >= 0) {
    const TFitting& fitting = materials.Materials[0].Fittings[static_cast<size_t>(general)];
    return {fitting.Code, fitting.Description};
  }
  // An unknown code yields an "error" entry that quotes the full fitting text, count included.
  return {"error", "invalid fitting code \"" + fittingText + "\""};
}

}  // namespace

std::vector<std::string> BuildMaterialCodes(const TReportContext& context) {
  try {
    std::vector<CodeEntry> entries;
    for (const TCalcEngine* engine : context.Calculations()) {
      // Pipes are read from index 1 onwards; entry 0 is not listed.
      for (size_t i = 1; i < engine->FPipes.size(); ++i) {
        const int index = context.Materials.FindMaterial(engine->FPipes[i]->Material);
        // A pipe whose material is not found is left out of the legend without a message.
        if (index < 0) continue;
        // at() checks the index, and any exception it throws is caught below, giving an empty
        // list.
        const TMaterialObject& material = context.Materials.Materials.at(static_cast<size_t>(index));
        entries.push_back({material.Code, material.Description});
      }
    }
    return CodeLines(entries);
  } catch (const std::exception&) {
    return {};
  }
}

std::vector<std::string> BuildFittingCodes(const TReportContext& context) {
  try {
    std::vector<CodeEntry> entries;
    for (const TCalcEngine* engine : context.Calculations())
      for (size_t i = 1; i < engine->FPipes.size(); ++i)
        for (const std::string& fitting : engine->FPipes[i]->Fittings)
          entries.push_back(FittingEntry(context, *engine->FPipes[i], fitting));
    return CodeLines(entries);
  } catch (const std::exception&) {
    return {"exception error"};
  }
}

}  // namespace pelmora
