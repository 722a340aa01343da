// Arbitrary bytes as a builder manifest. A manifest that is accepted compiles into a script from
// which the uninstaller's reader gives back every setting unchanged and the derived step count.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tools/compile.h"
#include "tools/manifest.h"
#include "tools/plan/script_index.h"

namespace {

using namespace uninstall;
using namespace uninstall::builder;

void Check(bool condition) {
  if (!condition) std::abort();
}

bool Derived(int index) {
  for (int count : {RunBeforeCount, UnregisterCount, IniCount, FileCount, FolderCount,
                    RegistryCount, FontCount, ExtraCount, RunAfterCount, TotalSteps}) {
    if (index == count) return true;
  }
  return false;
}

void CheckCompiled(const Manifest& manifest) {
  const ScriptIndex index(CompileScript(manifest));
  for (int i = 0; i < kSettingCount; ++i) {
    if (!Derived(i)) Check(index.Value("s", std::to_string(i)) == manifest.settings[i]);
  }
  Check(index.Value("s", std::to_string(TotalSteps)) == std::to_string(ItemCount(manifest)));
  Check(index.Value("s", std::to_string(FileCount)) == std::to_string(manifest.files.size()));
  for (size_t i = 0; i < manifest.files.size(); ++i) {
    Check(index.Value("f", std::to_string(i + 1)) == manifest.files[i]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::string json;  // reused: most inputs fit in what an earlier one allocated
  json.assign(reinterpret_cast<const char*>(data), size);
  for (Codepage codepage : {Codepage::Windows1252, Codepage::Utf8}) {
    Manifest manifest;
    std::string error;
    if (!ParseManifest(json, codepage, &manifest, &error)) {
      Check(!error.empty());
      continue;
    }
    CheckCompiled(manifest);
  }
  return 0;
}
