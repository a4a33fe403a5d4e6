// The options dialog's rules without a window: drawing-unit entries and the entry checks.
#include <gtest/gtest.h>

#include "core/unit_codes.h"
#include "shell/options_dialog_rules.h"

namespace pelmora {
namespace {

// Foot and foot-inch share list entry 0, and that entry is saved as foot-inch, so luFoot never
// comes back. An unknown code such as 99 also falls to entry 0.
TEST(OptionsDialogRules, DrawingUnitsMapToTheirListEntriesAndBack) {
  const struct {
    int Code, Entry, Saved;
  } cases[] = {
      {luFoot, 0, luFootInch}, {luFootInch, 0, luFootInch}, {luInch, 1, luInch},
      {luMillimetre, 2, luMillimetre}, {luCentimetre, 3, luCentimetre}, {luMetre, 4, luMetre}, {99, 0, luFootInch},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DxfUnitEntry(c.Code), c.Entry) << c.Code;
    // This is a round trip: the code is taken to its entry and the entry back to the saved code.
    EXPECT_EQ(DxfUnitCode(DxfUnitEntry(c.Code)), c.Saved) << c.Code;
  }
}

TEST(OptionsDialogRules, TheEntriesAreChecked) {
  // Surrounding blanks are trimmed. Empty text, zero, a negative number, a comma decimal and text
  // that is not a number give no value.
  EXPECT_EQ(ToleranceOf(" 0.5 "), 0.5);
  for (const char* bad : {"", "0", "-1", "1,5", "x"}) EXPECT_FALSE(ToleranceOf(bad).has_value()) << bad;
  // The text has at most two decimals and no trailing zeros: 1.0 gives "1" and 0.125 gives "0.13".
  EXPECT_EQ(ToleranceText(1.0), "1");
  EXPECT_EQ(ToleranceText(0.125), "0.13");
  // An empty address is accepted, and the scheme is matched in any letter case. Only http and
  // https pass, and each needs a host and no blanks.
  for (const char* good : {"", "http://127.0.0.1:8080/update.txt", "HTTPS://updates.example"})
    EXPECT_TRUE(IsUpdateServerAddress(good)) << good;
  for (const char* bad : {"updates.example", "ftp://x", "http://", "http:///x", "http://a b"})
    EXPECT_FALSE(IsUpdateServerAddress(bad)) << bad;
}

}  // namespace
}  // namespace pelmora
