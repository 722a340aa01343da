#pragma once
#include <string>

#include "engine/progress_log.h"
#include "engine/run_context.h"

namespace uninstall {

inline void LogLine(RunContext& run, const std::string& text) {
  AddLogLine(run.window, run.controls, run.services.system, text);
}

// A log text from the settings, one blank and the path as given.
inline void LogPath(RunContext& run, Setting text, const std::string& path) {
  LogLine(run, run.settings.Text(text) + " " + path);
}

}  // namespace uninstall
