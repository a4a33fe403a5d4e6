// TSynTZUBSyn: the editor's highlighter. It colours each piece of a line by the token table
// the project's scan built (one look-up per piece) and restyles only what changed: the region
// the editor asks for and the lines on screen that were coloured from an older table.
#pragma once

#include <Qsci/qscilexercustom.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "shell/editor_colours.h"
#include "shell/highlight.h"

namespace pelmora {

class TSynTZUBSyn : public QsciLexerCustom {
  Q_OBJECT
 public:
  // tokens: the project's current token table.
  TSynTZUBSyn(std::function<const TZubParameterTable&()> tokens, QObject* parent = nullptr);

  const char* language() const override { return kHighlighterLanguage; }
  QString description(int style) const override;
  QColor defaultColor(int style) const override;
  QFont defaultFont(int style) const override;
  const char* wordCharacters() const override { return kIdentifierCharacters; }
  void styleText(int start, int end) override;

  // Every style in this font on the background colour, each token kind in its options colour
  // (kinds without one in the foreground colour), comments in italics; system colours from the
  // palette.
  void SetLook(const QFont& font, const TEditorColours& colours, const QPalette& palette);
  // Editor style number of a token kind; style 0 is text not yet coloured.
  static int StyleOf(TTokenKind kind);
  // The text changed: the table no longer matches it until the next scan.
  void TextChanged() { FCurrent = false; }
  // The scan rebuilt the table: the lines on screen are coloured again at once, the others
  // when they come into view.
  void TokensChanged();
  void StyleVisibleLines();
  bool Current() const { return FCurrent; }

 private:
  void StyleLines(int first, int last);
  int LineCount() const;

  std::function<const TZubParameterTable&()> FTokens;
  bool FCurrent = false;
  uint32_t FGeneration = 1;
  std::vector<uint32_t> FStyledGeneration;  // per line: the table it was coloured from
};

}  // namespace pelmora
