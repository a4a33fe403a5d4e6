#include "shell/text_context.h"

#include "input/zub_file.h"

namespace pelmora {

TTextContext TextContextOf(const TZubFile& project) {
  TTextContext context;
  context.Units = project.Settings.Units;
  context.FrictionMethod = project.Settings.FrictionMethod;
  context.HeadArea = project.Settings.HeadArea;
  // Empty seeds stand for the names the grid commands start from.
  if (!project.NameSeeds[nsFirstMain].empty()) context.FirstMain = project.NameSeeds[nsFirstMain];
  if (!project.NameSeeds[nsSecondMain].empty()) context.SecondMain = project.NameSeeds[nsSecondMain];
  for (const TEquivKFile& definition : project.EquivK) context.EquivKCodes.push_back(definition.Code);
  return context;
}

void ApplyTextContext(const TTextContext& context, TZubFile& project) {
  project.Settings.Units = context.Units;
  project.Settings.FrictionMethod = context.FrictionMethod;
  project.Settings.HeadArea = context.HeadArea;
  project.NameSeeds[nsFirstMain] = context.FirstMain;
  project.NameSeeds[nsSecondMain] = context.SecondMain;
}

void StoreSourceSettings(const TSourceSettings& settings, TZubFile& project) {
  project.BaseOfRiser = settings.BaseOfRiser;
  project.SystemInfo[siOutsideHose] = settings.OutsideHose;
  project.SystemInfo[siInsideHose] = settings.InsideHose;
}

}  // namespace pelmora
