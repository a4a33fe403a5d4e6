// Project files as text: code page conversion, encoding recognition, lines and words.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

// Windows-1252 bytes to UTF-8 (the five unassigned bytes map to the C1 controls, so they survive).
std::string Cp1252ToUtf8(std::string_view bytes);
// UTF-8 to Windows-1252; a character without a Windows-1252 form, or a broken UTF-8 sequence,
// becomes "?".
std::string Utf8ToCp1252(std::string_view text);

// What reading a text had to change: bytes (or UTF-16 units) that are no character in the
// encoding the file is marked with, each replaced by U+FFFD.
struct TDecodeReport {
  size_t ReplacedBytes = 0;
  size_t FirstLine = 0;  // counted from 1
};

// Where the first character of UTF-8 text lies that Windows-1252 has no byte for (a broken
// sequence included), and how many bytes it takes; npos when every character has one.
size_t FirstOutsideCp1252(std::string_view text, size_t* length = nullptr);

// File bytes to UTF-8 text: a UTF-8 or UTF-16 byte-order mark is honoured, text that is valid
// UTF-8 is taken as UTF-8, anything else is Windows-1252. Throws std::runtime_error naming the
// file when the text holds NUL characters (binary data rather than text), byte-order mark or not.
std::string DecodeText(const std::string& bytes, const std::string& fileName, TDecodeReport* report = nullptr);
// The warning for the designer when decoding replaced anything; empty otherwise.
std::string DecodeNote(const TDecodeReport& report);

// Lines ended by CR LF, LF or CR; a final line break does not add an empty line.
std::vector<std::string> SplitLines(std::string_view text);

// Words of a line as the command scan cuts them (NUL, TAB, LF, CR and blank separate words).
std::vector<std::string> SplitWords(std::string_view line);
// The first word of a line, or empty.
std::string FirstWord(std::string_view line);

}  // namespace pelmora
