// The options file ZUB2.dat: one entry per line ("Key = value") under "//" section headings,
// read tolerantly (unknown, missing, repeated and unreadable entries leave the defaults) and
// written through the safe writer.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "shell/qor_options.h"

namespace pelmora {

// ZUB2.dat in the data folder.
std::filesystem::path OptionsFilePath();

// The file's lines in the written order, UTF-8 text without line ends.
std::vector<std::string> OptionsLines(const TQorOptions& options);
// Reads the lines into options; the first line (the "// User" heading) is not read. Returns the
// number of entries taken.
int ReadOptionsLines(TQorOptions& options, const std::vector<std::string>& lines, const TMaterials& materials);

struct TOptionsLoad {
  TQorOptions Options;  // the defaults with what the file holds
  std::string Problem;  // why the file, or part of it, was not read; empty when it was
};
// The defaults and then the file: a missing file leaves the defaults; a file that cannot be
// read, holds binary data or is far too large for options gives the defaults and a message; a
// file cut off in the middle of a line is read up to that line.
TOptionsLoad LoadOptionsFile(const std::filesystem::path& file, const TMaterials& materials);

// Writes the options in Windows-1252 with CR LF line ends through the safe writer, creating the
// folder when missing; the message names the file and the reason when it cannot be written
// (a read-only file is left as it is), empty on success.
std::string SaveOptionsFile(const TQorOptions& options, const std::filesystem::path& file);

// One entry as a command sets it: false with the reason when the key is unknown or the value is
// none of the key's; options then stay as they were. A text of lines is replaced by the value.
bool SetOption(TQorOptions& options, const std::string& key, const std::string& value, const TMaterials& materials,
               std::string& problem);

}  // namespace pelmora
