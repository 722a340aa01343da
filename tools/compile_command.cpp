/*
 * Runs the compile command: checks the code page name, reads the manifest bytes, parses them for
 * that code page, then compiles and writes the script. Every step returns through Failed on error,
 * so the output file is written only after parsing has succeeded.
 */
#include "tools/commands.h"
#include "tools/compile.h"
#include "tools/file_io.h"
#include "tools/manifest.h"

namespace uninstall::builder {

int RunCompile(const CompileOptions& options, std::ostream& out, std::ostream& err) {
  Codepage codepage;
  if (!ParseCodepage(options.codepage, &codepage)) {
    return Failed(err, UnknownCodepage(options.codepage));
  }
  std::string json;
  std::string error;
  if (!ReadFileBytes(options.manifest, &json, &error)) return Failed(err, error);
  Manifest manifest;
  if (!ParseManifest(json, codepage, &manifest, &error)) {
    return Failed(err, options.manifest + ": " + error);
  }
  const std::string script = CompileScript(manifest);
  if (!WriteFileBytes(options.output, script, &error)) return Failed(err, error);
  const size_t items = ItemCount(manifest);
  // The count is also the script's TotalSteps; "item" drops its s only for exactly one.
  out << "wrote " << options.output << ": " << items << " item" << (items == 1 ? "" : "s")
      << " (TotalSteps " << items << ")\n";
  return kExitOk;
}

}  // namespace uninstall::builder
