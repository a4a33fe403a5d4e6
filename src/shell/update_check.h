// The update check without the network: reading the server's update file, the progress lines
// of the update window, and when the daily automatic check is due.
#pragma once

#include <string>
#include <vector>

namespace pelmora {

struct TRelease {
  int Major = 0, Minor = 0, Release = 0;
};
inline constexpr TRelease kRunningRelease{2, 3, 8};

inline constexpr const char* kUpdateFilePath = "/files/update3.txt";
inline constexpr int kUpdateFileLimit = 1024;  // a reply this long or longer is no update file

enum TUpdateAnswer { uaNewer, uaCurrent, uaIncomplete };

struct TUpdateFile {
  TUpdateAnswer Answer = uaIncomplete;
  std::vector<std::string> Announcement;  // the lines after the first, shown when newer
};

// Line 1 holds the newest release as three whole numbers; the words are read only as far as
// they decide (a major other than the running one needs no minor, and so on).
TUpdateFile ReadUpdateFile(const std::string& reply);

// The progress lines of the update window.
namespace update_lines {
inline constexpr const char* kOpening = "Opening internet connection ...";
inline constexpr const char* kNotOpened = "Internet connection could not be opened.";
inline constexpr const char* kChecking = "Checking for update ...";
inline constexpr const char* kNoUpdate = "There are no new updates available. Thank you for checking.";
inline constexpr const char* kIncomplete = "The update check did not complete.";
inline constexpr const char* kNoServer = "No update server is configured.";
std::string Contacting(const std::string& host);
std::string NotContacted(const std::string& host);
std::string TryAgain(const std::string& webAddress);
}  // namespace update_lines

// The day number of a date (whole days since 30 December 1899), as LastUpdateCheck keeps it.
int DayNumber(int year, int month, int day);
// Once a day while the option is on, and only with a server to ask.
bool AutomaticCheckDue(bool checkForUpdate, int lastUpdateCheck, int today, const std::string& server);

}  // namespace pelmora
