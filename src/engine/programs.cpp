#include "engine/programs.h"

#include "engine/paths.h"

namespace uninstall {

void RunProgram(RunContext& run, const std::string& file, const std::string& parameters,
                int32_t showCommand, int32_t waitFlag) {
  Shell& shell = run.services.shell;
  ExecuteRequest request;
  request.mask = waitFlag == 1 ? kMaskWaitable : kMaskNoUi;
  request.file = file;
  request.parameters = parameters;
  request.directory = FolderPart(file);
  request.show = showCommand;
  // The shell call and the wait may take long; held lines would not show meanwhile.
  run.window.ShowProgressNow();
  const OwnedProcess process(shell, shell.Execute(request));
  // Without a process handle the first wait fails at once, so only a waitable launch waits.
  while (shell.WaitTimedOut(process.Get(), 50)) run.window.ProcessPendingMessages();
}

void UnregisterLibrary(RunContext& run, const std::string& path) {
  Libraries& libraries = run.services.libraries;
  // Loading runs the library's own start-up code, and its unregistration may take long.
  run.window.ShowProgressNow();
  const OwnedLibrary library(libraries, libraries.Load(path));
  if (library.Get() != 0) libraries.CallUnregisterServer(library.Get());
}

}  // namespace uninstall
