#include "shell/highlight.h"

#include "input/token_at.h"

namespace pelmora {

const std::array<THighlightAttribute, kAttributeCount>& HighlightAttributes() {
  static const std::array<THighlightAttribute, kAttributeCount> attributes{{
      {tkCommand, "Command", hc::kBlue, false, "ClrCommand"},
      {tkName, "Name", hc::kGrey, false, "ClrName"},
      {tkLength, "Length", hc::kGrey, false, "ClrLength"},
      {tkElevation, "Elevation", hc::kGrey, false, "ClrElev"},
      {tkSize, "Size", hc::kGrey, false, "ClrSize"},
      {tkPressure, "Pressure", hc::kGrey, false, "ClrPressure"},
      {tkFlow, "Flow", hc::kGrey, false, "ClrFlow"},
      {tkKFactor, "Kfactor", hc::kGrey, false, "ClrK"},
      {tkFitting, "Fitting", hc::kGrey, false, "ClrFitting"},
      {tkComment, "Comment", hc::kGreen, true, "ClrComment"},
      {tkError, "Error", hc::kRed, false, "ClrError"},
      {tkWarning, "Warning", hc::kOrange, false, "ClrWarning"},
      {tkText, "Text", hc::kBlack, false, "ClrFG"},
      {tkIdentifier, "Identifier", hc::kBlack, false, ""},
  }};
  return attributes;
}

const THighlightAttribute& AttributeOf(TTokenKind kind) {
  const size_t index = static_cast<size_t>(kind);
  return HighlightAttributes()[index < kAttributeCount ? index : static_cast<size_t>(tkText)];
}

TTokenKind KindOfLetter(char letter) {
  switch (letter) {
    case 'A': case 'B': case 'M': return tkPressure;
    case 'D': case 'Q': return tkFlow;
    case 'E': return tkElevation;
    case 'F': return tkFitting;
    case 'K': return tkKFactor;
    case 'L': return tkLength;
    case 'N': case 'P': return tkName;
    case 'S': return tkSize;
    default: return tkIdentifier;
  }
}

TTokenKind KindOfToken(const TTokenView& token) {
  if (!token.Present) return tkPlain;
  if (!token.Valid) return tkError;
  if (token.Comment) return tkComment;
  if (token.Command >= 0) return tkCommand;
  if (token.Suspect) return tkWarning;
  return KindOfLetter(token.Letter);
}

void TLineHighlighter::SetLine(std::string_view text, int line) {
  FText = text;
  FLine = line;
  SplitLine(text, FPieces);
  FIndex = static_cast<size_t>(-1);
  Next();
}

void TLineHighlighter::Next() {
  ++FIndex;
  if (!Eol()) FKind = KindOfToken(TokenAt(FTokens, FLine, static_cast<int>(FIndex)));
}

}  // namespace pelmora
