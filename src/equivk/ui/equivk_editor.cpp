#include "equivk/ui/equivk_editor.h"

#include <Qsci/qsciscintilla.h>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "core/text.h"
#include "core/units.h"
#include "equivk/equivk_language.h"
#include "equivk/ui/equivk_highlighter.h"
#include "input/equivk_project.h"
#include "input/zub_file.h"
#include "shell/equivk_aids.h"

namespace pelmora {

namespace {

constexpr int kErrorBar = 1;       // the margin that marks lines with an invalid word
constexpr int kErrorMarker = 0;
constexpr int kCompletionList = 1;
constexpr size_t kMaxCodeLength = 8;

QString Q(const std::string& text) { return QString::fromStdString(text); }

QWidget* Labelled(const QString& caption, QWidget* field, QWidget* parent) {
  auto* block = new QWidget(parent);
  auto* layout = new QVBoxLayout(block);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  auto* label = new QLabel(caption, block);
  label->setBuddy(field);
  layout->addWidget(label);
  layout->addWidget(field, 1);
  return block;
}

// A new code is one word, new among the project's codes, and does not read as a number (a
// head's K column could not tell the two apart).
std::string NewCodeProblem(const std::string& code, const std::vector<TEquivKFile>& definitions) {
  double number = 0;
  if (code.empty() || code.find_first_of(" \t") != std::string::npos || code.size() > kMaxCodeLength)
    return "An equivalent K-factor code is one word of at most 8 characters.";
  if (ParseFloat(code, number)) return "\"" + code + "\" reads as a number: it cannot be a K-factor code.";
  for (const TEquivKFile& definition : definitions)
    if (SameText(definition.Code, code)) return "The code \"" + code + "\" exists already.";
  return "";
}

}  // namespace

TfrmEquivK::TfrmEquivK(TZubFile& project, TEquivKDialogs dialogs, QWidget* parent)
    : QDialog(parent), FProject(project), FDialogs(std::move(dialogs)) {
  setWindowTitle("Equivalent K-factor Editor");
  lbCodes = new QListWidget(this);
  lbCodes->setToolTip("select equivalent k-factor to view or edit");
  edDescription = new QLineEdit(this);
  edDescription->setToolTip("enter a description for the equivalent k-factor");
  memoDefinition = new QsciScintilla(this);
  memoDefinition->setToolTip("edit the equivalent k-factor's definition");
  memoDefinition->setUtf8(true);
  Highlighter = new TSynEquivK([this]() -> const TEquivKFile& { return FDraft; }, memoDefinition);
  memoDefinition->setLexer(Highlighter);
  memoDefinition->setMarginType(kErrorBar, QsciScintilla::SymbolMargin);
  memoDefinition->setMarginWidth(kErrorBar, 10);
  memoDefinition->setMarginSensitivity(kErrorBar, true);
  memoDefinition->setMarginMarkerMask(kErrorBar, 1 << kErrorMarker);
  memoDefinition->markerDefine(QsciScintilla::FullRectangle, kErrorMarker);
  memoDefinition->setMarkerBackgroundColor(QColor(255, 0, 0), kErrorMarker);
  memoDefinition->setMarginWidth(0, 0);
  // Definitions are short lines: the horizontal bar appears only for a line wider than the view.
  memoDefinition->SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTH, 1);
  memoDefinition->SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTHTRACKING, 1);
  StatusBar = new QLabel(this);
  StatusBar->setFrameShape(QFrame::StyledPanel);
  StatusBar->setMinimumHeight(StatusBar->fontMetrics().height() + 6);
  btnNew = new QPushButton("&New", this);
  btnNew->setToolTip("create new equivalent k-factor code");
  btnDelete = new QPushButton("&Delete", this);
  btnDelete->setToolTip("delete current equivalent k-factor code");
  btnClose = new QPushButton("&Close", this);
  btnClose->setToolTip("close this editor");
  btnHelp = new QPushButton("&Help", this);
  TimerRecalc = new QTimer(this);
  TimerRecalc->setInterval(1000);

  auto* left = new QVBoxLayout;
  left->addWidget(Labelled("K-factor Codes", lbCodes, this), 1);
  auto* right = new QVBoxLayout;
  right->addWidget(Labelled("Description", edDescription, this));
  right->addWidget(Labelled("Definition", memoDefinition, this), 1);
  right->addWidget(StatusBar);
  auto* body = new QHBoxLayout;
  body->addLayout(left, 1);
  body->addLayout(right, 3);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {btnNew, btnDelete}) buttons->addWidget(button);
  buttons->addStretch(1);
  for (QPushButton* button : {btnHelp, btnClose}) buttons->addWidget(button);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  layout->addLayout(buttons);
  resize(760, 440);

  connect(lbCodes, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!FFilling) SelectCode(row);
  });
  connect(edDescription, &QLineEdit::editingFinished, this, [this] {
    if (TEquivKFile* selected = Selected()) selected->Description = edDescription->text().toStdString();
  });
  connect(memoDefinition, &QsciScintilla::textChanged, this, [this] {
    if (!FFilling) DefinitionChange();
  });
  connect(memoDefinition, &QsciScintilla::cursorPositionChanged, this, [this] { ShowStatus(); });
  connect(memoDefinition, &QsciScintilla::marginClicked, this,
          [this](int margin, int line, Qt::KeyboardModifiers) {
            if (margin == kErrorBar) JumpToError(line);
          });
  connect(memoDefinition, &QsciScintilla::SCN_CHARADDED, this, [this](int character) {
    if (character == ' ') OpenCompletion();
  });
  connect(memoDefinition, &QsciScintilla::userListActivated, this, [this](int id, const QString& entry) {
    if (id == kCompletionList) CompleteWith(entry);
  });
  connect(new QShortcut(QKeySequence("Ctrl+Space"), memoDefinition), &QShortcut::activated, this,
          &TfrmEquivK::OpenCompletion);
  connect(TimerRecalc, &QTimer::timeout, this, &TfrmEquivK::TimerRecalcTimer);
  connect(&FCalculation, &QFutureWatcher<TEquivKFile>::finished, this, &TfrmEquivK::CalculationFinished);
  connect(btnNew, &QPushButton::clicked, this, &TfrmEquivK::btnNewClick);
  connect(btnDelete, &QPushButton::clicked, this, &TfrmEquivK::btnDeleteClick);
  connect(btnClose, &QPushButton::clicked, this, &TfrmEquivK::accept);
  connect(btnHelp, &QPushButton::clicked, this, [this] {
    if (FDialogs.ShowHelp) FDialogs.ShowHelp();
  });
  FillCodes();
  SelectCode(FProject.EquivK.empty() ? -1 : 0);
}

// Hiding the dialog on destruction ends the editing of its focused field: nothing may answer.
TfrmEquivK::~TfrmEquivK() {
  for (QWidget* child : findChildren<QWidget*>()) child->blockSignals(true);
  FCalculation.waitForFinished();
}

TEquivKFile* TfrmEquivK::Selected() {
  return FSelected >= 0 && FSelected < static_cast<int>(FProject.EquivK.size()) ? &FProject.EquivK[FSelected]
                                                                                  : nullptr;
}

void TfrmEquivK::FillCodes() {
  FFilling = true;
  lbCodes->clear();
  for (const TEquivKFile& definition : FProject.EquivK) lbCodes->addItem(Q(definition.Code));
  FFilling = false;
}

std::vector<std::string> TfrmEquivK::EditorLines() const {
  std::vector<std::string> lines;
  const QStringList text = memoDefinition->text().split('\n');
  for (QString line : text) {
    if (line.endsWith('\r')) line.chop(1);
    lines.push_back(line.toStdString());
  }
  // The editor always holds one line; an empty text is no definition line at all.
  if (lines.size() == 1 && lines[0].empty()) lines.clear();
  return lines;
}

// What is typed is never lost: leaving a definition keeps its text, sound or not.
void TfrmEquivK::StoreText() {
  TEquivKFile* selected = Selected();
  if (selected == nullptr) return;
  selected->Description = edDescription->text().toStdString();
  if (selected->Lines != FDraft.Lines) selected->SetLines(FDraft.Lines);
}

void TfrmEquivK::SelectCode(int index) {
  TimerRecalc->stop();
  StoreText();
  FSelected = index;
  const TEquivKFile* selected = Selected();
  FDraft = selected != nullptr ? *selected : TEquivKFile{};
  FDraft.ParseLines(EquivKSettingsOf(FProject));
  FFilling = true;
  lbCodes->setCurrentRow(index);
  edDescription->setText(Q(FDraft.Description));
  QString text;
  for (size_t i = 0; i < FDraft.Lines.size(); ++i) text += (i > 0 ? "\n" : "") + Q(FDraft.Lines[i]);
  memoDefinition->setText(text);
  FFilling = false;
  for (QWidget* field : std::initializer_list<QWidget*>{edDescription, memoDefinition, btnDelete})
    field->setEnabled(selected != nullptr);
  Highlighter->Restyle();
  MarkErrorLines();
  ShowStatus();
  if (selected != nullptr && !FDraft.HasInvalidParameter()) TimerRecalcTimer();
}

void TfrmEquivK::DefinitionChange() {
  TimerRecalc->stop();
  FDraft.SetLines(EditorLines());
  FDraft.ParseLines(EquivKSettingsOf(FProject));
  FDraft.EquivalentK = FDraft.Discharge = -1;
  FDraft.Messages.clear();
  Highlighter->Restyle();
  MarkErrorLines();
  ShowStatus();
  if (!FDraft.HasInvalidParameter()) TimerRecalc->start();
}

void TfrmEquivK::TimerRecalcTimer() {
  TimerRecalc->stop();
  StoreText();
  StartCalculation();
}

// The calculation runs on a copy in a worker thread; the window goes on taking keys.
void TfrmEquivK::StartCalculation() {
  const TEquivKFile* selected = Selected();
  if (selected == nullptr) return;
  if (FCalculating) {
    FCalculateAgain = true;
    return;
  }
  FCalculating = true;
  TEquivKFile copy = *selected;
  const TEquivKSettings settings = EquivKSettingsOf(FProject);
  FCalculation.setFuture(QtConcurrent::run([copy, settings]() mutable {
    copy.GetEquivalentK(settings);
    return copy;
  }));
}

void TfrmEquivK::CalculationFinished() {
  FCalculating = false;
  const TEquivKFile result = FCalculation.result();
  TEquivKFile* selected = Selected();
  // A result for a text that has changed meanwhile, or another code, is not this code's result.
  if (selected != nullptr && selected->Code == result.Code && selected->Lines == result.Lines) {
    const std::string description = selected->Description;
    *selected = result;
    selected->Description = description;
    if (FDraft.Lines == result.Lines) {
      FDraft.EquivalentK = result.EquivalentK;
      FDraft.Discharge = result.Discharge;
      FDraft.Messages = result.Messages;
    }
  }
  ShowStatus();
  if (FCalculateAgain) {
    FCalculateAgain = false;
    StartCalculation();
  }
}

void TfrmEquivK::WaitForCalculation() {
  while (FCalculating) {
    FCalculation.waitForFinished();
    QCoreApplication::sendPostedEvents(&FCalculation);
  }
}

void TfrmEquivK::ShowStatus() {
  if (!FListTitle.isEmpty() && memoDefinition->isListActive()) {
    StatusBar->setText(FListTitle);
    return;
  }
  FListTitle.clear();
  int line = 0;
  int column = 0;
  memoDefinition->getCursorPosition(&line, &column);
  StatusBar->setText(Q(EquivKStatusText(FDraft, line, static_cast<size_t>(column))));
}

void TfrmEquivK::MarkErrorLines() {
  memoDefinition->markerDeleteAll(kErrorMarker);
  for (int line : EquivKErrorLines(FDraft)) memoDefinition->markerAdd(line, kErrorMarker);
}

void TfrmEquivK::JumpToError(int line) {
  const TZubParameter* word = FirstInvalidWord(FDraft, line);
  if (word == nullptr) return;
  const std::vector<TWordPiece> pieces = SplitWords(FDraft.Lines[static_cast<size_t>(line)]);
  const TZubParameterList& words = FDraft.FTokens[static_cast<size_t>(line)];
  const size_t index = static_cast<size_t>(word - words.data());
  if (index >= pieces.size()) return;
  memoDefinition->setFocus();
  memoDefinition->setSelection(line, static_cast<int>(pieces[index].WordBegin), line,
                               static_cast<int>(pieces[index].WordEnd));
  StatusBar->setText(Q(word->Message));
}

void TfrmEquivK::OpenCompletion() {
  if (Selected() == nullptr) return;
  int line = 0;
  int column = 0;
  memoDefinition->getCursorPosition(&line, &column);
  const std::string lineText = line < static_cast<int>(FDraft.Lines.size()) ? FDraft.Lines[static_cast<size_t>(line)] : "";
  const TCompletionList list =
      EquivKCompletion(FDraft, EquivKSettingsOf(FProject), line, lineText, static_cast<size_t>(column));
  if (list.Entries.empty()) return;
  QStringList entries;
  for (const TCompletionEntry& entry : list.Entries)
    entries << Q(entry.Detail.empty() ? entry.Inserted : entry.Inserted + "  " + entry.Detail);
  FListTitle = Q(list.Title);
  memoDefinition->showUserList(kCompletionList, entries);
  ShowStatus();
}

// The entry's first word replaces the word begun before the caret.
void TfrmEquivK::CompleteWith(const QString& entry) {
  const QString word = entry.section("  ", 0, 0);
  int line = 0;
  int column = 0;
  memoDefinition->getCursorPosition(&line, &column);
  const QString text = memoDefinition->text(line);
  int start = column;
  while (start > 0 && !text[start - 1].isSpace()) --start;
  memoDefinition->setSelection(line, start, line, column);
  memoDefinition->replaceSelectedText(word);
  FListTitle.clear();
  ShowStatus();
}

void TfrmEquivK::btnNewClick() {
  const std::optional<QString> code = FDialogs.NewCode(this);
  if (!code) return;
  const std::string problem = NewCodeProblem(code->trimmed().toStdString(), FProject.EquivK);
  if (!problem.empty()) {
    FDialogs.ShowError(this, Q(problem));
    return;
  }
  StoreText();
  TEquivKFile definition;
  definition.Code = code->trimmed().toStdString();
  FProject.EquivK.push_back(definition);
  FillCodes();
  FSelected = -1;
  SelectCode(static_cast<int>(FProject.EquivK.size()) - 1);
  memoDefinition->setFocus();
}

void TfrmEquivK::btnDeleteClick() {
  if (Selected() == nullptr) return;
  TimerRecalc->stop();
  WaitForCalculation();
  FProject.EquivK.erase(FProject.EquivK.begin() + FSelected);
  FillCodes();
  const int next = std::min(FSelected, static_cast<int>(FProject.EquivK.size()) - 1);
  FSelected = -1;
  SelectCode(next);
}

void TfrmEquivK::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
  QDialog::keyPressEvent(event);
}

void TfrmEquivK::done(int result) {
  TimerRecalc->stop();
  StoreText();
  WaitForCalculation();
  QDialog::done(result);
}

}  // namespace pelmora
