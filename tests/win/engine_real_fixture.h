/*
 * Shared fixtures for the engine tests that run against real Windows services. EngineRealTest
 * wires the Win32 service objects into one Services value and combines it with a window double, a
 * script reader and a settings table in the RunContext that each engine operation takes.
 * InstalledFont puts the test font in place the way a setup program would, and removes whatever is
 * left of it when destroyed.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/run_context.h"
#include "engine_support.h"
#include "engine_window_double.h"
#include "platform/win32/files_win32.h"
#include "platform/win32/fonts_win32.h"
#include "platform/win32/libraries_win32.h"
#include "platform/win32/profile_win32.h"
#include "platform/win32/registry_win32.h"
#include "platform/win32/shell_win32.h"
#include "platform/win32/system_win32.h"
#include "support/script_text.h"

namespace uninstall {

constexpr char kTestFontFace[] = "Uninstall Test Sans";
constexpr char kTestFontValue[] = "Uninstall Test Sans (TrueType)";

// The engine's operations over the Win32 services, a window double and a script in a scratch
// folder of the prefix.
class EngineRealTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, not in the order of this list: scratch_ and profile_
  // come before script_, and run_ is declared last, so everything it is given already exists.
  EngineRealTest()
      : scratch_("engine"),
        script_(profile_, scratch_.Path("Temp\\Uninstall.ini")),
        run_{services_, window_, script_, settings_, std::string(), std::string()} {
    // These are the log prefixes the tests expect, as in "Deleted file: " followed by the path.
    settings_.Set(DeletedFileText, "Deleted file:");
    settings_.Set(RemovedFolderText, "Removed folder:");
    settings_.Set(UnregisteredText, "Unregistered:");
    settings_.Set(DoneTitleText, "Done");
    // WriteScript writes the script to this same path, so the run reads what the test wrote.
    run_.scriptCopyPath = scratch_.Path("Temp\\Uninstall.ini");
  }

  // The script copy that the run reads.
  void WriteScript(const test::ScriptText& script) {
    wintest::WriteText(run_.scriptCopyPath, script.Text());
  }

  wintest::ScratchFolder scratch_;
  Win32FileSystem files_;
  Win32Profile profile_;
  Win32Registry registry_;
  Win32Shell shell_;
  Win32Libraries libraries_;
  Win32Fonts fonts_;
  Win32System system_;
  // services_ is declared after the seven service members it is built from, so they are
  // constructed before it.
  Services services_{files_, profile_, registry_, shell_, libraries_, fonts_, system_};
  wintest::WindowDouble window_;
  ScriptReader script_;
  SettingsTable settings_;
  RunContext run_;
};

// The test font loaded and entered in the system font list, as a setup program leaves it; what
// the test did not remove is removed at the end.
class InstalledFont {
 public:
  explicit InstalledFont(std::string path) : path_(std::move(path)) {
    // If the face is already loaded, loaded_ and entered_ stay false, so ok() fails and the
    // destructor frees no resource it did not add; it still deletes the registry value.
    if (wintest::FontFaceIsLoaded(kTestFontFace)) return;  // a face left over would mislead
    // AddFontResourceA returns the number of fonts it added, so any positive count means the file
    // loaded.
    loaded_ = AddFontResourceA(path_.c_str()) > 0;
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kListKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
      return;
    }
    // The value holds the path including its terminating null, which is why the size is one more
    // than its length.
    entered_ =
        RegSetValueExA(key, kTestFontValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(path_.c_str()),
                       static_cast<DWORD>(path_.size() + 1)) == ERROR_SUCCESS;
    RegCloseKey(key);
  }
  // Only the value is deleted and never the key; ListKeyExists lets tests confirm that the list
  // survives.
  ~InstalledFont() {
    if (loaded_) RemoveFontResourceA(path_.c_str());
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kListKey, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
      RegDeleteValueA(key, kTestFontValue);
      RegCloseKey(key);
    }
  }
  InstalledFont(const InstalledFont&) = delete;
  InstalledFont& operator=(const InstalledFont&) = delete;

  bool ok() const { return loaded_ && entered_ && wintest::FontFaceIsLoaded(kTestFontFace); }
  static bool HasValue() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kListKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
      return false;
    }
    // Passing null buffers only tests whether the value exists; 0 is ERROR_SUCCESS.
    const bool found =
        RegQueryValueExA(key, kTestFontValue, nullptr, nullptr, nullptr, nullptr) == 0;
    RegCloseKey(key);
    return found;
  }
  static bool ListKeyExists() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kListKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
      return false;
    }
    RegCloseKey(key);
    return true;
  }

 private:
  static constexpr char kListKey[] = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";
  std::string path_;
  bool loaded_ = false;
  bool entered_ = false;
};

}  // namespace uninstall
