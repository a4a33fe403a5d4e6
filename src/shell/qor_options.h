// TQorOptions: the user's program options, one record shared by the whole program, kept in the
// options file ZUB2.dat of the data folder (qor_options_file.h reads and writes it).
#pragma once

#include <filesystem>
#include <string>

#include "dxf/dxf_options.h"
#include "input/zub_file.h"
#include "reports/report_options.h"
#include "reports/results_settings.h"
#include "shell/editor_colours.h"
#include "shell/editor_options.h"

namespace pelmora {

class TMaterials;

struct TWindowPlacement {
  int Left = 0, Top = 0, Width = 0, Height = 0;  // pixels; a width of 0 leaves the window's own size
};

struct TQorOptions {
  // User (the designer and company lines are part of the report options)
  bool CheckForUpdate = true;
  int LastUpdateCheck = 0;   // day number of the last automatic update check
  std::string UpdateServer;  // address of the update text; empty: no update server configured
  // Windows
  TWindowPlacement Main;
  TResultsSettings Results;
  // Editor
  std::string Font = "Courier New";  // the editor's and the message pane's font
  int FontSize = 10;                 // points
  TEditorColours Colours = DefaultEditorColours();
  TEditorOptions Editor;             // key assistance and the completion list
  // Report
  TReportOptions Report;
  // Optional
  bool AlwaysShowFileProperties = true;  // a new project opens the file options dialog
  bool FilePropDefaultSettings = false;
  bool LiveRecalc = false;  // recalculate in the background after each pause in typing
  TDxfOptions Dxf;
  TDxfRemembered DxfPrevious;  // layers and blocks chosen in the last drawing import
  // File defaults: what a new project starts with
  TZubFileDefaults FileDefaults;
  // Held while the program runs, never stored
  bool ShowNamesPane = true;
};

// The built-in defaults; new projects take the database's third liquid (its first when it has
// fewer than three).
TQorOptions DefaultOptions(const TMaterials& materials);

// The program's one record, the built-in defaults until the options file is loaded.
TQorOptions& QorOptions();

// Hands the options to the program-wide defaults that the project layer reads: the units and
// settings of new projects, the units of files that name none, and the comment and sort
// switches every project is interpreted and sorted with.
void ApplyProgramDefaults(const TQorOptions& options);

// The report sort and comment switches as the calculation run reads them.
TRunOptions RunOptionsOf(const TQorOptions& options);

}  // namespace pelmora
