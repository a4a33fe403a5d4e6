#include <gtest/gtest.h>

#include "shell/equivk_aids.h"

namespace pelmora {
namespace {

TEquivKFile Parsed(std::vector<std::string> lines, const TEquivKSettings& settings = {}) {
  TEquivKFile definition;
  definition.SetLines(std::move(lines));
  definition.ParseLines(settings);
  return definition;
}

std::vector<TEquivKTokenKind> Kinds(const TEquivKFile& definition, int line) {
  std::vector<TEquivKTokenKind> kinds;
  for (const TEquivKRun& run : EquivKLineRuns(definition.Lines[line], definition.FTokens[line])) kinds.push_back(run.Kind);
  return kinds;
}

TEST(EquivKAids, LinesAreColouredFromTheirParse) {
  const TEquivKFile definition =
      Parsed({"Use CPVC 150", "Head 0 20 5.6", "Pipe 1 1 E // elbow", "Head 0 20 5.6", "// a note", "Pipe 1 1.3 ZZ"});
  using V = std::vector<TEquivKTokenKind>;
  EXPECT_EQ(Kinds(definition, 0), (V{ekCommand, ekName, ekText}));
  EXPECT_EQ(Kinds(definition, 1), (V{ekCommand, ekError, ekFlow, ekKFactor}));
  EXPECT_EQ(Kinds(definition, 2), (V{ekCommand, ekLength, ekSize, ekFitting, ekComment, ekComment}));
  EXPECT_EQ(Kinds(definition, 3), (V{ekCommand, ekElevation, ekFlow, ekKFactor}));
  EXPECT_EQ(Kinds(definition, 4), (V{ekComment, ekComment, ekComment}));
  EXPECT_EQ(Kinds(definition, 5), (V{ekCommand, ekLength, ekError, ekError}));
  // A piece holds its word and the blanks behind it.
  const std::vector<TEquivKRun> runs = EquivKLineRuns("  Pipe  1", definition.FTokens[2]);
  EXPECT_EQ(runs[0].Begin, 0u);
  EXPECT_EQ(runs[0].Length, 8u);
  EXPECT_EQ(EquivKErrorLines(definition), (std::vector<int>{1, 5}));
  ASSERT_NE(FirstInvalidWord(definition, 1), nullptr);
  EXPECT_EQ(FirstInvalidWord(definition, 1)->Message, "A \"Head\" command may only follow a \"Pipe\" command.");
  EXPECT_EQ(EquivKAttributes()[ekComment].Italic, true);
  EXPECT_EQ(EquivKAttributes()[ekCommand].Foreground, (TRgb{0, 0, 255}));
}

TEST(EquivKAids, StatusLineShowsFormatMessageOrResult) {
  TEquivKSettings settings;
  TEquivKFile definition = Parsed({"Pipe 1 1", "Head 0 20 5.6"}, settings);
  definition.GetEquivalentK(settings);
  ASSERT_GT(definition.GetK(), 0);
  EXPECT_EQ(EquivKStatusText(definition, 0, 2), "Pipe;length;size;[ [#]Fitting ... ]");
  EXPECT_EQ(EquivKStatusText(definition, 1, 0), "Head;elevation;minDischarge;k-factor");
  EXPECT_EQ(EquivKStatusText(definition, 1, 8),
            "Equivalent K = " + FormatFloat("0.0#", definition.GetK()) + " ; Discharge q = 20.0");

  TEquivKFile wrong = Parsed({"Use S40", "Head 0 20 5.6"}, settings);
  wrong.GetEquivalentK(settings);
  EXPECT_EQ(EquivKStatusText(wrong, 1, 6), "A \"Head\" command may only follow a \"Pipe\" command.");
  EXPECT_EQ(EquivKStatusText(Parsed({}, settings), 0, 0), "");
}

TEST(EquivKAids, CompletionOffersWhatTheParameterTakes) {
  TEquivKSettings settings;
  const TEquivKFile definition = Parsed({"Use CPVC", "Pipe 10 1 ", "Head 0 20 "}, settings);
  struct Case {
    int Line;
    std::string Text;
    std::string Title;
    std::string FirstEntry;
  } cases[] = {
      {0, "", "", "//"},
      {0, "Use ", "Pipe Material Codes", "S40"},
      {1, "Pipe 10 ", "Valid Sizes for CPVC", "0.75\""},
      {1, "Pipe 10 1 ", "Valid Fitting Codes", "E"},
      {2, "Head 0 20 ", "Standard K-factors", "4.2"},
  };
  for (const Case& c : cases) {
    const TCompletionList list = EquivKCompletion(definition, settings, c.Line, c.Text, c.Text.size());
    EXPECT_EQ(list.Title, c.Title) << c.Text;
    ASSERT_FALSE(list.Entries.empty()) << c.Text;
    EXPECT_EQ(list.Entries[0].Shown, c.FirstEntry) << c.Text;
  }
  const TCompletionList materials = EquivKCompletion(definition, settings, 0, "Use ", 4);
  EXPECT_EQ(materials.Entries[0].Detail, "C-factor 120");
  TEquivKSettings rough = settings;
  rough.FrictionMethod = fmColebrook;
  EXPECT_EQ(EquivKCompletion(definition, rough, 0, "Use ", 4).Entries[0].Detail.rfind("Absolute Roughness ", 0), 0u);
  EXPECT_TRUE(EquivKCompletion(definition, settings, 1, "// note ", 8).Entries.empty());
}

}  // namespace
}  // namespace pelmora
