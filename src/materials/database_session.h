// One editing session of the materials database file: saving never overwrites unseen what
// another program wrote to the file meanwhile, and cancelling goes back to the file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "materials/materials.h"

namespace pelmora {

class TDatabaseSession {
 public:
  // Remembers what the file holds now.
  explicit TDatabaseSession(TMaterials& database);

  std::filesystem::path FilePath() const;
  // The file holds other data than the database in memory (another program wrote it since it
  // was loaded, or it was never loaded).
  bool FileDiffersFromMemory() const;
  // The file was written by someone else since the session began (or since the last save).
  bool FileChangedSinceStart() const;

  // Writes the database through the safe writer. Refused (false, `changedByOthers` set, nothing
  // written) when the file changed since the session began, unless `overwrite` is given.
  bool Save(bool overwrite, bool& changedByOthers, std::string* message);
  // Reads the file again without merging: the session's edits are gone.
  bool Reload(std::string* message);

  // The words the editors use when the file changed under them.
  std::string ChangedWarning() const;

 private:
  std::optional<std::string> ReadFile() const;

  TMaterials& FDatabase;
  std::optional<std::string> FStartContent;  // none when the file did not exist
};

}  // namespace pelmora
