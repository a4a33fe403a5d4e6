#include "shell/ui/editor_look.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <array>

namespace pelmora {

namespace {

struct TSystemColour {
  int Index;  // the nn of 0xFF0000nn
  QPalette::ColorRole Role;
};
// The system colours an options file may hold, by the roles that draw the same parts here.
constexpr std::array<TSystemColour, 10> kSystemColours{{
    {4, QPalette::Window},          // menu
    {5, QPalette::Base},            // window
    {7, QPalette::WindowText},      // menu text
    {8, QPalette::Text},            // window text
    {13, QPalette::Highlight},
    {14, QPalette::HighlightedText},
    {15, QPalette::Button},         // button face
    {17, QPalette::PlaceholderText},  // grey text
    {18, QPalette::ButtonText},
    {24, QPalette::ToolTipBase},
}};

}  // namespace

QColor QtColour(TEditorColor colour, const QPalette& palette) {
  if (!IsSystemColour(colour)) return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
  const int index = colour & 0xFF;
  for (const TSystemColour& system : kSystemColours)
    if (system.Index == index) return palette.color(system.Role);
  return palette.color(QPalette::Text);
}

TEditorColor OptionsColour(const QColor& colour) { return RgbColour(colour.red(), colour.green(), colour.blue()); }

QFont EditorFont(const std::string& family, int points) {
  const QString name = QString::fromStdString(family);
  QFont font(name);
  font.setStyleHint(QFont::Monospace);
  if (!QFontDatabase::hasFamily(name) && !QFontInfo(font).fixedPitch())
    font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSize(points);
  return font;
}

}  // namespace pelmora
