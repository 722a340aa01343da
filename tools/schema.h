#pragma once
#include <string>

namespace uninstall::builder {

// The JSON Schema (draft 2020-12) of a manifest, built from the same tables that `compile` reads
// it by, so that editors complete and check manifests. It is never stricter than `compile`:
// whatever it refuses, `compile` refuses too.
std::string ManifestSchema();

}  // namespace uninstall::builder
