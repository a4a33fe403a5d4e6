#include "equivk/ui/equivk_highlighter.h"

#include <Qsci/qsciscintilla.h>

#include "shell/equivk_aids.h"

namespace pelmora {

namespace {

// Style 0 is the text; kind k draws with style k + 1.
int StyleOf(TEquivKTokenKind kind) { return static_cast<int>(kind) + 1; }

std::string WithoutLineEnd(const QByteArray& bytes) {
  std::string text = bytes.toStdString();
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

const TEquivKAttribute* AttributeOfStyle(int style) {
  if (style < 1 || style > static_cast<int>(kEquivKAttributeCount)) return nullptr;
  return &EquivKAttributes()[static_cast<size_t>(style - 1)];
}

}  // namespace

TSynEquivK::TSynEquivK(std::function<const TEquivKFile&()> definition, QObject* parent)
    : QsciLexerCustom(parent), FDefinition(std::move(definition)) {}

QString TSynEquivK::description(int style) const {
  if (style == 0) return "Default";
  const TEquivKAttribute* attribute = AttributeOfStyle(style);
  return attribute != nullptr ? attribute->Name : "";
}

QColor TSynEquivK::defaultColor(int style) const {
  const TEquivKAttribute* attribute = AttributeOfStyle(style);
  const TRgb rgb = attribute != nullptr ? attribute->Foreground : EquivKAttributes()[ekText].Foreground;
  return QColor(rgb.Red, rgb.Green, rgb.Blue);
}

QFont TSynEquivK::defaultFont(int style) const {
  QFont font = QsciLexerCustom::defaultFont(style);
  font.setFamily("Monospace");
  font.setStyleHint(QFont::TypeWriter);
  const TEquivKAttribute* attribute = AttributeOfStyle(style);
  font.setItalic(attribute != nullptr && attribute->Italic);
  return font;
}

void TSynEquivK::Restyle() {
  if (editor() != nullptr) styleText(0, editor()->length());
}

// A definition is a few lines: every request colours the whole text from its parse.
void TSynEquivK::styleText(int, int) {
  QsciScintilla* memo = editor();
  if (memo == nullptr) return;
  const TEquivKFile& definition = FDefinition();
  startStyling(0);
  const int lines = memo->lines();
  for (int line = 0; line < lines; ++line) {
    const QByteArray bytes = memo->text(line).toUtf8();
    int styled = 0;
    // A line the parse has not seen yet stays plain until the next parse.
    const size_t index = static_cast<size_t>(line);
    if (index < definition.FTokens.size() && index < definition.Lines.size() &&
        definition.Lines[index] == WithoutLineEnd(bytes)) {
      for (const TEquivKRun& run : EquivKLineRuns(definition.Lines[index], definition.FTokens[index])) {
        setStyling(static_cast<int>(run.Length), StyleOf(run.Kind));
        styled += static_cast<int>(run.Length);
      }
    }
    if (bytes.size() > styled) setStyling(static_cast<int>(bytes.size()) - styled, 0);
  }
}

}  // namespace pelmora
