// The new-code prompt on the offscreen platform: captions per mode, keys typed, OK only for a
// new code, the entry emptied on every showing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include "equivk/equivk_file.h"
#include "materials/materials.h"
#include "shell/ui/new_value_prompt.h"
#include "shell/ui/shell_dialogs.h"

namespace pelmora {
namespace {

// The prompt keeps pointers to Materials and EquivK. Those members are declared before Prompt, so
// they outlive it, because members are destroyed in reverse order.
class NewValuePrompt : public ::testing::Test {
 protected:
  void SetUp() override {
    Materials.Materials.resize(1);
    Materials.Materials[0].Code = "S40";
    Materials.Materials[0].Fittings.resize(2);
    Materials.Materials[0].Fittings[0].Code = "E";
    Materials.Materials[0].Fittings[1].Code = "T";
    Materials.Liquids = {TLiquid{}};
    EquivK.resize(1);
    EquivK[0].Code = "EK1";
    Prompt.FMaterials = &Materials;
    Prompt.FEquivK = &EquivK;
  }
  // The mode is set before Prepare so the showing reflects the new mode, as the caption test
  // checks.
  void Show(TNewCodeMode mode) {
    Prompt.Mode = mode;
    Prompt.Prepare();
    Prompt.show();
  }
  // The entry is cleared first so each call tests only its own text. Typing key by key applies the
  // key filter and the length limit as a user would meet them.
  bool Typed(const char* text) {
    Prompt.EditValue->clear();
    QTest::keyClicks(Prompt.EditValue, text);
    return Prompt.btnOK->isEnabled();
  }

  TMaterials Materials;
  std::vector<TEquivKFile> EquivK;
  TfrmNewValuePrompt Prompt;
};

TEST_F(NewValuePrompt, EachModeHasItsCaptionLabelAndLength) {
  struct Case {
    TNewCodeMode Mode;
    const char* Caption;
    const char* Label;
    int MaxLength;
  };
  // 32767 is QLineEdit's default maxLength, so liquid descriptions have no practical limit.
  for (const Case& c : std::vector<Case>{
           {ncPipeMaterial, "New Pipe Material", "Enter a unique pipe material code of 6 characters or less", 6},
           {ncFitting, "New Fitting", "Enter a unique fitting code of 6 characters or less", 6},
           {ncLiquid, "New Liquid", "Enter a unique description", 32767},
           {ncEquivK, "New Equivalent K-Factor", "Enter a unique equivalent K-factor code", 8}}) {
    Show(c.Mode);
    EXPECT_EQ(Prompt.windowTitle(), c.Caption);
    EXPECT_EQ(Prompt.LabelPrompt->text(), c.Label);
    EXPECT_EQ(Prompt.EditValue->maxLength(), c.MaxLength);
    EXPECT_FALSE(Prompt.btnOK->isEnabled()) << "an empty code is refused";
  }
}

TEST_F(NewValuePrompt, OkOnlyForANewCode) {
  Show(ncPipeMaterial);
  EXPECT_FALSE(Typed("s40")) << "the same code in other letter case";
  EXPECT_TRUE(Typed("S80"));
  EXPECT_EQ(Prompt.Value(), "S80");
  // The extra characters are cut at six, and "toolon" is new, so OK stays enabled.
  EXPECT_TRUE(Typed("toolongcode"));
  EXPECT_EQ(Prompt.Value(), "toolon") << "six characters at most";

  Show(ncFitting);
  EXPECT_FALSE(Typed("e"));
  EXPECT_TRUE(Typed("G2V"));
  // The digit is dropped while typing, leaving "GV", which no fitting of S40 uses.
  EXPECT_EQ(Prompt.Value(), "GV") << "digits cannot be typed";

  Show(ncEquivK);
  EXPECT_FALSE(Typed("12")) << "reads as a number";
  EXPECT_TRUE(Typed("K12"));
  EXPECT_FALSE(Typed("ek1"));
  // The blank is dropped, and "K1" differs from the taken "EK1".
  EXPECT_TRUE(Typed("K 1"));
  EXPECT_EQ(Prompt.Value(), "K1") << "no blanks";

  Show(ncLiquid);
  EXPECT_FALSE(Typed("60f water"));
  EXPECT_TRUE(Typed("Propylene glycol 40%"));
}

TEST_F(NewValuePrompt, EveryShowingStartsEmptyAndOkAndCancelEndIt) {
  Show(ncPipeMaterial);
  Typed("S80");
  QString shown = "not shown";
  // A zero-delay timer fires inside Execute's modal loop. It records what the fresh showing holds
  // and then cancels, so Execute returns false.
  QTimer::singleShot(0, [&] {
    shown = Prompt.EditValue->text();
    Prompt.btnCancel->click();
  });
  EXPECT_FALSE(Prompt.Execute());
  EXPECT_EQ(shown, "") << "emptied by the showing";
  // The second showing is typed into and confirmed, so Execute returns true and Value gives the
  // typed code.
  QTimer::singleShot(0, [this] {
    QTest::keyClicks(Prompt.EditValue, "S80");
    Prompt.btnOK->click();
  });
  EXPECT_TRUE(Prompt.Execute());
  EXPECT_EQ(Prompt.Value(), "S80");
  // A third showing that is cancelled returns false even though the previous one was accepted.
  QTimer::singleShot(0, [this] { Prompt.btnCancel->click(); });
  EXPECT_FALSE(Prompt.Execute());

  Show(ncEquivK);
  // Processing events lets the shown window lay out and paint before grab captures it. The folder
  // is created if it is missing.
  QApplication::processEvents();
  const QDir folder(PELMORA_SCREENSHOT_DIR);
  ASSERT_TRUE(folder.mkpath("."));
  Typed("K12");
  EXPECT_TRUE(Prompt.grab().save(folder.filePath("new_value_prompt.png")));
}

// The editors ask through the main window's dialogs: the prompt, in the mode asked, among the
// codes of the database and the definitions given.
TEST_F(NewValuePrompt, TheStandardDialogsAskThroughThePrompt) {
  const TShellDialogs dialogs = StandardDialogs();
  struct Case {
    TNewCodeMode Mode;
    const char* Taken;
    const char* Typed;  // accepted, and what OK returns
  };
  for (const Case& c : std::vector<Case>{{ncPipeMaterial, "s40", "S80"},
                                         {ncFitting, "t", "GV"},
                                         {ncEquivK, "ek1", "ARM"}}) {
    QString title;
    bool takenRefused = false;
    // The timer acts on whatever modal prompt NewCode opens. If none is found, title stays empty
    // and takenRefused stays false, so the checks below fail.
    QTimer::singleShot(0, [&] {
      auto* prompt = qobject_cast<TfrmNewValuePrompt*>(QApplication::activeModalWidget());
      if (prompt == nullptr) return;
      title = prompt->windowTitle();
      // The taken code is typed in other letter case to confirm that OK is refused, then replaced
      // by the accepted code.
      QTest::keyClicks(prompt->EditValue, c.Taken);
      takenRefused = !prompt->btnOK->isEnabled();
      prompt->EditValue->clear();
      QTest::keyClicks(prompt->EditValue, c.Typed);
      prompt->btnOK->click();
    });
    // Index 0 selects the fittings of S40, and the fixture's databases supply the taken codes.
    const std::optional<QString> code = dialogs.NewCode(nullptr, c.Mode, 0, Materials, EquivK);
    EXPECT_EQ(title, NewCodePrompt(c.Mode).Caption);
    EXPECT_TRUE(takenRefused) << c.Taken;
    EXPECT_EQ(code, QString(c.Typed));
  }
  // Cancelling the liquid prompt makes NewCode return no value.
  QTimer::singleShot(0, [] {
    if (auto* prompt = qobject_cast<TfrmNewValuePrompt*>(QApplication::activeModalWidget())) prompt->btnCancel->click();
  });
  EXPECT_EQ(dialogs.NewCode(nullptr, ncLiquid, 0, Materials, EquivK), std::nullopt);
}

}  // namespace
}  // namespace pelmora
