#include "tools/commands.h"
#include "tools/compile.h"
#include "tools/file_io.h"
#include "tools/manifest.h"

namespace uninstall::builder {

int RunCompile(const CompileOptions& options, std::ostream& out, std::ostream& err) {
  Codepage codepage;
  if (!ParseCodepage(options.codepage, &codepage)) {
    err << "error: unknown code page " << options.codepage << " (use " << CodepageChoices()
        << ")\n";
    return kExitError;
  }
  std::string json;
  std::string error;
  if (!ReadFileBytes(options.manifest, &json, &error)) {
    err << "error: " << error << "\n";
    return kExitError;
  }
  Manifest manifest;
  if (!ParseManifest(json, codepage, &manifest, &error)) {
    err << "error: " << options.manifest << ": " << error << "\n";
    return kExitError;
  }
  const std::string script = CompileScript(manifest);
  if (!WriteFileBytes(options.output, script, &error)) {
    err << "error: " << error << "\n";
    return kExitError;
  }
  const size_t items = ItemCount(manifest);
  out << "wrote " << options.output << ": " << items << " item" << (items == 1 ? "" : "s")
      << " (TotalSteps " << items << ")\n";
  return kExitOk;
}

}  // namespace uninstall::builder
