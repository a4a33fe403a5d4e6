// TSynEquivK: the equivalent-K editor's highlighter, colouring each line from the parse of the
// definition being edited.
#pragma once

#include <Qsci/qscilexercustom.h>

#include <functional>

#include "equivk/equivk_file.h"

namespace pelmora {

class TSynEquivK : public QsciLexerCustom {
  Q_OBJECT
 public:
  // definition: the parse of the text in the editor.
  TSynEquivK(std::function<const TEquivKFile&()> definition, QObject* parent = nullptr);

  const char* language() const override { return "TEquivK"; }
  QString description(int style) const override;
  QColor defaultColor(int style) const override;
  QFont defaultFont(int style) const override;
  void styleText(int start, int end) override;

  // The definition was parsed again: every line is coloured anew.
  void Restyle();

 private:
  std::function<const TEquivKFile&()> FDefinition;
};

}  // namespace pelmora
