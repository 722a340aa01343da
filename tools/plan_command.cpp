#include "platform/fake/memory_file.h"
#include "script/trailer.h"
#include "tools/commands.h"
#include "tools/file_io.h"
#include "tools/plan/build.h"
#include "tools/plan/output.h"

namespace uninstall::builder {
namespace {

// The trailer of the program file, read as the uninstaller reads it. The bitmap is read whatever
// the script says, so that a banner that will never show can be reported too.
bool ReadTrailer(const std::string& program, PlanSource* source, std::string* error) {
  std::string bytes;
  if (!ReadFileBytes(program, &bytes, error)) return false;
  MemoryFile file(bytes);
  uint16_t length = 0;
  source->installedScriptPath = ReadScriptPath(&file, &length);
  source->installedScriptFrom = "trailer";
  const Bitmap bitmap = ReadHeaderBitmap(&file, length, [] {});
  source->bitmapChecked = true;
  source->bitmapWidth = bitmap.IsEmpty() ? 0 : bitmap.width;
  source->bitmapHeight = bitmap.IsEmpty() ? 0 : bitmap.height;
  return true;
}

}  // namespace

int RunPlan(const PlanOptions& options, std::ostream& out, std::ostream& err) {
  Codepage codepage;
  if (!ParseCodepage(options.codepage, &codepage)) {
    return Failed(err, UnknownCodepage(options.codepage));
  }
  if (options.program.empty() && options.script.empty()) {
    return Failed(err, "give the packed program, the script (--script), or both");
  }
  PlanSource source;
  source.uninstallerFile = options.program;
  source.assumeInstalled = options.assumeInstalled;
  std::string error;
  if (!options.program.empty() && !ReadTrailer(options.program, &source, &error)) {
    return Failed(err, error);
  }
  // Without --script the script is read where the trailer says, when that path is readable here.
  source.scriptFile = options.script.empty() ? source.installedScriptPath : options.script;
  if (options.program.empty()) {
    source.installedScriptPath = options.script;
    source.installedScriptFrom = "script file";
  }
  if (!options.installedAs.empty()) {
    source.installedScriptPath = options.installedAs;
    source.installedScriptFrom = "option";
  }
  std::string text;
  if (!ReadFileBytes(source.scriptFile, &text, &error)) {
    return Failed(err,
                  error + (options.script.empty() ? " (the trailer's path; give --script)" : ""));
  }
  const ScriptIndex script(text);
  const Plan plan = BuildPlan(script, source);
  if (options.json) {
    out << PlanJson(plan, codepage);
  } else if (options.linesOnly) {
    PrintPlanLines(plan, out);
    for (const std::string& warning : plan.warnings) err << "warning: " << warning << "\n";
  } else {
    PrintPlanText(plan, out);
  }
  return plan.warnings.empty() ? kExitOk : kExitWarnings;
}

}  // namespace uninstall::builder
