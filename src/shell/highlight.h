// What the editor colours each word of the command text by: the token kinds, the highlighter's
// attributes with their colours, and the walk over a line's pieces that reads each piece's kind
// from the token table the scan built (one look-up per piece, no parsing).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "input/line_split.h"
#include "input/tokens.h"

namespace pelmora {

enum TTokenKind : int {
  tkCommand = 0, tkName, tkLength, tkElevation, tkSize, tkPressure, tkFlow, tkKFactor, tkFitting,
  tkComment, tkError, tkWarning, tkText, tkIdentifier,
  tkPlain = 15  // a piece the table does not know; drawn with the text attribute
};

struct TRgb {
  uint8_t Red = 0, Green = 0, Blue = 0;
  bool operator==(const TRgb&) const = default;
};

// The colours both highlighters start their attributes with.
namespace hc {
inline constexpr TRgb kBlue{0, 0, 255};
inline constexpr TRgb kGrey{128, 128, 128};
inline constexpr TRgb kGreen{0, 128, 0};
inline constexpr TRgb kRed{255, 0, 0};
inline constexpr TRgb kOrange{255, 165, 0};
inline constexpr TRgb kBlack{0, 0, 0};
}  // namespace hc

// One attribute: the kind it draws, its name, the colour it is created with and the option
// that overrides that colour (none for identifiers).
struct THighlightAttribute {
  TTokenKind Kind;
  const char* Name;
  TRgb Foreground;
  bool Italic;
  const char* Option;
};

inline constexpr size_t kAttributeCount = 14;
inline constexpr const char* kHighlighterLanguage = "TZUB";
inline constexpr const char* kIdentifierCharacters =
    "+-./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";

// The attributes in the order command ... identifier, which is also the order of their kinds.
const std::array<THighlightAttribute, kAttributeCount>& HighlightAttributes();
// The attribute that draws a kind: plain pieces are drawn as text.
const THighlightAttribute& AttributeOf(TTokenKind kind);

// The kind a parameter-kind letter of the command table gives a valid word.
TTokenKind KindOfLetter(char letter);
// The kind of a word of the table: errors first, then comments, commands, warnings, letters.
TTokenKind KindOfToken(const TTokenView& token);

// Walks the pieces of one editor line (a word with the separators after it; the first also
// holds the leading ones), so that a word's colour covers the blanks behind it too.
class TLineHighlighter {
 public:
  explicit TLineHighlighter(const TZubParameterTable& tokens) : FTokens(tokens) {}

  void SetLine(std::string_view text, int line);
  void Next();
  bool Eol() const { return FIndex >= FPieces.size(); }
  size_t TokenPos() const { return FPieces[FIndex].PieceBegin; }
  size_t TokenLength() const { return FPieces[FIndex].PieceEnd - FPieces[FIndex].PieceBegin; }
  std::string_view TokenText() const { return FText.substr(TokenPos(), TokenLength()); }
  TTokenKind TokenKind() const { return FKind; }

 private:
  const TZubParameterTable& FTokens;
  std::string_view FText;
  int FLine = 0;
  std::vector<TLinePiece> FPieces;
  size_t FIndex = 0;
  TTokenKind FKind = tkPlain;
};

}  // namespace pelmora
