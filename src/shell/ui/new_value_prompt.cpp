#include "shell/ui/new_value_prompt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QValidator>
#include <QVBoxLayout>

#include "equivk/equivk_file.h"
#include "materials/materials.h"

namespace pelmora {

namespace {

constexpr int kDialogWidth = 320;
constexpr int kLiquidMargin = 16;  // a liquid's description is as wide as the dialog less this

class TNewCodeKeys : public QValidator {
 public:
  TNewCodeKeys(const TNewCodeMode& mode, QObject* parent) : QValidator(parent), FMode(mode) {}
  State validate(QString& text, int&) const override {
    for (const char32_t key : text.toUcs4())
      if (!NewCodeKeyAccepted(FMode, key)) return Invalid;
    return Acceptable;
  }

 private:
  const TNewCodeMode& FMode;  // the dialog's mode as it stands when a key arrives
};

}  // namespace

TfrmNewValuePrompt::TfrmNewValuePrompt(QWidget* parent) : QDialog(parent) {
  setObjectName("frmNewValuePrompt");
  setFixedWidth(kDialogWidth);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kLiquidMargin / 2, kLiquidMargin / 2, kLiquidMargin / 2, kLiquidMargin / 2);
  LabelPrompt = new QLabel(this);
  LabelPrompt->setObjectName("LabelPrompt");
  LabelPrompt->setWordWrap(true);
  layout->addWidget(LabelPrompt);
  EditValue = new QLineEdit(this);
  EditValue->setObjectName("EditValue");
  EditValue->setValidator(new TNewCodeKeys(Mode, this));
  layout->addWidget(EditValue, 0, Qt::AlignHCenter);
  auto* buttons = new QHBoxLayout;
  btnOK = new QPushButton("OK", this);
  btnOK->setObjectName("btnOK");
  btnOK->setDefault(true);
  btnCancel = new QPushButton("Cancel", this);
  btnCancel->setObjectName("btnCancel");
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  buttons->addStretch();
  layout->addLayout(buttons);
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(EditValue, &QLineEdit::textChanged, this, &TfrmNewValuePrompt::EditValueChange);
}

void TfrmNewValuePrompt::Prepare() {
  const TNewCodePrompt& prompt = NewCodePrompt(Mode);
  setWindowTitle(prompt.Caption);
  LabelPrompt->setText(prompt.Label);
  EditValue->setToolTip(prompt.Hint);
  EditValue->setMaxLength(prompt.MaxLength > 0 ? prompt.MaxLength : 32767);
  const int margins = 2 * EditValue->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8;
  const int width = prompt.WidthLetters > 0
                        ? EditValue->fontMetrics().horizontalAdvance(QString(prompt.WidthLetters, 'B')) + margins
                        : kDialogWidth - kLiquidMargin;
  EditValue->setFixedWidth(width);
  static const std::vector<TEquivKFile> none;
  FTaken = TakenCodes(Mode, FMaterials != nullptr ? *FMaterials : Materials(), MaterialIndex,
                      FEquivK != nullptr ? *FEquivK : none);
  EditValue->clear();
  EditValueChange();
  EditValue->setFocus();
}

bool TfrmNewValuePrompt::Execute() {
  Prepare();
  return exec() == QDialog::Accepted;
}

QString TfrmNewValuePrompt::Value() const { return EditValue->text(); }

void TfrmNewValuePrompt::EditValueChange() {
  btnOK->setEnabled(NewCodeAccepted(Mode, EditValue->text().toStdString(), FTaken));
}

}  // namespace pelmora
