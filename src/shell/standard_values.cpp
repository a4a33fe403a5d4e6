#include "shell/standard_values.h"

#include "materials/materials.h"
#include "shell/text_context.h"

namespace pelmora {

std::vector<std::string> StandardSizeChoices(const TMaterials& materials, const std::string& materialCode,
                                             int sizeCode) {
  std::vector<std::string> choices;
  const int index = materials.FindMaterial(materialCode);
  if (index < 0) return choices;
  const TMaterialObject& material = materials.Materials[index];
  for (size_t row = 0; row < NominalSizes().size(); ++row) {
    if (material.IdUS[row] <= 0) continue;
    const TNominalSize& size = NominalSizes()[row];
    if (IsUSLength(sizeCode)) {
      const std::string text = FormatLength(sizeCode, ConvertLength(size.Inch, luInch, sizeCode));
      choices.push_back(sizeCode == luInch ? text + "\"" : text);
    } else {
      choices.push_back(FormatFloat("0.0##", ConvertLength(size.Mm, luMillimetre, sizeCode)));
    }
  }
  return choices;
}

std::vector<std::string> StandardKChoices(const TTextContext& context) {
  std::vector<std::string> choices = context.EquivKCodes;
  const int unit = context.Units.KFactor;
  for (size_t i = 0; i < kStandardKFactorsUS.size(); ++i) {
    const double k =
        unit == kuGpmPsi ? kStandardKFactorsUS[i] : ConvertK(kStandardKFactorsMetric[i], kuLpmBar, unit);
    choices.push_back(FormatK(k));
  }
  return choices;
}

}  // namespace pelmora
