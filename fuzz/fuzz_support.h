// Shared by the fuzz targets: a private scratch folder (the database a project load may save, the
// files the readers that take only a file name are given) and the input as text.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace pelmora {

// Removed when the fuzzer exits, so that runs leave nothing in the temporary folder.
struct TScratchFolder {
  std::filesystem::path Path;
  TScratchFolder() : Path(std::filesystem::temp_directory_path() / ("pelmora_fuzz_" + std::to_string(getpid()))) {
    std::filesystem::create_directories(Path / "data");
    setenv("PELMORA_DATA_DIR", (Path / "data").c_str(), 1);
  }
  ~TScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(Path, ignored);
  }
};

inline const std::filesystem::path& ScratchFolder() {
  static const TScratchFolder folder;
  return folder.Path;
}

inline std::string TextOf(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// The input written to a file of the scratch folder; returns its path.
inline std::string WriteScratch(const std::string& name, const uint8_t* data, size_t size) {
  const std::filesystem::path file = ScratchFolder() / name;
  std::ofstream(file, std::ios::binary | std::ios::trunc) << TextOf(data, size);
  return file.string();
}

}  // namespace pelmora
