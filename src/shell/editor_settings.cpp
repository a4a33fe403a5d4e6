#include "shell/editor_settings.h"

namespace pelmora {

TEditorSettings EditorSettings(const TZubFile& project) {
  TEditorSettings settings;
  static_cast<TCalcSettings&>(settings) = project.Settings;
  settings.DesignDensity = project.SystemInfo[siDensity];
  settings.RemoteArea = project.SystemInfo[siRemoteArea];
  settings.NameSeeds = project.NameSeeds;
  return settings;
}

}  // namespace pelmora
