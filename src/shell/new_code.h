// The rules of the new-code prompt: what each kind of new database entry or equivalent-K
// definition is called, which keys its code takes, and when a code is new enough to accept.
#pragma once

#include <string>
#include <vector>

namespace pelmora {

class TMaterials;
class TEquivKFile;

enum TNewCodeMode { ncPipeMaterial = 0, ncFitting = 1, ncLiquid = 2, ncEquivK = 3 };

struct TNewCodePrompt {
  const char* Caption;
  const char* Label;
  const char* Hint;
  int WidthLetters;  // the entry is this many letters "B" wide; 0: the dialog's width
  int MaxLength;     // 0: no limit
};

const TNewCodePrompt& NewCodePrompt(TNewCodeMode mode);
// A typed character the entry lets in (control keys are the editor's own business).
bool NewCodeKeyAccepted(TNewCodeMode mode, char32_t key);
// The codes a new one must differ from: the materials, the fittings of one material, the
// liquids, or the project's equivalent-K definitions.
std::vector<std::string> TakenCodes(TNewCodeMode mode, const TMaterials& materials, int materialIndex,
                                    const std::vector<TEquivKFile>& equivK);
// Not empty, unlike every taken code in any letter case; an equivalent-K code must not read as
// a number, or a head's K column could not tell the two apart.
bool NewCodeAccepted(TNewCodeMode mode, const std::string& code, const std::vector<std::string>& taken);

}  // namespace pelmora
