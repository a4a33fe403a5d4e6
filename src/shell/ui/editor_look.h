// The editor's look from the program options: the options' colours and font as Qt takes them.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <string>

#include "shell/editor_colours.h"

namespace pelmora {

// An options colour; a system colour is taken from the palette (the window colour is its base).
QColor QtColour(TEditorColor colour, const QPalette& palette);
// The options colour of a colour chosen in the colour dialog.
TEditorColor OptionsColour(const QColor& colour);

// The font of that name and size; a fixed-pitch font when no font has that name
// (the default "Courier New" is missing on many desktops).
QFont EditorFont(const std::string& family, int points);

}  // namespace pelmora
