#include "shell/equivk_aids.h"

#include <algorithm>

#include "core/text.h"
#include "core/units.h"
#include "equivk/equivk_language.h"
#include "shell/standard_values.h"

namespace pelmora {

namespace {

TEquivKTokenKind KindOfLetter(char letter) {
  switch (letter) {
    case 'E': return ekElevation;
    case 'D': return ekFlow;
    case 'K': return ekKFactor;
    case 'L': return ekLength;
    case 'S': return ekSize;
    case 'F': return ekFitting;
    case 'T': return ekName;
    default: return ekText;  // the C-factor and words past the command's parameters
  }
}

TEquivKTokenKind KindOfWord(const TZubParameter& word, bool first) {
  if (word.Comment) return ekComment;
  if (!word.Valid) return first || word.Letter != 0 ? ekError : ekText;
  return first ? ekCommand : KindOfLetter(word.Letter);
}

// Index of the word the caret is in or just after; the number of words before it when the
// caret stands after a blank (a new word begins there).
size_t WordIndexAt(const std::string& lineText, size_t caret) {
  const std::string before = lineText.substr(0, std::min(caret, lineText.size()));
  const size_t words = SplitWords(before).size();
  const bool inWord = !before.empty() && before.back() != ' ' && before.back() != '\t';
  return inWord ? words - 1 : words;
}

std::string FormatResult(double value) { return FormatFloat("0.0#", value); }

TCompletionList CommandWords() {
  TCompletionList list;
  for (const char* word : {"//", "Use", "Pipe", "Head"}) list.Entries.push_back({word, "", word, true});
  return list;
}

TCompletionList MaterialCodes(const TEquivKSettings& settings) {
  TCompletionList list{"Pipe Material Codes", {}};
  const bool roughness = UsesRoughness(settings.FrictionMethod);
  for (const TMaterialObject& material : settings.Database().Materials) {
    const std::string detail =
        roughness ? "Absolute Roughness " + FormatGeneral(ConvertLength(material.RoughnessIn, luInch, settings.Units.Size))
                  : "C-factor " + std::to_string(material.CWet);
    list.Entries.push_back({material.Code, detail, material.Code, true});
  }
  return list;
}

TCompletionList SizeChoices(const TEquivKSettings& settings, const std::string& material) {
  TCompletionList list{"Valid Sizes for " + material, {}};
  for (const std::string& size : StandardSizeChoices(settings.Database(), material, settings.Units.Size))
    list.Entries.push_back({size, "", size, false});
  return list;
}

// The general table's codes, then the codes only the line's material has.
TCompletionList FittingCodes(const TEquivKSettings& settings, const std::string& material) {
  TCompletionList list{"Valid Fitting Codes", {}};
  const TMaterials& database = settings.Database();
  const auto add = [&](int materialIndex) {
    if (materialIndex < 0) return;
    for (const TFitting& fitting : database.Materials[materialIndex].Fittings) {
      bool known = false;
      for (const TCompletionEntry& entry : list.Entries) known = known || SameText(entry.Shown, fitting.Code);
      if (!known) list.Entries.push_back({fitting.Code, fitting.Description, fitting.Code, true});
    }
  };
  if (!database.Materials.empty()) add(0);
  add(database.FindMaterial(material));
  return list;
}

TCompletionList StandardKFactors(const TEquivKSettings& settings) {
  TCompletionList list{"Standard K-factors", {}};
  const int unit = settings.Units.KFactor;
  for (size_t i = 0; i < kStandardKFactorsUS.size(); ++i) {
    const double k = unit == kuGpmPsi ? kStandardKFactorsUS[i] : ConvertK(kStandardKFactorsMetric[i], kuLpmBar, unit);
    list.Entries.push_back({FormatK(k), "", FormatK(k), false});
  }
  return list;
}

}  // namespace

const std::array<TEquivKAttribute, kEquivKAttributeCount>& EquivKAttributes() {
  static const std::array<TEquivKAttribute, kEquivKAttributeCount> attributes{{
      {ekCommand, "Command", hc::kBlue, false},
      {ekName, "Name", hc::kGrey, false},
      {ekLength, "Length", hc::kGrey, false},
      {ekElevation, "Elevation", hc::kGrey, false},
      {ekSize, "Size", hc::kGrey, false},
      {ekPressure, "Pressure", hc::kGrey, false},
      {ekFlow, "Flow", hc::kGrey, false},
      {ekKFactor, "Kfactor", hc::kGrey, false},
      {ekFitting, "Fitting", hc::kGrey, false},
      {ekComment, "Comment", hc::kGreen, true},
      {ekError, "Error", hc::kRed, false},
      {ekText, "Text", hc::kBlack, false},
  }};
  return attributes;
}

std::vector<TEquivKRun> EquivKLineRuns(const std::string& text, const TZubParameterList& words) {
  std::vector<TEquivKRun> runs;
  const std::vector<TWordPiece> pieces = SplitWords(text);
  for (size_t k = 0; k < pieces.size(); ++k) {
    const TEquivKTokenKind kind = k < words.size() ? KindOfWord(words[k], k == 0) : ekText;
    runs.push_back({pieces[k].PieceBegin, pieces[k].PieceEnd - pieces[k].PieceBegin, kind});
  }
  return runs;
}

const TZubParameter* FirstInvalidWord(const TEquivKFile& definition, int line) {
  if (line < 0 || line >= static_cast<int>(definition.FTokens.size())) return nullptr;
  const TZubParameterList& words = definition.FTokens[static_cast<size_t>(line)];
  for (size_t k = 0; k < words.size(); ++k) {
    if (!words[k].Comment && KindOfWord(words[k], k == 0) == ekError) return &words[k];
  }
  return nullptr;
}

std::vector<int> EquivKErrorLines(const TEquivKFile& definition) {
  std::vector<int> lines;
  for (int line = 0; line < static_cast<int>(definition.FTokens.size()); ++line)
    if (FirstInvalidWord(definition, line) != nullptr) lines.push_back(line);
  return lines;
}

std::string EquivKStatusText(const TEquivKFile& definition, int line, size_t column) {
  if (line >= 0 && line < static_cast<int>(definition.FTokens.size()) &&
      line < static_cast<int>(definition.Lines.size())) {
    const TZubParameterList& words = definition.FTokens[static_cast<size_t>(line)];
    const size_t index = WordIndexAt(definition.Lines[static_cast<size_t>(line)], column);
    if (index == 0 && !words.empty() && words[0].Command > 0)
      return FindEquivKCommand(words[0].Command)->Format;
    if (index < words.size() && KindOfWord(words[index], index == 0) == ekError && !words[index].Message.empty())
      return words[index].Message;
  }
  if (definition.GetK() > 0)
    return "Equivalent K = " + FormatResult(definition.GetK()) + " ; Discharge q = " +
           FormatResult(definition.GetDischarge());
  return definition.Messages.empty() ? "" : definition.Messages.front();
}

TCompletionList EquivKCompletion(const TEquivKFile& definition, const TEquivKSettings& settings, int line,
                                 const std::string& lineText, size_t caretColumn) {
  const size_t index = WordIndexAt(lineText, caretColumn);
  if (index == 0) return CommandWords();
  const std::vector<TWordPiece> pieces = SplitWords(lineText);
  if (pieces.empty()) return {};
  const TEquivKCommandRow* row =
      FindEquivKCommand(LookupEquivKCommand(lineText.substr(pieces[0].WordBegin, pieces[0].WordEnd - pieces[0].WordBegin)));
  if (row == nullptr || row->Command == ecComment) return {};
  const bool parsed = line >= 0 && line < static_cast<int>(definition.FLineMaterial.size());
  const std::string material = parsed ? definition.FLineMaterial[static_cast<size_t>(line)] : "S40";
  switch (KindLetterAt(row->Kinds, static_cast<int>(index))) {
    case 'T': return MaterialCodes(settings);
    case 'S': return SizeChoices(settings, material);
    case 'F': return FittingCodes(settings, material);
    case 'K': return StandardKFactors(settings);
    default: return {};
  }
}

}  // namespace pelmora
