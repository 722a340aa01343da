/*
 * Writes the manifest schema to the given output stream when no output path is set; otherwise
 * writes it to that file and reports any write failure through Failed.
 */
#include "tools/commands.h"
#include "tools/file_io.h"
#include "tools/schema.h"

namespace uninstall::builder {

int RunSchema(const SchemaOptions& options, std::ostream& out, std::ostream& err) {
  if (options.output.empty()) {
    out << ManifestSchema();
    return kExitOk;
  }
  std::string error;
  if (!WriteFileBytes(options.output, ManifestSchema(), &error)) return Failed(err, error);
  return kExitOk;
}

}  // namespace uninstall::builder
