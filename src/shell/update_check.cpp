/*
 * Reads the server's update file by splitting the reply into lines on '\n' with every '\r'
 * dropped, splitting the first line into words on spaces and tabs, and comparing those words as
 * whole numbers with kRunningRelease, major first; the lines after the first become the
 * announcement. The helpers in the unnamed namespace are reached only through ReadUpdateFile. The
 * rest builds the progress lines that name a host or web address, counts days from 30 December
 * 1899 through std::chrono, and decides whether the daily automatic check is due.
 */
#include "shell/update_check.h"

#include <chrono>
#include <charconv>
#include <optional>

#include "core/text.h"

namespace pelmora {

namespace {

// The whole word must parse: "3a" stops before the end, and "" or "+3" fail in from_chars, so each
// gives none. A value too big for int fails with result_out_of_range and also gives none. A
// leading '-' is accepted.
std::optional<int> WholeNumber(const std::string& word) {
  int value = 0;
  const char* end = word.data() + word.size();
  const auto [stop, error] = std::from_chars(word.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// An empty line between two '\n' is kept, so "2 3 9\n\nNew" gives "2 3 9", "" and "New". Only a
// last line without '\n' is dropped when empty. A '\r' anywhere is removed, not only before '\n'.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (const char c : text) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (c != '\r') {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  // The space appended to the line pushes the last word out inside the loop, so no extra step is
  // needed after it.
  for (const char c : line + ' ') {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return words;
}

// Newer, not newer, or nothing when the words run out or one is no whole number before the
// comparison is decided.
std::optional<bool> Newer(const std::vector<std::string>& words) {
  const int running[] = {kRunningRelease.Major, kRunningRelease.Minor, kRunningRelease.Release};
  for (size_t index = 0; index < 3; ++index) {
    if (index >= words.size()) return std::nullopt;
    const std::optional<int> number = WholeNumber(words[index]);
    if (!number) return std::nullopt;
    // The first number that differs decides. With 2.3.8 running, the words "2 4" give newer with
    // no third word, "1" gives not newer on its own, "2 3 8" gives not newer after all three, and
    // "2 3" gives none.
    if (*number != running[index]) return *number > running[index];
  }
  return false;
}

}  // namespace

TUpdateFile ReadUpdateFile(const std::string& reply) {
  TUpdateFile file;
  // A reply of 1024 characters or more stays uaIncomplete with no announcement.
  if (reply.size() >= kUpdateFileLimit) return file;
  std::vector<std::string> lines = SplitLines(reply);
  if (lines.empty()) return file;
  const std::optional<bool> newer = Newer(Words(lines.front()));
  if (!newer) return file;
  file.Answer = *newer ? uaNewer : uaCurrent;
  // Blank lines of the announcement are kept as they are.
  file.Announcement.assign(lines.begin() + 1, lines.end());
  return file;
}

namespace update_lines {
std::string Contacting(const std::string& host) { return "Contacting " + host + " ..."; }
std::string NotContacted(const std::string& host) { return host + " could not be contacted."; }
std::string TryAgain(const std::string& webAddress) {
  return "Please try again later or visit " + webAddress + " to see if an update is available.";
}
}  // namespace update_lines

int DayNumber(int year, int month, int day) {
  using namespace std::chrono;
  const sys_days date{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                      std::chrono::day{static_cast<unsigned>(day)}};
  // 30 December 1899 is day 0, so 31 December 1899 is 1 and 1 January 1900 is 2.
  const sys_days origin{std::chrono::year{1899} / December / std::chrono::day{30}};
  return static_cast<int>((date - origin).count());
}

bool AutomaticCheckDue(bool checkForUpdate, int lastUpdateCheck, int today, const std::string& server) {
  // A stored day later than today holds the check back until that day has passed.
  return checkForUpdate && !Trim(server).empty() && lastUpdateCheck < today;
}

}  // namespace pelmora
