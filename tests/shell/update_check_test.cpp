// The update file and the daily check without the network.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/update_check.h"

namespace pelmora {
namespace {

TEST(UpdateCheck, FirstLineDecidesAsFarAsItsWordsGo) {
  struct Case {
    std::string Reply;
    TUpdateAnswer Answer;
  };
  const std::vector<Case> cases{
      {"2 3 8\r\n", uaCurrent},       {"2 3 9\r\n", uaNewer},    {"2 4 0", uaNewer},
      {"3 0 0", uaNewer},             {"1 9 9", uaCurrent},      {"  2   3  10  ", uaNewer},
      {"3", uaNewer},                 {"1 x", uaCurrent},        {"2 2", uaCurrent},
      {"2 3", uaIncomplete},          {"2 x 9", uaIncomplete},   {"2 3 8.5", uaIncomplete},
      {"version 2.3.9", uaIncomplete}, {"", uaIncomplete},       {"\r\n2 3 9", uaIncomplete},
      {"<html><body>Not found</body></html>", uaIncomplete}};
  for (const Case& c : cases) EXPECT_EQ(ReadUpdateFile(c.Reply).Answer, c.Answer) << "[" << c.Reply << "]";
}

TEST(UpdateCheck, AnnouncementIsTheLinesAfterTheFirst) {
  const TUpdateFile file = ReadUpdateFile("2 4 0\r\nRelease 2.4.0 is out.\r\n\r\n  - faster grids\r\n");
  EXPECT_EQ(file.Answer, uaNewer);
  EXPECT_EQ(file.Announcement, (std::vector<std::string>{"Release 2.4.0 is out.", "", "  - faster grids"}));
}

TEST(UpdateCheck, AReplyOfTheBufferSizeOrMoreIsNoUpdateFile) {
  std::string reply = "2 4 0\n";
  reply.resize(kUpdateFileLimit - 1, 'x');
  EXPECT_EQ(ReadUpdateFile(reply).Answer, uaNewer);
  reply += 'x';
  EXPECT_EQ(ReadUpdateFile(reply).Answer, uaIncomplete);
}

TEST(UpdateCheck, LinesOfTheWindow) {
  EXPECT_EQ(update_lines::Contacting("updates.example.org"), "Contacting updates.example.org ...");
  EXPECT_EQ(update_lines::NotContacted("updates.example.org"), "updates.example.org could not be contacted.");
  EXPECT_EQ(update_lines::TryAgain("https://example.org"),
            "Please try again later or visit https://example.org to see if an update is available.");
}

TEST(UpdateCheck, OnceADayWithAServer) {
  EXPECT_EQ(DayNumber(1899, 12, 30), 0);
  EXPECT_EQ(DayNumber(1900, 1, 1), 2);
  EXPECT_EQ(DayNumber(2000, 1, 1), 36526);
  const int today = DayNumber(2026, 12, 13);
  struct Case {
    bool On;
    int Last;
    const char* Server;
    bool Due;
  };
  for (const Case& c : std::vector<Case>{{true, 0, "https://u.example.org", true},
                                         {true, today - 1, "https://u.example.org", true},
                                         {true, today, "https://u.example.org", false},
                                         {false, 0, "https://u.example.org", false},
                                         {true, 0, "", false},
                                         {true, 0, "   ", false}})
    EXPECT_EQ(AutomaticCheckDue(c.On, c.Last, today, c.Server), c.Due) << c.On << " " << c.Last << " " << c.Server;
}

}  // namespace
}  // namespace pelmora
