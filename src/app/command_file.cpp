#include "app/command_file.h"

#include <filesystem>
#include <ostream>
#include <stdexcept>

#include "core/text.h"
#include "input/zub_file.h"

namespace pelmora {

// A command text is read as a project file's text is (its encoding, binary data refused, METRIC
// and ENGLISH applied); only the old command forms of a .zub are converted.
std::vector<std::string> ReadCommandFile(const std::string& fileName, TZubFile& project) {
  std::error_code error;
  if (std::filesystem::is_directory(fileName, error)) throw std::runtime_error("is a folder, not a file");
  // The commands only read: the user's materials database is never written.
  project.AddUnknownLiquid = false;
  project.LoadFromFile(fileName, SameText(std::filesystem::path(fileName).extension().string(), ".zub"));
  return project.Body;
}

bool ReadCommandFile(const std::string& fileName, TZubFile& project, std::vector<std::string>& lines,
                     std::ostream& err) {
  try {
    lines = ReadCommandFile(fileName, project);
  } catch (const std::exception& error) {
    err << "pelmora: cannot read " << fileName << ": " << error.what() << "\n";
    return false;
  }
  for (const std::string& note : project.FLoadNotes) err << "pelmora: " << fileName << ": warning: " << note << "\n";
  return true;
}

}  // namespace pelmora
