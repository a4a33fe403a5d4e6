// TfrmZubOptions: the program options dialog ("ZUB Options"): the user's lines, the editor's
// colours, font and pop-up help, the report layout and the DXF settings, on four pages.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

#include "shell/qor_options.h"

class QCheckBox;
class QKeyEvent;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace pelmora {

class TfrmZubOptions : public QDialog {
  Q_OBJECT
 public:
  enum TPage { pgMe, pgEditor, pgReports, pgDxf };

  // Shows the options given on the page given; Options() holds the changes after Save Changes.
  TfrmZubOptions(const TQorOptions& options, TPage page, QWidget* parent = nullptr);
  ~TfrmZubOptions() override;

  // The options with every control copied back (what Save Changes keeps).
  TQorOptions Options() const;
  bool Valid() const;

  // The colour dialog; none when cancelled. Tests replace it.
  std::function<std::optional<QColor>(QWidget* parent, const QColor& initial)> ChooseColour;

  QTabWidget* PageControl1;
  QPushButton* btnSave;
  QPushButton* btnCancel;
  QPushButton* btnHelp;

  // Opens the colour dialog for a swatch and shows the colour chosen.
  void ChooseSwatchColour(TEditorColour colour);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct TBox {
    QCheckBox* Box;
    bool TReportOptions::*Report;  // or
    bool TDxfOptions::*Dxf;
  };

  QWidget* BuildMePage();
  QWidget* BuildEditorPage();
  QWidget* BuildReportsPage();
  QWidget* BuildDxfPage();
  QCheckBox* ReportBox(QWidget* parent, const char* name, const char* caption, bool TReportOptions::*option);
  QCheckBox* DxfBox(QWidget* parent, const char* name, const char* caption, bool TDxfOptions::*option);
  void LoadControls();
  void ShowSwatch(TEditorColour colour);
  void ApplyPreset(bool nfpa);
  void CheckEntries();
  bool SwatchKey(const QKeyEvent* event) const;

  TQorOptions FOptions;
  TEditorColours FColours;
  std::vector<TBox> FBoxes;
  std::vector<QPushButton*> FSwatches;
  QPlainTextEdit* MemoCompany;
  QPlainTextEdit* MemoDesigner;
  QCheckBox* cbCheckForUpdate;
  QLineEdit* editUpdateServer;
  QCheckBox* cbPopupHelp;
  QSpinBox* udPopupDelay;
  QComboBox* cboFont;
  QSpinBox* udFontSize;
  QRadioButton* rbPipeNoSort;
  QRadioButton* rbPipeSort;
  QRadioButton* rbPipeGroup;
  QLineEdit* editQuarter;
  QLineEdit* editHalf;
  QLineEdit* editThreeQuarter;
  QComboBox* cboBaseUnit;
  QComboBox* cboPipeSizeUnit;
  QLineEdit* editTolerance;
};

}  // namespace pelmora
