// The pelmora program: calculate, check, convert and exchange projects from the command line.
#include <iostream>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/app_commands.h"
#include "app/dxf_arguments.h"
#include "shell/qor_options.h"

namespace {

constexpr const char* kUsage =
    "Usage: pelmora calc FILE [--json OUT] [--report OUT.txt|OUT.pdf|OUT.html]\n"
    "       pelmora check FILE\n"
    "       pelmora convert IN.zub --units metric|us --out OUT.zub\n"
    "       pelmora expand FILE\n"
    "       pelmora equivk PROJECT.zub [CODE]\n"
    "       pelmora fittings PROJECT.zub --out OUT.txt [--liquid NAME] [--first-liquid NAME|hazen-williams]\n"
    "       pelmora export-inp PROJECT [--out OUT.inp]\n"
    "       pelmora materials [CODE]\n"
    "       pelmora materials --add-from FILE [--replace]\n"
    "       pelmora graph PROJECT [--demand OUT.svg|png] [--flow OUT.svg|png] [--device NAME OUT.svg|png]\n"
    "       pelmora dxf-import DRAWING.dxf --mains LAYER[,LAYER] --lines LAYER --heads LAYER\n"
    "                          --sizes LAYER --block NAME [--k K --discharge Q] [--out OUT.zub]\n"
    "                          [--units in|ft|mm|cm|m] [--size-units in|mm] [--tolerance T]\n"
    "                          [--quarter TEXT --half TEXT --three-quarters TEXT] [--polylines yes|no]\n"
    "                          [--first-main NAME --first-line NAME] [--main-elevation E]\n"
    "                          [--line-elevation E] [--project PROJECT.zub]\n"
    "       pelmora dxf-update PROJECT.zub [--dxf DRAWING.dxf] [--out OUT.dxf]\n"
    "       pelmora wizard tree|centre|grid|source [--ENTRY VALUE ...] [--project FILE | --units us|metric]\n"
    "                      [--snippets FILE] [--out FILE] [--help]\n"
    "       pelmora insert LIST | ITEM [--VARIABLE VALUE ...] [--project FILE | --units us|metric]\n"
    "                      [--snippets FILE]\n"
    "       pelmora options [--set KEY=VALUE ...]\n"
    "\n"
    "  Every command reads the user's options file (ZUB2.dat in the data folder: report layout,\n"
    "  DXF settings, defaults for new projects); --options FILE, anywhere, names another one.\n"
    "\n"
    "  calc        calculate a command text (one command per line) or a .zub project;\n"
    "              prints every message of the run and a one-line summary\n"
    "              --json OUT     also write the run as JSON to OUT ('-' for standard output)\n"
    "              --report OUT   also write the report, text, PDF or HTML by the extension\n"
    "                             (only after a successful calculation)\n"
    "  check       scan and interpret without solving; prints LINE:COLUMN: TEXT per problem\n"
    "  convert     convert a project's units and its command text\n"
    "  expand      print the command text that grid and tree commands expand into\n"
    "  equivk      print each equivalent-K definition's K-factor and discharge\n"
    "  fittings    write the fitting loss comparison report; --liquid names the Darcy-Weisbach\n"
    "              liquid (a water by default), --first-liquid the first one\n"
    "  export-inp  calculate and write the system as an EPANET 2.2 input file (default PROJECT.inp)\n"
    "  graph       calculate and draw the demand graph, the flow diagram of a gridded system or\n"
    "              the graph of the pump or backflow preventer in pipe NAME, as SVG or PNG\n"
    "  materials   list the pipe materials and fittings calculated with, and their sources;\n"
    "              with CODE one material and its fitting losses; --add-from adds the materials\n"
    "              and liquids of FILE (database format) to the data folder's ZUB20.PIT,\n"
    "              refusing codes that exist unless --replace\n"
    "  dxf-import  convert a DXF piping drawing into command lines (printed, or saved as a project);\n"
    "              --units: drawing units (in), --size-units: size texts (in), --tolerance: end\n"
    "              points that meet (1 drawing unit), --quarter/--half/--three-quarters: the\n"
    "              drawing's fraction texts, --main-elevation/--line-elevation: forced elevations,\n"
    "              --project: follow that project's units and names (and add to it with --out)\n"
    "  dxf-update  calculate a project and write names, sizes and flows into its drawing (names\n"
    "              and sizes only when it does not calculate); --out leaves the drawing as it is\n"
    "  wizard      write a quick-start system's command text (--help lists the entries)\n"
    "  insert      list the Insert menu, or print what an item inserts for the answers given\n"
    "  options     print the options file; --set KEY=VALUE changes an entry and saves the file\n"
    "\n"
    "Exit status: 0 success, 1 the run or check reported an error,\n"
    "             2 the file cannot be read or the arguments are wrong.\n";

int Usage(const std::string& reason) {
  std::cerr << "pelmora: " << reason << "\n" << kUsage;
  return pelmora::kExitUnusable;
}

// A command's words: positional arguments and "--name value" options.
struct TArguments {
  std::vector<std::string> Positional;
  std::map<std::string, std::string> Options;
  std::string Error;

  std::string Option(const std::string& name) const {
    const auto found = Options.find(name);
    return found == Options.end() ? "" : found->second;
  }
};

TArguments ParseArguments(const std::vector<std::string>& args, const std::vector<std::string>& allowed) {
  TArguments parsed;
  for (size_t i = 1; i < args.size(); ++i) {
    if (!args[i].starts_with("--") || args[i] == "-") {
      parsed.Positional.push_back(args[i]);
      continue;
    }
    const std::string name = args[i].substr(2);
    if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
      parsed.Error = "unexpected option \"" + args[i] + "\"";
    } else if (i + 1 == args.size()) {
      parsed.Error = args[i] + " needs a value";
    } else {
      parsed.Options[name] = args[++i];
    }
  }
  return parsed;
}

int DxfImport(const TArguments& a) {
  if (a.Positional.size() != 1) return Usage("dxf-import takes one DRAWING");
  const pelmora::TDxfImportArguments settings = pelmora::DxfImportArguments(
      [&a](const std::string& name) { return a.Option(name); }, pelmora::QorOptions().Dxf);
  if (!settings.Error.empty()) return Usage(settings.Error);
  return pelmora::DxfImportCommand(a.Positional[0], settings, a.Option("out"), std::cout, std::cerr);
}

// Takes "--options FILE" out of the words, wherever it stands; false when FILE is missing.
bool TakeOptionsFile(std::vector<std::string>& args, std::string& file) {
  const auto found = std::find(args.begin(), args.end(), "--options");
  if (found == args.end()) return true;
  if (found + 1 == args.end()) return false;
  file = *(found + 1);
  args.erase(found, found + 2);
  return true;
}

int Options(const std::vector<std::string>& rest, const std::string& optionsFile) {
  std::vector<std::string> settings;
  for (size_t i = 0; i < rest.size(); i += 2) {
    if (rest[i] != "--set") return Usage("options takes only --set KEY=VALUE");
    if (i + 1 == rest.size()) return Usage("--set needs KEY=VALUE");
    settings.push_back(rest[i + 1]);
  }
  return pelmora::OptionsCommand(settings, optionsFile, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string optionsFile;
  if (!TakeOptionsFile(args, optionsFile)) return Usage("--options needs a FILE");
  if (args.empty()) return Usage("no command given");
  const std::string command = args[0];
  if (command == "--help" || command == "-h") {
    std::cout << kUsage;
    return pelmora::kExitSuccess;
  }
  pelmora::LoadProgramOptions(optionsFile, std::cerr);
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (command == "options") return Options(rest, optionsFile);
  if (command == "wizard") return pelmora::WizardCommand(rest, std::cout, std::cerr);
  if (command == "insert") return pelmora::InsertCommand(rest, std::cout, std::cerr);
  if (command == "graph") return pelmora::GraphCommand(rest, std::cout, std::cerr);
  const std::map<std::string, std::vector<std::string>> options{
      {"calc", {"json", "report"}},  {"check", {}},
      {"convert", {"units", "out"}}, {"expand", {}},
      {"equivk", {}},                {"fittings", {"out", "liquid", "first-liquid"}},
      {"dxf-update", {"dxf", "out"}}, {"dxf-import", pelmora::DxfImportOptionNames()},
      {"materials", {"add-from"}},
      {"export-inp", {"out"}},
  };
  const auto known = options.find(command);
  if (known == options.end()) return Usage("unknown command \"" + command + "\"");
  // --replace is the one option without a value.
  std::vector<std::string> words = args;
  const auto replaceFlag = std::find(words.begin(), words.end(), "--replace");
  const bool replace = command == "materials" && replaceFlag != words.end();
  if (replace) words.erase(replaceFlag);
  const TArguments a = ParseArguments(words, known->second);
  if (!a.Error.empty()) return Usage(a.Error);
  const size_t files = a.Positional.size();

  if (command == "calc") {
    if (files != 1) return Usage("calc takes one FILE");
    return pelmora::CalcCommand(a.Positional[0], a.Option("json"), a.Option("report"), std::cout, std::cerr);
  }
  if (command == "check") {
    if (files != 1) return Usage("check takes one FILE");
    return pelmora::CheckCommand(a.Positional[0], std::cout, std::cerr);
  }
  if (command == "convert") {
    if (files != 1 || a.Option("units").empty() || a.Option("out").empty())
      return Usage("convert takes IN.zub --units metric|us --out OUT.zub");
    return pelmora::ConvertCommand(a.Positional[0], a.Option("units"), a.Option("out"), std::cout, std::cerr);
  }
  if (command == "expand") {
    if (files != 1) return Usage("expand takes one FILE");
    return pelmora::ExpandCommand(a.Positional[0], std::cout, std::cerr);
  }
  if (command == "equivk") {
    if (files < 1 || files > 2) return Usage("equivk takes PROJECT.zub [CODE]");
    return pelmora::EquivKCommand(a.Positional[0], files == 2 ? a.Positional[1] : "", std::cout, std::cerr);
  }
  if (command == "fittings") {
    if (files != 1 || a.Option("out").empty()) return Usage("fittings takes PROJECT.zub --out OUT.txt");
    return pelmora::FittingsCommand(a.Positional[0], a.Option("out"), a.Option("first-liquid"), a.Option("liquid"),
                                    std::cout, std::cerr);
  }
  if (command == "export-inp") {
    if (files != 1) return Usage("export-inp takes one PROJECT");
    return pelmora::ExportInpCommand(a.Positional[0], a.Option("out"), std::cout, std::cerr);
  }
  if (command == "materials") {
    if (!a.Option("add-from").empty()) {
      if (files != 0) return Usage("materials --add-from FILE takes no CODE");
      return pelmora::MaterialsAddCommand(a.Option("add-from"), replace, std::cout, std::cerr);
    }
    if (replace) return Usage("--replace goes with --add-from FILE");
    if (files > 1) return Usage("materials takes at most one CODE");
    return pelmora::MaterialsCommand(files == 1 ? a.Positional[0] : "", std::cout, std::cerr);
  }
  if (command == "dxf-update") {
    if (files != 1) return Usage("dxf-update takes one PROJECT.zub");
    return pelmora::DxfUpdateCommand(a.Positional[0], a.Option("dxf"), a.Option("out"), std::cout, std::cerr);
  }
  return DxfImport(a);
}
