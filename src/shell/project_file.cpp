#include "shell/project_file.h"

#include "input/zub_file.h"
#include "shell/file_names.h"

namespace pelmora {

std::vector<std::string> ReadProjectFile(const std::string& fileName, TZubFile& project) {
  // A command text is read as a project's text is (its encoding, METRIC and ENGLISH); only a
  // project's old command forms are converted.
  project.LoadFromFile(fileName, IsProjectFile(fileName));
  return project.Body;
}

}  // namespace pelmora
