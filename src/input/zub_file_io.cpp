#include "input/zub_file_io.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "input/legacy_format.h"
#include "core/text.h"
#include "input/zub_file.h"
#include "input/zub_file_io_disk.h"
#include "input/zub_file_io_text.h"

namespace pelmora {

namespace {

constexpr size_t kOldCommandHeaderLines = 5;

// ENGLISH and METRIC in the text name the units of the whole project; the last one wins.
void ApplyUnitCommands(TZubFile& project) {
  for (const std::string& line : project.Body) {
    const std::string command = UpperCase(FirstWord(line));
    if (command == "ENGLISH") SetCommandUnits(project.Settings.Units, EnglishUnits());
    if (command == "METRIC") SetCommandUnits(project.Settings.Units, MetricUnits());
  }
}

void ReadTagFile(TZubFile& project, const std::vector<std::string>& lines, TZubFileFormat format,
                 TLegacyStorage& storage, const std::string& fileName) {
  const TTagReading reading = ReadProjectTags(project, lines, storage);
  // Today's writer always ends the header with <BODY>: without it the file was cut short, and
  // opening it as an empty text would invite saving over the designer's work.
  if (format == TZubFileFormat::Current && !reading.BodyFound)
    throw std::runtime_error("Cannot read \"" + fileName +
                             "\": the project file is incomplete (it ends inside its header, before <BODY>).");
  project.Body.assign(lines.begin() + static_cast<std::ptrdiff_t>(reading.BodyStart), lines.end());
  MatchLiquidWithDatabase(project, reading.LiquidNamed);
}

void AddNote(std::vector<std::string>& notes, std::string note) {
  if (!note.empty()) notes.push_back(std::move(note));
}

// Today's writer ends every line, the last one included: a project file whose last line has no
// line ending was cut short, and that line may have lost words (or the file whole lines).
std::string CutShortNote(const std::string& bytes, size_t lineCount) {
  if (bytes.empty() || bytes.back() == '\n' || bytes.back() == '\r') return {};
  return "the file ends inside line " + std::to_string(lineCount) +
         " (without its line ending): it may have been cut short; check the end of the text";
}

}  // namespace

void SetCommandUnits(TUnitSet& units, const TUnitSet& from) {
  units.Length = from.Length;
  units.Size = from.Size;
  units.Elevation = from.Elevation;
  units.Pressure = from.Pressure;
  units.Flow = from.Flow;
  units.KFactor = from.KFactor;
}

TZubFileFormat TextFileFormat(const std::vector<std::string>& lines, const std::string& fileName) {
  const std::vector<std::string> words = lines.empty() ? std::vector<std::string>{} : SplitWords(lines.front());
  if (words.size() <= 2 || UpperCase(words[0]) != "<TZUB") return TZubFileFormat::PlainText;
  if (words[1] == "2") return TZubFileFormat::Current;
  if (words[1] == "1") return words[2][0] > '3' ? TZubFileFormat::OldTags4 : TZubFileFormat::OldTags;
  // Reading a later format as plain text would turn its header into commands and comments.
  throw std::runtime_error("Cannot read \"" + fileName + "\": the project file has the unknown format " +
                           words[1] + " (written by a later version of the program).");
}

void TZubFile::LoadFromFile(const std::string& fileName, bool convertOldCommands) {
  const std::string bytes = ReadProjectFileBytes(fileName);
  const bool binary = IsBinaryProject(bytes);
  TDecodeReport decoding;
  const std::vector<std::string> lines =
      binary ? std::vector<std::string>{} : SplitLines(DecodeText(bytes, fileName, &decoding));
  const TZubFileFormat format = binary ? TZubFileFormat::Binary : TextFileFormat(lines, fileName);

  ResetProject();
  FOptions.DumpFile = (std::filesystem::path(fileName).parent_path() / "Dump.txt").string();
  FLoadNotes.clear();
  AddNote(FLoadNotes, DecodeNote(decoding));
  if (format == TZubFileFormat::Current) AddNote(FLoadNotes, CutShortNote(bytes, lines.size()));
  TLegacyStorage storage;
  switch (format) {
    case TZubFileFormat::Binary:
      ReadBinaryProject(*this, bytes, storage, fileName);
      break;
    case TZubFileFormat::PlainText:
      Body = convertOldCommands && lines.size() > kOldCommandHeaderLines ? ConvertOldCommands(lines) : lines;
      break;
    case TZubFileFormat::OldTags:
    case TZubFileFormat::OldTags4:
    case TZubFileFormat::Current:
      ReadTagFile(*this, lines, format, storage, fileName);
      break;
  }
  // Plain text read without conversion is a command text of today, not an old project.
  const bool todaysText = format == TZubFileFormat::PlainText && !convertOldCommands;
  if (format != TZubFileFormat::Current && !todaysText) UpgradeLegacyProject(*this, storage);
  ParseLines(Body);
  ApplyUnitCommands(*this);
}

}  // namespace pelmora
