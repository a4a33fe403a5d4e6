// Small helpers the test programs share: the lines of an example and what a shell command prints.
#pragma once

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace pelmora {

inline std::vector<std::string> ExampleLines(const std::string& name) {
  std::ifstream in(std::string(PELMORA_SOURCE_DIR) + "/examples/" + name);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Standard output of a shell command; empty when it cannot be started.
inline std::string CommandOutput(const std::string& command) {
  std::string text;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, read);
    ::pclose(pipe);
  }
  return text;
}

}  // namespace pelmora
