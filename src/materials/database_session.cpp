#include "materials/database_session.h"

#include <fstream>
#include <sstream>

#include "materials/pit_words.h"

namespace pelmora {

namespace {

constexpr const char* kDatabaseFile = "ZUB20.PIT";

}  // namespace

TDatabaseSession::TDatabaseSession(TMaterials& database) : FDatabase(database), FStartContent(ReadFile()) {}

std::filesystem::path TDatabaseSession::FilePath() const { return TMaterials::DataFolder() / kDatabaseFile; }

std::optional<std::string> TDatabaseSession::ReadFile() const {
  std::ifstream in(FilePath(), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Compared as data, not bytes: a file written by hand in another layout but holding the same
// records is no change.
bool TDatabaseSession::FileDiffersFromMemory() const {
  const std::optional<std::string> content = ReadFile();
  if (!content) return false;
  TMaterials onDisk;
  onDisk.LoadFromLines(SplitPitLines(*content), false);
  return onDisk.SaveToLines() != FDatabase.SaveToLines();
}

bool TDatabaseSession::FileChangedSinceStart() const { return ReadFile() != FStartContent; }

bool TDatabaseSession::Save(bool overwrite, bool& changedByOthers, std::string* message) {
  changedByOthers = FileChangedSinceStart();
  if (changedByOthers && !overwrite) {
    if (message != nullptr) *message = ChangedWarning();
    return false;
  }
  if (!FDatabase.SaveToFile(message)) return false;
  FStartContent = ReadFile();
  return true;
}

bool TDatabaseSession::Reload(std::string* message) {
  const bool loaded = FDatabase.LoadFromFile(kDatabaseFile, false, message);
  FStartContent = ReadFile();
  return loaded;
}

std::string TDatabaseSession::ChangedWarning() const {
  return "The materials database \"" + FilePath().string() +
         "\" was changed by another program since it was loaded.";
}

}  // namespace pelmora
