#pragma once

namespace uninstall {

// Restricts the library search to the system folder, where the system offers it, so that a
// library planted beside the relocated program in the temporary folder is never loaded.
void RestrictLibrarySearch();

}  // namespace uninstall
