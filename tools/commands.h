#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace uninstall::builder {

// Exit statuses of every command.
constexpr int kExitOk = 0;
constexpr int kExitWarnings = 1;  // plan only: the script is usable but probably not as meant
constexpr int kExitError = 2;     // nothing was written

// Writes "error: MESSAGE" and gives the status of a command that wrote nothing.
inline int Failed(std::ostream& err, const std::string& message) {
  err << "error: " << message << "\n";
  return kExitError;
}

struct CompileOptions {
  std::string manifest;
  std::string output;
  std::string codepage = "1252";
};
int RunCompile(const CompileOptions& options, std::ostream& out, std::ostream& err);

struct PackOptions {
  std::string program;
  std::string scriptPath;
  std::string bitmap;  // "" for none
  std::string output;
  std::string codepage;  // "" keeps the script path's bytes as given
};
int RunPack(const PackOptions& options, std::ostream& out, std::ostream& err);

struct PlanOptions {
  std::string program;      // "" when only a script is planned
  std::string script;       // "" to read the script the trailer names
  std::string installedAs;  // overrides the installed script path
  std::string codepage = "1252";
  bool json = false;
  bool linesOnly = false;
  bool assumeInstalled = false;
};
int RunPlan(const PlanOptions& options, std::ostream& out, std::ostream& err);

struct BitmapOptions {
  std::string input;
  std::string output;
};
int RunBitmap(const BitmapOptions& options, std::ostream& out, std::ostream& err);

struct IniOptions {
  std::string file;
  std::string section;
  std::string key;
  std::string as = "text";  // "text", "int" or "flag"
};
int RunIni(const IniOptions& options, std::ostream& out, std::ostream& err);

struct ScanOptions {
  std::string stagingDir;
  std::string installDir;
  std::vector<std::string> regFiles;
  std::string codepage = "1252";
  std::string output;
};
int RunScan(const ScanOptions& options, std::ostream& out, std::ostream& err);

struct SchemaOptions {
  std::string output;  // "" for the standard output
};
int RunSchema(const SchemaOptions& options, std::ostream& out, std::ostream& err);

// The whole command line: "compile", "pack", "plan", "bitmap", "ini", "scan" or
// "schema" and their options.
int RunBuilder(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace uninstall::builder
