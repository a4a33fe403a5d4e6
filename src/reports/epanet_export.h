// The EPANET 2.2 input file (.inp) of a calculated system, for a second opinion from EPANET.
#pragma once

#include <string>
#include <vector>

#include "reports/epanet_network.h"

namespace pelmora {

class TZubFile;

// EPANET's title of a project: its name (or the file's), its job number, where it came from.
std::vector<std::string> EpanetTitle(const TZubFile& project, const std::string& fileName);

// The input file's text; the title's first lines become EPANET's title, the network's notes its
// opening comments. Lines end in CR LF.
std::string EpanetInputText(const TEpanetNetwork& network, const std::vector<std::string>& title);

// Writes the input file of a successful calculation through the safe writer. False, with the
// reason in message, when the calculation did not succeed or the file cannot be written.
bool WriteEpanetInput(const TCalcEngine& engine, const std::vector<std::string>& title, const std::string& fileName,
                      std::string* message = nullptr);

}  // namespace pelmora
