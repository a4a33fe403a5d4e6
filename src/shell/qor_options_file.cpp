#include "shell/qor_options_file.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "core/safe_file.h"
#include "core/text.h"
#include "input/zub_file_io_text.h"
#include "materials/materials.h"
#include "shell/qor_option_keys.h"

namespace pelmora {

namespace fs = std::filesystem;

namespace {

// The written file is a few kilobytes; anything this large is not an options file, and reading
// it would only hold up the start of the program.
constexpr std::uintmax_t kLargestOptionsFile = 1024 * 1024;

// The value of "Key = value": everything after the "=" and the blank that follows it.
std::string ValueOfLine(const std::string& line) {
  const size_t equals = line.find('=');
  if (equals == std::string::npos) return "";
  const size_t start = equals + 1 < line.size() && line[equals + 1] == ' ' ? equals + 2 : equals + 1;
  return line.substr(start);
}

size_t WordCount(std::string_view line) {
  size_t count = 0;
  bool inWord = false;
  for (const char c : line) {
    const bool blank = c == ' ' || c == '\t';
    if (!blank && !inWord) ++count;
    inWord = !blank;
  }
  return count;
}

std::string Quoted(const fs::path& file) { return "\"" + file.string() + "\""; }

std::string DefaultsUsed(const fs::path& file, const std::string& reason) {
  return "The options file " + Quoted(file) + " was not read: " + reason + ". The default options are used.";
}

bool IsReadOnly(const fs::path& file) {
  std::error_code error;
  const fs::perms perms = fs::status(file, error).permissions();
  if (error || perms == fs::perms::unknown) return false;
  return (perms & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) == fs::perms::none;
}

}  // namespace

fs::path OptionsFilePath() { return TMaterials::DataFolder() / "ZUB2.dat"; }

std::vector<std::string> OptionsLines(const TQorOptions& options) {
  std::vector<std::string> lines;
  for (const TOptionKey& key : OptionKeys()) {
    if (key.Kind == okHeading) {
      lines.push_back(key.Key);
      continue;
    }
    for (const std::string& value : key.Values(options)) lines.push_back(key.Key + " = " + value);
  }
  return lines;
}

// An entry needs a key, "=" and a value, except that an empty line of a text of lines is kept.
int ReadOptionsLines(TQorOptions& options, const std::vector<std::string>& lines, const TMaterials& materials) {
  for (const TOptionKey& key : OptionKeys())
    if (key.Kind == okOnlyWhenOn) key.Clear(options);
  int taken = 0;
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const TOptionKey* key = FindOptionKey(FirstWord(line));
    const size_t words = WordCount(line);
    if (key == nullptr || words < 2 || (words == 2 && (key->Kind != okLines || line.find('=') == std::string::npos)))
      continue;
    // A switch written only when on is on by its presence, whatever follows it.
    key->Read(options, key->Kind == okOnlyWhenOn ? "True" : ValueOfLine(line), materials);
    ++taken;
  }
  return taken;
}

TOptionsLoad LoadOptionsFile(const fs::path& file, const TMaterials& materials) {
  TOptionsLoad load{DefaultOptions(materials), ""};
  std::error_code error;
  if (!fs::exists(file, error)) return load;
  if (fs::is_directory(file, error)) {
    load.Problem = DefaultsUsed(file, "it is a folder");
    return load;
  }
  const std::uintmax_t size = fs::file_size(file, error);
  if (!error && size > kLargestOptionsFile) {
    load.Problem = DefaultsUsed(file, "it is " + std::to_string(size) + " bytes long, far too long for options");
    return load;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in.is_open() || in.bad()) {
    load.Problem = DefaultsUsed(file, "it cannot be read");
    return load;
  }
  std::string text;
  try {
    text = DecodeText(bytes.str(), file.string());
  } catch (const std::runtime_error&) {
    load.Problem = DefaultsUsed(file, "it holds binary data, not options");
    return load;
  }
  std::vector<std::string> lines = SplitLines(text);
  // A file cut off while it was written ends inside an entry whose value may be cut short too
  // (a delay of 1500 read as 15): that entry is not read.
  if (!text.empty() && text.back() != '\n' && text.back() != '\r') {
    lines.pop_back();
    load.Problem = "The options file " + Quoted(file) +
                   " ends in the middle of a line (it may have been cut off); its last line was not read.";
  }
  ReadOptionsLines(load.Options, lines, materials);
  return load;
}

std::string SaveOptionsFile(const TQorOptions& options, const fs::path& file) {
  std::error_code error;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
  if (error) return "Cannot save " + Quoted(file) + ": the folder cannot be created (" + error.message() + ").";
  if (IsReadOnly(file)) return "Cannot save " + Quoted(file) + ": the file is read-only.";
  std::string bytes;
  for (const std::string& line : OptionsLines(options)) bytes += Utf8ToCp1252(line) + "\r\n";
  try {
    WriteFileSafely(file.string(), bytes);
  } catch (const std::exception& failure) {
    return failure.what();
  }
  return "";
}

bool SetOption(TQorOptions& options, const std::string& name, const std::string& value, const TMaterials& materials,
               std::string& problem) {
  const TOptionKey* key = FindOptionKey(name);
  if (key == nullptr) {
    problem = "\"" + name + "\" is no option";
    return false;
  }
  TQorOptions changed = options;
  bool valid = true;
  if (key->Kind == okLines) {
    key->Clear(changed);
    for (const std::string& line : SplitLines(value)) key->Read(changed, line, materials);
  } else {
    valid = key->Read(changed, value, materials);
  }
  if (!valid) {
    problem = "\"" + value + "\" is not a value of " + key->Key;
    return false;
  }
  options = changed;
  return true;
}

}  // namespace pelmora
