#include "shell/copy_properties.h"

#include "input/zub_file.h"

namespace pelmora {

void CopyProjectProperties(const TZubFile& from, TZubFile& to) {
  to.JobNo = from.JobNo;
  to.Contract = from.Contract;
  to.Project = from.Project;
  to.AHJ = from.AHJ;
  to.Notes = from.Notes;
  to.Head = from.Head;
  to.RepHeader = from.RepHeader;
  to.DesignerOR = from.DesignerOR;
  to.CompanyOR = from.CompanyOR;
  to.Settings = from.Settings;
  to.EquivK = from.EquivK;
  for (TEquivKFile& definition : to.EquivK) definition.Dirty = true;
  to.BaseOfRiser = from.BaseOfRiser;
  to.NameSeeds = from.NameSeeds;
  to.RADescription = from.RADescription;
  to.SystemInfo = from.SystemInfo;
}

}  // namespace pelmora
