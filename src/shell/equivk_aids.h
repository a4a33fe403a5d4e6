// The equivalent-K editor's aids without a window: the colour of each piece of a definition
// line, the status line, the error bar's lines and the completion list.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "equivk/equivk_file.h"
#include "shell/completion.h"
#include "shell/highlight.h"

namespace pelmora {

enum TEquivKTokenKind : int {
  ekCommand = 0, ekName, ekLength, ekElevation, ekSize, ekPressure, ekFlow, ekKFactor, ekFitting,
  ekComment, ekError, ekText
};

struct TEquivKAttribute {
  TEquivKTokenKind Kind;
  const char* Name;
  TRgb Foreground;
  bool Italic;
};
inline constexpr size_t kEquivKAttributeCount = 12;
const std::array<TEquivKAttribute, kEquivKAttributeCount>& EquivKAttributes();

// One piece of a line (a word with the blanks after it; the first also holds the leading ones)
// and the kind it is coloured by.
struct TEquivKRun {
  size_t Begin = 0;
  size_t Length = 0;
  TEquivKTokenKind Kind = ekText;
};
// The pieces of a line of the parsed definition (words: that line's parse).
std::vector<TEquivKRun> EquivKLineRuns(const std::string& text, const TZubParameterList& words);

// The lines (0-based) whose parse holds an invalid word, and that line's first invalid word.
std::vector<int> EquivKErrorLines(const TEquivKFile& definition);
const TZubParameter* FirstInvalidWord(const TEquivKFile& definition, int line);

// The status line: the command's format while the caret is on a command word, the message of an
// invalid word under the caret, else the result ("Equivalent K = ... ; Discharge q = ..."), or
// the definition's first message when it has no result.
std::string EquivKStatusText(const TEquivKFile& definition, int line, size_t column);

// The list for the parameter at the caret of a parsed definition's line; empty when none opens.
TCompletionList EquivKCompletion(const TEquivKFile& definition, const TEquivKSettings& settings, int line,
                                 const std::string& lineText, size_t caretColumn);

}  // namespace pelmora
