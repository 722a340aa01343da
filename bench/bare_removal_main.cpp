// The bare program: reads a plain list of removals, makes one system call per entry, and writes
// the time those calls took and the process's own CPU time meanwhile (milliseconds) to the result
// file.
//   bare_removal.exe LIST RESULT
#include <windows.h>

#include <cstdio>
#include <string>

#include "bare_removal.h"
#include "instruments.h"

int main(int argc, char** argv) {
  using namespace uninstall::bench;
  if (argc != 3) return 2;
  const std::vector<Removal> removals = ParseRemovalList(uninstall::bench::ReadWholeFile(argv[1]));
  if (removals.empty()) return 3;
  const double cpuStart = OwnCpuMs();
  const int64_t start = Now();
  RunRemovals(removals);
  const double ms = Milliseconds(Now() - start);
  const double cpuMs = OwnCpuMs() - cpuStart;
  char text[64];
  std::snprintf(text, sizeof text, "%.3f %.3f\n", ms, cpuMs);
  return WriteWholeFile(argv[2], text) ? 0 : 4;
}
