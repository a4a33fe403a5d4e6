/*
 * Colours the editor's text from the token table the scan builds. Style numbers are positions in
 * the highlight attribute list plus one, which leaves style 0 for uncoloured text. The editor's
 * styleText requests and StyleVisibleLines both end in StyleLines, which runs a line highlighter
 * over each line's bytes. Both do nothing while TextChanged has marked the table stale.
 * TokensChanged raises a generation counter, and each line records the generation it was coloured
 * from, so only stale lines on screen are redone.
 */
#include "shell/ui/zub_highlighter.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <string_view>

#include "shell/ui/editor_look.h"

namespace pelmora {

namespace {

constexpr int kUncolouredStyle = 0;

QColor ColourOf(const TRgb& rgb) { return QColor(rgb.Red, rgb.Green, rgb.Blue); }

}  // namespace

TSynTZUBSyn::TSynTZUBSyn(std::function<const TZubParameterTable&()> tokens, QObject* parent)
    : QsciLexerCustom(parent), FTokens(std::move(tokens)) {}

// Pointer difference finds the attribute's place in the list, so AttributeOf must return an
// element of HighlightAttributes; the attribute at index 2 gets style 3.
int TSynTZUBSyn::StyleOf(TTokenKind kind) {
  return static_cast<int>(&AttributeOf(kind) - HighlightAttributes().data()) + 1;
}

QString TSynTZUBSyn::description(int style) const {
  if (style == kUncolouredStyle) return "Default";
  // Numbers outside 1 to kAttributeCount name no style and get an empty description.
  if (style < 1 || style > static_cast<int>(kAttributeCount)) return "";
  return HighlightAttributes()[static_cast<size_t>(style - 1)].Name;
}

QColor TSynTZUBSyn::defaultColor(int style) const {
  // Unknown style numbers fall back to the plain text kind's colour.
  if (style < 1 || style > static_cast<int>(kAttributeCount)) return ColourOf(AttributeOf(tkText).Foreground);
  return ColourOf(HighlightAttributes()[static_cast<size_t>(style - 1)].Foreground);
}

QFont TSynTZUBSyn::defaultFont(int style) const {
  QFont font = QsciLexerCustom::defaultFont(style);
  // Only attribute styles can be italic; any other style keeps the base font unchanged.
  if (style >= 1 && style <= static_cast<int>(kAttributeCount))
    font.setItalic(HighlightAttributes()[static_cast<size_t>(style - 1)].Italic);
  return font;
}

void TSynTZUBSyn::SetLook(const QFont& font, const TEditorColours& colours, const QPalette& palette) {
  setDefaultFont(font);
  // -1 gives every style the font before comments alone are switched to italics.
  setFont(font, -1);
  QFont italic = font;
  italic.setItalic(true);
  setFont(italic, StyleOf(tkComment));
  const QColor paper = QtColour(colours[ecBackground], palette);
  setDefaultPaper(paper);
  // Every style shares the one background, so coloured pieces never show a different paper.
  setPaper(paper, -1);
  const QColor text = QtColour(colours[ecForeground], palette);
  setDefaultColor(text);
  setColor(text, kUncolouredStyle);
  for (const THighlightAttribute& attribute : HighlightAttributes()) {
    const TColourOption* option = ColourOptionOf(attribute.Option);
    // Kinds whose attribute has no colour option share the foreground colour given to uncoloured
    // text.
    setColor(option != nullptr ? QtColour(colours[option->Colour], palette) : text, StyleOf(attribute.Kind));
  }
}

int TSynTZUBSyn::LineCount() const {
  return static_cast<int>(editor()->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT));
}

void TSynTZUBSyn::styleText(int start, int end) {
  // Until the scan has caught up with an edit the table describes another text.
  if (!FCurrent || editor() == nullptr) return;
  QsciScintilla* memo = editor();
  const int first = static_cast<int>(memo->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, start));
  // end is one past the range, so end - 1 stops a range that ends at a line start from reaching
  // the next line; std::max keeps an empty range on its own line.
  const int last = static_cast<int>(memo->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, std::max(start, end - 1)));
  StyleLines(first, last);
}

void TSynTZUBSyn::TokensChanged() {
  FCurrent = true;
  // Raising the generation marks every line as coloured from an older table without touching the
  // per-line record.
  ++FGeneration;
  // Added lines get generation 0, which never matches because the counter starts at 1.
  if (editor() != nullptr) FStyledGeneration.resize(static_cast<size_t>(LineCount()), 0);
  StyleVisibleLines();
}

void TSynTZUBSyn::StyleVisibleLines() {
  if (!FCurrent || editor() == nullptr) return;
  QsciScintilla* memo = editor();
  const int top = static_cast<int>(memo->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE));
  const int shown = static_cast<int>(memo->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN));
  // Clamped so the last screenful does not run past the final line of the text.
  const int bottom = std::min(top + shown, LineCount() - 1);
  for (int line = top; line <= bottom; ++line) {
    if (line < static_cast<int>(FStyledGeneration.size()) && FStyledGeneration[static_cast<size_t>(line)] == FGeneration)
      continue;
    int run = line;
    while (run < bottom && (run + 1 >= static_cast<int>(FStyledGeneration.size()) ||
                            FStyledGeneration[static_cast<size_t>(run) + 1] != FGeneration))
      ++run;
    StyleLines(line, run);
    line = run;
  }
}

// Colours whole lines and leaves the editor's own record of how far the text is coloured as
// it was, so that colouring lines on screen does not make it recolour the lines before them.
void TSynTZUBSyn::StyleLines(int first, int last) {
  QsciScintilla* memo = editor();
  last = std::min(last, LineCount() - 1);
  if (first > last) return;
  // Lines added since the last resize are recorded as generation 0 before being marked below.
  if (FStyledGeneration.size() < static_cast<size_t>(LineCount())) FStyledGeneration.resize(static_cast<size_t>(LineCount()), 0);
  // Saved so the editor's own mark can be restored once this styling run has moved it.
  const long endStyled = memo->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED);
  const int text = StyleOf(tkText);
  // One highlighter built from the current table serves every line of this call.
  TLineHighlighter highlighter(FTokens());
  const long begin = memo->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, first);
  startStyling(static_cast<int>(begin));
  long position = begin;
  for (int line = first; line <= last; ++line) {
    const long lineEnd = memo->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, line);
    const long length = lineEnd - position;
    // The bytes are read in place from the editor's buffer for exactly this line's length.
    const auto* bytes = reinterpret_cast<const char*>(
        memo->SendScintilla(QsciScintillaBase::SCI_GETRANGEPOINTER, static_cast<unsigned long>(position), length));
    long styled = 0;
    if (length > 0 && bytes != nullptr) {
      for (highlighter.SetLine(std::string_view(bytes, static_cast<size_t>(length)), line); !highlighter.Eol();
           highlighter.Next()) {
        setStyling(static_cast<int>(highlighter.TokenLength()), StyleOf(highlighter.TokenKind()));
        styled += static_cast<long>(highlighter.TokenLength());
      }
    }
    // The rest of the line, its line ending and any text the tokens did not cover, is styled as
    // plain text: for "ab\r\n" at position 10 with one 2-byte token, next is 14 and 14 - 10 - 2 =
    // 2 bytes get the text style. The last line has no next line, so it stops at lineEnd.
    const long next = line + 1 < LineCount() ? memo->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line + 1) : lineEnd;
    if (next - position - styled > 0) setStyling(static_cast<int>(next - position - styled), text);
    FStyledGeneration[static_cast<size_t>(line)] = FGeneration;
    position = next;
  }
  // Styling advanced the editor's mark only to position; if it had already stood further on, it is
  // put back there.
  if (endStyled > position) memo->SendScintilla(QsciScintillaBase::SCI_STARTSTYLING, endStyled);
}

}  // namespace pelmora
