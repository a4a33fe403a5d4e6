// materials --add-from: a maker's pipe data added to the data folder's database by script.
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/app_commands.h"
#include "materials/materials.h"
#include "materials/materials_merge.h"
#include "materials/pit_words.h"

namespace pelmora {

int MaterialsAddCommand(const std::string& fileName, bool replace, std::ostream& out, std::ostream& err) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) {
    err << "pelmora: cannot read " << fileName << "\n";
    return kExitUnusable;
  }
  std::ostringstream content;
  content << in.rdbuf();
  // The database the desktop program uses; a damaged one is never written over.
  TMaterials database;
  std::string message;
  if (!database.LoadFromFile("ZUB20.PIT", false, &message)) {
    err << "pelmora: " << message << "\n";
    return kExitUnusable;
  }
  const TMergeOutcome outcome = MergeMaterialsText(database, SplitPitLines(content.str()), fileName, replace);
  if (!outcome.Ok) {
    err << "pelmora: " << outcome.Message << "; nothing was added\n";
    return kExitProblems;
  }
  if (!database.SaveToFile(&message)) {
    err << "pelmora: " << message << "\n";
    return kExitUnusable;
  }
  for (const std::string& name : outcome.Added) out << "added " << name << "\n";
  for (const std::string& name : outcome.Replaced) out << "replaced " << name << "\n";
  out << "written " << (TMaterials::DataFolder() / "ZUB20.PIT").string() << "\n";
  return kExitSuccess;
}

}  // namespace pelmora
