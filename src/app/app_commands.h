// The commands of the pelmora program; each returns the program's exit status.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/dxf_arguments.h"

namespace pelmora {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitProblems = 1;   // the run or the check reported an error
inline constexpr int kExitUnusable = 2;   // unreadable file or wrong arguments

// jsonTarget: empty for no JSON, "-" for standard output, else a file name; reportFile: empty
// for no text report.
int CalcCommand(const std::string& fileName, const std::string& jsonTarget, const std::string& reportFile,
                std::ostream& out, std::ostream& err);
int CheckCommand(const std::string& fileName, std::ostream& out, std::ostream& err);
int ConvertCommand(const std::string& fileName, const std::string& unitSystem, const std::string& outFile,
                   std::ostream& out, std::ostream& err);
int ExpandCommand(const std::string& fileName, std::ostream& out, std::ostream& err);
int EquivKCommand(const std::string& fileName, const std::string& code, std::ostream& out, std::ostream& err);
// liquid1: a liquid's name, "hazen-williams", or empty for the default; liquid2 likewise without
// the Hazen-Williams choice.
int FittingsCommand(const std::string& fileName, const std::string& outFile, const std::string& liquid1,
                    const std::string& liquid2, std::ostream& out, std::ostream& err);
// Calculates the project and writes it as an EPANET input file (outFile empty: the project's
// name with .inp); a project that does not calculate writes nothing and gives status 1.
int ExportInpCommand(const std::string& fileName, const std::string& outFile, std::ostream& out, std::ostream& err);
// Lists every material (or the one of CODE, with its fitting losses) and the fittings of the
// database the program calculates with; an unknown CODE gives status 1.
int MaterialsCommand(const std::string& code, std::ostream& out, std::ostream& err);
// Adds the materials and liquids of a file in the database format to the data folder's
// database; a code or name that exists already is refused (status 1) unless `replace`.
int MaterialsAddCommand(const std::string& fileName, bool replace, std::ostream& out, std::ostream& err);
int DxfImportCommand(const std::string& drawing, const TDxfImportArguments& settings, const std::string& outFile,
                     std::ostream& out, std::ostream& err);
// outFile: where the updated drawing goes; empty for the drawing itself.
int DxfUpdateCommand(const std::string& fileName, const std::string& drawing, const std::string& outFile,
                     std::ostream& out, std::ostream& err);
// The words after "wizard" and after "insert": the quick-start text and the Insert menu's items.
int WizardCommand(std::vector<std::string> args, std::ostream& out, std::ostream& err);
int InsertCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// The words after "graph": PROJECT and --demand OUT, --flow OUT, --device NAME OUT (.svg or .png).
int GraphCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Makes the options file the program's options: the user's one in the data folder, or the file
// named (named not empty). Problems with it are told on err; the defaults then stay in force.
void LoadProgramOptions(const std::string& named, std::ostream& err);
// Prints the options as the options file holds them; with settings ("KEY=VALUE" each) changes
// them and saves the file first, refusing the whole change when one of them is wrong.
int OptionsCommand(const std::vector<std::string>& settings, const std::string& named, std::ostream& out,
                   std::ostream& err);

}  // namespace pelmora
