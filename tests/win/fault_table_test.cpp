// What the real system refuses during a run, one case per row: a file in use, a read-only file, a
// key the user may not open, programs and libraries that fail, names the ANSI calls cannot reach.
// Each run must go on to its end with the expected log, leave what was refused in place, and
// touch nothing else.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contract/registry_env.h"
#include "engine/uninstall_run.h"
#include "engine_real_fixture.h"
#include "support/script_text.h"

namespace uninstall {
namespace {

using wintest::PathExists;
using Items = test::ScriptText;

constexpr char kFontsKey[] = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";
constexpr char kFaultFontValue[] = "Uninstall Fault Test (TrueType)";

std::wstring Wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// Paths the ANSI calls cannot name (too long, a real trailing dot, characters outside the code
// page) are made and looked at through the wide calls with the "\\?\" prefix.
std::wstring Extended(const std::string& path, const std::wstring& tail = std::wstring()) {
  return L"\\\\?\\" + Wide(path) + tail;
}

void WriteWide(const std::wstring& path) {
  const HANDLE file =
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
}

bool ExistsWide(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A helper process that keeps a file open without sharing it until it is let go.
class FileHolder {
 public:
  FileHolder(const std::string& path, const std::string& markers) : release_(markers + ".release") {
    const std::string ready = markers + ".ready";
    std::string command = "\"" + wintest::TestsFolder() + "hold_file.exe\" \"" + path + "\" \"" +
                          ready + "\" \"" + release_ + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process_)) {
      return;
    }
    CloseHandle(process_.hThread);
    held_ = wintest::WaitForFile(ready, 15000);
  }
  ~FileHolder() {
    if (!process_.hProcess) return;
    wintest::WriteText(release_, "");
    WaitForSingleObject(process_.hProcess, 15000);
    CloseHandle(process_.hProcess);
  }
  FileHolder(const FileHolder&) = delete;
  FileHolder& operator=(const FileHolder&) = delete;
  bool held() const { return held_; }

 private:
  std::string release_;
  PROCESS_INFORMATION process_ = {};
  bool held_ = false;
};

// A scratch key whose access list is empty, so that nobody may open it; its access is given back
// at the end so that it can be removed.
class LockedKey {
 public:
  explicit LockedKey(const std::string& path) : path_(path) { SetAccess(true); }
  ~LockedKey() { SetAccess(false); }
  LockedKey(const LockedKey&) = delete;
  LockedKey& operator=(const LockedKey&) = delete;

 private:
  void SetAccess(bool locked) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path_.c_str(), 0, WRITE_DAC, &key) != ERROR_SUCCESS) {
      return;
    }
    SECURITY_DESCRIPTOR descriptor;
    InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);
    ACL empty;
    InitializeAcl(&empty, sizeof empty, ACL_REVISION);
    SetSecurityDescriptorDacl(&descriptor, TRUE, locked ? &empty : nullptr, FALSE);
    RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &descriptor);
    RegCloseKey(key);
  }
  std::string path_;
};

// One run of the engine over the real system, in a scratch folder of its own.
class FaultRun : public EngineRealTest {
 public:
  void TestBody() override {}
  std::string At(const std::string& below = std::string()) { return scratch_.Path(below); }
  std::unique_ptr<RegistryEnv> keys = MakeRegistryEnv();
  std::vector<std::shared_ptr<void>> hazards;  // held files, locked keys: let go after the run

  // "%" stands for the scratch folder, "$" for the scratch key.
  std::string Expand(const std::string& text) {
    std::string out;
    for (char c : text) {
      if (c == '%') {
        out += scratch_.Path();
      } else if (c == '$') {
        out += keys->Path();
      } else {
        out += c;
      }
    }
    return out;
  }

  // The items' script with the texts the log shows, `steps` as its total, "%" and "$" expanded.
  std::vector<std::string> Run(Items script, int32_t steps) {
    script.Set(DoneTitleText, "Done")
        .Set(DeletedFileText, "Deleted file:")
        .Set(RemovedFolderText, "Removed folder:")
        .Set(UnregisteredText, "Unregistered:")
        .Set(TotalSteps, std::to_string(steps));
    const std::string text = Expand(script.Text());
    run_.originalScriptPath = At("Inst\\uninstall.ini");
    wintest::WriteText(run_.originalScriptPath, text);
    wintest::WriteText(run_.scriptCopyPath, text);
    settings_.Load(script_);
    RunUninstall(run_);
    return window_.log;
  }
};

// One refusal: what it sets up, the items of the script ("%" the scratch folder, "$" the scratch
// key), the log lines between the installed script's line and "Done", what is gone and kept below
// the scratch folder, and what else the case must show after the run.
struct FaultCase {
  const char* name;
  std::function<void(FaultRun&)> prepare;
  Items items;
  std::vector<std::string> log;
  std::vector<std::string> gone;
  std::vector<std::string> kept;
  std::function<void(FaultRun&)> check;

  FaultCase& Logs(std::vector<std::string> lines) {
    log = std::move(lines);
    return *this;
  }
  FaultCase& Removes(std::vector<std::string> paths) {
    gone = std::move(paths);
    return *this;
  }
  FaultCase& Keeps(std::vector<std::string> paths) {
    kept = std::move(paths);
    return *this;
  }
  FaultCase& Then(std::function<void(FaultRun&)> after) {
    check = std::move(after);
    return *this;
  }
};

FaultCase Case(const char* name, std::function<void(FaultRun&)> prepare, Items items) {
  return FaultCase{name, std::move(prepare), std::move(items), {}, {}, {}, nullptr};
}

// A font entered in the system font list for one case, removed again at the end.
std::shared_ptr<void> FontEntry(const std::string& file) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kFontsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                      nullptr) == ERROR_SUCCESS) {
    RegSetValueExA(key, kFaultFontValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(file.c_str()),
                   static_cast<DWORD>(file.size() + 1));
    RegCloseKey(key);
  }
  return std::shared_ptr<void>(nullptr, [](void*) {
    HKEY list = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kFontsKey, 0, KEY_ALL_ACCESS, &list) == 0) {
      RegDeleteValueA(list, kFaultFontValue);
      RegCloseKey(list);
    }
  });
}

bool FontEntryExists() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kFontsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return false;
  }
  const bool found =
      RegQueryValueExA(key, kFaultFontValue, nullptr, nullptr, nullptr, nullptr) == 0;
  RegCloseKey(key);
  return found;
}

void Hold(FaultRun& run, const std::string& below) {
  auto holder = std::make_shared<FileHolder>(run.At(below), run.At("holder"));
  ASSERT_TRUE(holder->held()) << below;
  run.hazards.push_back(holder);
}

// A file more than 260 characters below the scratch folder.
const std::string kLongPath = [] {
  std::string path = "Inst\\Long";
  for (char c = 'a'; c < 'f'; ++c) path += "\\" + std::string(60, c);
  return path + "\\long.txt";
}();

void MakeLongPath(FaultRun& run) {
  const std::string file = run.At(kLongPath);
  for (size_t at = file.find('\\', run.At().size()); at != std::string::npos;
       at = file.find('\\', at + 1)) {
    CreateDirectoryW(Extended(file.substr(0, at)).c_str(), nullptr);
  }
  WriteWide(Extended(file));
}

// The scratch folder's own removal goes through the ANSI calls, which cannot reach this far.
void RemoveLongPath(FaultRun& run) {
  std::string path = run.At(kLongPath);
  DeleteFileW(Extended(path).c_str());
  for (path = path.substr(0, path.rfind('\\')); path.size() > run.At().size();
       path = path.substr(0, path.rfind('\\'))) {
    RemoveDirectoryW(Extended(path).c_str());
  }
}

const std::wstring kOutsideCodePage = L"\x65E5\x672C.txt";  // two CJK ideographs

std::vector<FaultCase> Cases() {
  return {
      Case(
          "a file held open by another program",
          [](FaultRun& run) {
            wintest::WriteText(run.At("Inst\\App\\busy.txt"), "in use");
            wintest::WriteText(run.At("Inst\\App\\free.txt"), "x");
            Hold(run, "Inst\\App\\busy.txt");
          },
          Items().AddFile("%Inst\\App\\busy.txt").AddFile("%Inst\\App\\free.txt"))
          .Logs({"Deleted file: %Inst\\App\\busy.txt", "Deleted file: %Inst\\App\\free.txt"})
          .Removes({"Inst\\App\\free.txt"})
          .Keeps({"Inst\\App\\busy.txt"}),
      Case(
          "an ini file held open by another program",
          [](FaultRun& run) {
            wintest::WriteText(run.At("Inst\\Win\\busy.ini"), "[App]\r\nPath=C:\\App\r\n");
            wintest::WriteText(run.At("Inst\\App\\after.txt"), "x");
            Hold(run, "Inst\\Win\\busy.ini");
          },
          Items().AddIni("%Inst\\Win\\busy.ini", "App", "Path").AddFile("%Inst\\App\\after.txt"))
          .Logs({"Deleted file: %Inst\\App\\after.txt"})
          .Removes({"Inst\\App\\after.txt"})
          .Keeps({"Inst\\Win\\busy.ini"})
          .Then([](FaultRun& run) {
            run.hazards.clear();
            EXPECT_EQ(wintest::ReadText(run.At("Inst\\Win\\busy.ini")),
                      "[App]\r\nPath=C:\\App\r\n");
          }),
      Case(
          "a font file held open by another program",
          [](FaultRun& run) {
            wintest::WriteText(run.At("Inst\\Fonts\\busy.ttf"), "not loaded");
            run.hazards.push_back(FontEntry(run.At("Inst\\Fonts\\busy.ttf")));
            Hold(run, "Inst\\Fonts\\busy.ttf");
          },
          Items().AddFont(kFaultFontValue, "%Inst\\Fonts\\busy.ttf"))
          .Logs({std::string("HKLM\\") + kFontsKey + "\\" + kFaultFontValue})
          .Keeps({"Inst\\Fonts\\busy.ttf"})
          .Then([](FaultRun&) { EXPECT_FALSE(FontEntryExists()); }),
      Case(
          "a read-only file",
          [](FaultRun& run) { wintest::WriteText(run.At("Inst\\App\\ro.txt"), "x", true); },
          Items().AddFile("%Inst\\App\\ro.txt"))
          .Logs({"Deleted file: %Inst\\App\\ro.txt"})
          .Keeps({"Inst\\App\\ro.txt"}),
      Case(
          "a registry key that may not be opened",
          [](FaultRun& run) {
            run.keys->SetValue("App\\Locked", "Value", "1");
            run.keys->SetValue("App", "Kept", "1");
            run.hazards.push_back(std::make_shared<LockedKey>(run.keys->Path("App\\Locked")));
          },
          Items().AddRegistry(1, "$\\App\\Locked", "Value"))
          .Logs({"HKCU\\$\\App\\Locked\\Value"})
          .Then([](FaultRun& run) {
            run.hazards.clear();
            EXPECT_TRUE(run.keys->HasValue("App\\Locked", "Value"));
            EXPECT_TRUE(run.keys->HasValue("App", "Kept"));
          }),
      Case(
          "a program to run first that does not exist",
          [](FaultRun& run) { wintest::WriteText(run.At("Inst\\App\\after.txt"), "x"); },
          Items().AddRunBefore("%Tools\\missing.exe", "", 0, 1).AddFile("%Inst\\App\\after.txt"))
          .Logs({"Deleted file: %Inst\\App\\after.txt"})
          .Removes({"Inst\\App\\after.txt"}),
      Case(
          "a program to run first that fails at once",
          [](FaultRun& run) {
            ASSERT_TRUE(wintest::CopyHelper("fail_at_once.exe", run.At("Tools\\fail_at_once.exe")));
            wintest::WriteText(run.At("Inst\\App\\after.txt"), "x");
          },
          Items()
              .AddRunBefore("%Tools\\fail_at_once.exe", "%ran.txt", 0, 1)
              .AddFile("%Inst\\App\\after.txt"))
          .Logs({"Deleted file: %Inst\\App\\after.txt"})
          .Removes({"Inst\\App\\after.txt"})
          .Keeps({"ran.txt", "Tools\\fail_at_once.exe"}),
      Case(
          "a library that refuses to load",
          [](FaultRun& run) {
            ASSERT_TRUE(wintest::CopyHelper("refuse_load.dll", run.At("Inst\\App\\refuse.dll")));
          },
          Items().AddUnregister("%Inst\\App\\refuse.dll").AddFile("%Inst\\App\\refuse.dll"))
          .Logs({"Unregistered: %Inst\\App\\refuse.dll", "Deleted file: %Inst\\App\\refuse.dll"})
          .Removes({"Inst\\App\\refuse.dll", "Inst\\App\\refuse.dll.unregistered"}),
      // Deleting the library afterwards shows that it was freed.
      Case(
          "a library whose unregistration fails",
          [](FaultRun& run) {
            ASSERT_TRUE(
                wintest::CopyHelper("unregister_fails.dll", run.At("Inst\\App\\fails.dll")));
          },
          Items().AddUnregister("%Inst\\App\\fails.dll").AddFile("%Inst\\App\\fails.dll"))
          .Logs({"Unregistered: %Inst\\App\\fails.dll", "Deleted file: %Inst\\App\\fails.dll"})
          .Removes({"Inst\\App\\fails.dll"})
          .Keeps({"Inst\\App\\fails.dll.unregistered"}),
      Case(
          "a path longer than 260 characters",
          [](FaultRun& run) {
            MakeLongPath(run);
            ASSERT_TRUE(ExistsWide(Extended(run.At(kLongPath))));
          },
          Items().AddFile("%" + kLongPath))
          .Logs({"Deleted file: %" + kLongPath})
          .Then([](FaultRun& run) {
            EXPECT_TRUE(ExistsWide(Extended(run.At(kLongPath))));
            RemoveLongPath(run);
          }),
      // The system drops trailing dots and blanks from a name, so these name notes.txt and Old;
      // a file whose name really ends in a dot cannot be named through these calls. The quotes
      // keep the blank, which the script reader would otherwise trim.
      Case(
          "names with a trailing dot and blank",
          [](FaultRun& run) {
            wintest::WriteText(run.At("Inst\\App\\notes.txt"), "x");
            WriteWide(Extended(run.At("Inst\\App\\notes.txt.")));
            ASSERT_TRUE(ExistsWide(Extended(run.At("Inst\\App\\notes.txt."))));
            wintest::MakeFolders(run.At("Inst\\App\\Old"));
          },
          Items().AddFile("\"%Inst\\App\\notes.txt. \"").AddFolder("%Inst\\App\\Old."))
          .Logs({"Deleted file: %Inst\\App\\notes.txt. ", "Removed folder: %Inst\\App\\Old."})
          .Removes({"Inst\\App\\notes.txt", "Inst\\App\\Old"})
          .Then([](FaultRun& run) {
            EXPECT_TRUE(ExistsWide(Extended(run.At("Inst\\App\\notes.txt."))));
            DeleteFileW(Extended(run.At("Inst\\App\\notes.txt.")).c_str());
          }),
      // The code page shows each of the two characters as "?", which names no file.
      Case(
          "a name with characters outside the code page",
          [](FaultRun& run) {
            wintest::WriteText(run.At("Inst\\App\\ab.txt"), "x");
            WriteWide(Extended(run.At("Inst\\App\\"), kOutsideCodePage));
            ASSERT_TRUE(ExistsWide(Extended(run.At("Inst\\App\\"), kOutsideCodePage)));
          },
          Items().AddFile("%Inst\\App\\??.txt").AddFolder("%Inst\\App"))
          .Logs({"Deleted file: %Inst\\App\\??.txt", "Removed folder: %Inst\\App"})
          .Keeps({"Inst\\App\\ab.txt"})
          .Then([](FaultRun& run) {
            EXPECT_TRUE(ExistsWide(Extended(run.At("Inst\\App\\"), kOutsideCodePage)));
            DeleteFileW(Extended(run.At("Inst\\App\\"), kOutsideCodePage).c_str());
          }),
  };
}

TEST(FaultTable, EveryRefusalLeavesTheRunGoingAndTouchesNothingElse) {
  for (const FaultCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    FaultRun run;
    c.prepare(run);
    if (::testing::Test::HasFatalFailure()) continue;
    wintest::WriteText(run.At("Inst\\keep.txt"), "sentinel");
    wintest::WriteText(run.At("Inst\\App\\keep.txt"), "sentinel");
    wintest::WriteText(run.At("Inst\\App2\\keep.txt"), "sentinel");
    run.keys->SetValue("Other", "Kept", "1");
    std::vector<std::string> expected = {"Deleted file: " + run.At("Inst\\uninstall.ini")};
    for (const std::string& line : c.log) expected.push_back(run.Expand(line));
    expected.push_back("Done");
    EXPECT_EQ(run.Run(c.items, 1), expected);
    if (c.check) c.check(run);
    run.hazards.clear();
    for (const std::string& gone : c.gone) EXPECT_FALSE(PathExists(run.At(gone))) << gone;
    for (const std::string& kept : c.kept) EXPECT_TRUE(PathExists(run.At(kept))) << kept;
    for (const char* sentinel :
         {"scratch.keep", "Inst\\keep.txt", "Inst\\App\\keep.txt", "Inst\\App2\\keep.txt"}) {
      EXPECT_TRUE(PathExists(run.At(sentinel))) << sentinel;
    }
    EXPECT_TRUE(run.keys->HasValue("Other", "Kept"));
    EXPECT_FALSE(PathExists(run.At("Temp\\Uninstall.ini")));
  }
}

}  // namespace
}  // namespace uninstall
