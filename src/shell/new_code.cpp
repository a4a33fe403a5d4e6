#include "shell/new_code.h"

#include <algorithm>
#include <array>

#include "core/text.h"
#include "core/units.h"
#include "equivk/equivk_file.h"
#include "materials/materials.h"

namespace pelmora {

namespace {

constexpr int kCodeLength = 6;        // pipe material and fitting codes
constexpr int kEquivKCodeLength = 8;  // equivalent-K codes are names of up to eight characters

const std::array<TNewCodePrompt, 4> kPrompts{{
    {"New Pipe Material", "Enter a unique pipe material code of 6 characters or less", "Create new pipe material", 8,
     kCodeLength},
    {"New Fitting", "Enter a unique fitting code of 6 characters or less", "Create new fitting", 8, kCodeLength},
    {"New Liquid", "Enter a unique description", "Create new liquid", 0, 0},
    {"New Equivalent K-Factor", "Enter a unique equivalent K-factor code", "Create new equivalent K", 10,
     kEquivKCodeLength},
}};

bool IsLetter(char32_t key) { return (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z'); }

}  // namespace

const TNewCodePrompt& NewCodePrompt(TNewCodeMode mode) { return kPrompts.at(mode); }

bool NewCodeKeyAccepted(TNewCodeMode mode, char32_t key) {
  switch (mode) {
    case ncFitting: return IsLetter(key);
    case ncLiquid: return true;
    default: return key != ' ';
  }
}

std::vector<std::string> TakenCodes(TNewCodeMode mode, const TMaterials& materials, int materialIndex,
                                    const std::vector<TEquivKFile>& equivK) {
  std::vector<std::string> taken;
  switch (mode) {
    case ncPipeMaterial:
      for (const TMaterialObject& material : materials.Materials) taken.push_back(material.Code);
      break;
    case ncFitting:
      if (materialIndex >= 0 && materialIndex < static_cast<int>(materials.Materials.size()))
        for (const TFitting& fitting : materials.Materials[materialIndex].Fittings) taken.push_back(fitting.Code);
      break;
    case ncLiquid:
      for (const TLiquid& liquid : materials.Liquids) taken.push_back(liquid.Name);
      break;
    case ncEquivK:
      for (const TEquivKFile& definition : equivK) taken.push_back(definition.Code);
      break;
  }
  return taken;
}

bool NewCodeAccepted(TNewCodeMode mode, const std::string& code, const std::vector<std::string>& taken) {
  if (code.empty()) return false;
  double number = 0;
  if (mode == ncEquivK && ParseFloat(code, number)) return false;
  return std::none_of(taken.begin(), taken.end(), [&](const std::string& other) { return SameText(other, code); });
}

}  // namespace pelmora
