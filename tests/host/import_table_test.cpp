// The loader resolves a program's imports before its first instruction runs, searching the
// program's own folder first for any library that is not one of the system's known ones. The
// relocated program runs from the temporary folder, so it may import only libraries that the
// system always takes from its own folder, and comctl32, which its manifest binds to the
// side-by-side assembly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

uint32_t Read32(const std::string& bytes, size_t at) {
  if (at + 4 > bytes.size()) return 0;
  return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8 |
         static_cast<uint8_t>(bytes[at + 2]) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
}
uint16_t Read16(const std::string& bytes, size_t at) {
  if (at + 2 > bytes.size()) return 0;
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1])
                                                                     << 8);
}

// The file offset of a relative virtual address, through the section table; 0 when none holds it.
size_t OffsetOf(const std::string& bytes, size_t sections, int count, uint32_t rva) {
  for (int i = 0; i < count; ++i) {
    const size_t section = sections + 40 * static_cast<size_t>(i);
    const uint32_t address = Read32(bytes, section + 12);
    const uint32_t size = std::max(Read32(bytes, section + 8), Read32(bytes, section + 16));
    if (rva >= address && rva < address + size) return rva - address + Read32(bytes, section + 20);
  }
  return 0;
}

// The names of the libraries in the import and delay-import tables, lower-cased; an entry
// "<malformed>" when the file is not a PE image this reader understands.
std::vector<std::string> ImportedLibraries(const std::string& bytes) {
  const uint32_t pe = Read32(bytes, 0x3C);
  if (bytes.compare(0, 2, "MZ") != 0 || bytes.compare(pe, 4, std::string("PE\0\0", 4)) != 0)
    return {"<malformed>"};
  const int sectionCount = Read16(bytes, pe + 6);
  const size_t optional = pe + 24;
  const size_t sections = optional + Read16(bytes, pe + 20);
  const bool wide = Read16(bytes, optional) == 0x20B;
  const size_t directories = optional + (wide ? 112 : 96);
  std::vector<std::string> names;
  // Import descriptors are 20 bytes with the name at 12; delay descriptors 32 with it at 4.
  const struct { int directory, size, nameAt; } tables[] = {{1, 20, 12}, {13, 32, 4}};
  for (const auto& table : tables) {
    const uint32_t rva = Read32(bytes, directories + 8 * static_cast<size_t>(table.directory));
    if (rva == 0) continue;
    size_t at = OffsetOf(bytes, sections, sectionCount, rva);
    if (at == 0) return {"<malformed>"};
    for (; at + table.size <= bytes.size(); at += table.size) {
      const uint32_t nameRva = Read32(bytes, at + table.nameAt);
      if (nameRva == 0) break;
      const size_t name = OffsetOf(bytes, sections, sectionCount, nameRva);
      if (name == 0) return {"<malformed>"};
      std::string text = bytes.substr(name, bytes.find('\0', name) - name);
      std::transform(text.begin(), text.end(), text.begin(),
                     [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
      names.push_back(text);
    }
  }
  return names;
}

bool ReadWhole(const std::string& path, std::string* bytes) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  bytes->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return true;
}

TEST(ImportTable, EveryBuiltProgramImportsOnlyLibrariesTheSystemTakesFromItsOwnFolder) {
  const std::vector<std::string> allowed = {"kernel32.dll", "user32.dll",  "gdi32.dll",
                                            "advapi32.dll", "shell32.dll", "msvcrt.dll",
                                            "comctl32.dll"};
  int checked = 0;
  for (const char* tree : {"x64", "i686"}) {
    SCOPED_TRACE(tree);
    const std::string folder = std::string(BUILD_ROOT_DIR) + "/" + tree;
    std::string bytes;
    if (!ReadWhole(folder + "/Uninstall.exe", &bytes)) {
      // A tree that was never configured here is someone else's business; a configured one
      // must have its program.
      EXPECT_FALSE(std::ifstream(folder + "/build.ninja").good()) << "Uninstall.exe missing";
      continue;
    }
    ++checked;
    const std::vector<std::string> imported = ImportedLibraries(bytes);
    EXPECT_FALSE(imported.empty());
    for (const std::string& name : imported) {
      EXPECT_NE(std::find(allowed.begin(), allowed.end(), name), allowed.end()) << name;
    }
  }
  if (checked == 0) GTEST_SKIP() << "no Windows tree built under " << BUILD_ROOT_DIR;
}

}  // namespace
