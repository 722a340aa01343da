/*
 * Keeps test-made windows in a vector where a handle is its index plus one, so searches, walks and
 * posts index it directly. A closed window stays in place: searches and walks skip it, but Caption
 * and BelongsToThisProcess still answer for it.
 */
#include "platform/fake/fake_top_level_windows.h"

#include <strings.h>

namespace uninstall {

WindowHandle FakeTopLevelWindows::Add(const std::string& caption, bool closesOnQuit) {
  windows.push_back(Entry{caption, true, 0, closesOnQuit, false});
  // The new window's handle is its index plus one, so the first window added is 1.
  return windows.size();
}

WindowHandle FakeTopLevelWindows::AddOwn(const std::string& caption) {
  windows.push_back(Entry{caption, true, 0, false, true});
  return windows.size();
}

bool FakeTopLevelWindows::BelongsToThisProcess(WindowHandle window) {
  // The range check comes before indexing, so 0 or an unknown handle gives false.
  return window != 0 && window <= windows.size() && windows[window - 1].ownProcess;
}

WindowHandle FakeTopLevelWindows::FindByCaption(const std::string& caption) {
  ++exactSearches;
  for (size_t i = 0; i < windows.size(); ++i) {
    // Case is ignored and only live windows match; the earliest in Z order wins.
    if (windows[i].alive && strcasecmp(windows[i].caption.c_str(), caption.c_str()) == 0) {
      return i + 1;
    }
  }
  return 0;
}

WindowHandle FakeTopLevelWindows::First(WindowHandle) {
  ++walks;
  for (size_t i = 0; i < windows.size(); ++i) {
    if (windows[i].alive) return i + 1;
  }
  return 0;
}

WindowHandle FakeTopLevelWindows::Next(WindowHandle window) {
  // Handle h sits at index h-1, so starting at index `window` begins after it; Next(2) looks from
  // handle 3 on.
  for (size_t i = window; i < windows.size(); ++i) {
    if (windows[i].alive) return i + 1;
  }
  return 0;
}

std::string FakeTopLevelWindows::Caption(WindowHandle window) {
  if (window == 0 || window > windows.size()) return std::string();
  return windows[window - 1].caption.substr(0, 127);
}

void FakeTopLevelWindows::PostQuit(WindowHandle window) {
  posts.push_back(window);
  // Every post is logged, even to an unknown handle; only known windows count the quit.
  if (window == 0 || window > windows.size()) return;
  Entry& entry = windows[window - 1];
  ++entry.quitsReceived;
  if (entry.closesOnQuit) entry.alive = false;
}

}  // namespace uninstall
