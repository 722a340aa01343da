// From a staging folder to a removed installation with the builder tool alone: scan the staged
// tree and a registry export, fill in the texts (Polish), compile for code page 1250, pack, install
// and run the real uninstaller.
#include <windows.h>

#include <gtest/gtest.h>

#include "e2e_support.h"
#include "wizard_session.h"

namespace e2e {
namespace {

using uninstall::Control;

// Working folder for the staged tree, both registry exports, scanned.json, manifest.json and the
// compiled uninstall.ini; CleanUp removes all of it before and after the test.
const std::string kWork = "C:\\e2e\\scanrt\\";
const std::string kStage = kWork + "stage";
// Passed to scan as --install-dir, so the scanned paths name this folder; the test ends by
// checking that nothing of it is left.
const std::string kInstall = "C:\\Program Files\\UninstallE2E Scan";
// Its folder name begins with the install folder's name, and the last check expects this file to
// survive the real run.
const std::string kSentinel = "C:\\Program Files\\UninstallE2E Scan Other\\keep.txt";
// The test puts a Keep value on this key itself, outside the Settings and Window subkeys named by
// the exports, and expects that value to stay.
const std::string kKey = std::string(kScratchKey) + "\\ScanRoundTrip";
// FillTexts writes this into the WindowCaption placeholder, and WizardSession finds the wizard
// window by the same caption.
const char kCaption[] = "Scan RoundTrip E2E";
// Files at three depths; Stage writes each, Install copies each, and every one must be gone at the
// end. The staged Uninstall.exe is later replaced by pack.
const char* const kStaged[] = {"Uninstall.exe", "app.exe", "Data\\data.bin",
                               "Data\\Deep\\notes.txt", "Plugins\\p.dll"};

// The texts an author fills in (UTF-8 in the manifest), and the code page 1250 bytes the window
// must show for them.
struct Text {
  const char* setting;
  const char* utf8;
  // The bytes expected back from the window's text once compiled with --codepage 1250.
  const char* cp1250;
};
// The test reads these by index: 0 title, 1 start button, 2 finish button, 3 log prefix for a
// deleted file, 4 done title.
const Text kTexts[] = {
    {"TitleText", "Usuwanie programu Gęś", "Usuwanie programu G\xEA\x9C"},
    {"StartButtonText", "Usuń", "Usu\xF1"},
    {"FinishButtonText", "Zakończ",
     "Zako\xF1"
     "cz"},
    {"DeletedFileText", "Usunięto plik:", "Usuni\xEAto plik:"},
    {"DoneTitleText", "Gęś został usunięty", "G\xEA\x9C zosta\xB3 usuni\xEAty"},
};

// Every "TODO <setting>" placeholder replaced: the caption, the texts above, and a Polish word
// for the rest.
std::string FillTexts(std::string manifest) {
  for (size_t at = manifest.find("\"TODO "); at != std::string::npos;
       at = manifest.find("\"TODO ", at)) {
    const size_t end = manifest.find('"', at + 1);
    const std::string setting = manifest.substr(at + 6, end - at - 6);
    std::string text = setting == "WindowCaption" ? kCaption : "Żółw";
    for (const Text& t : kTexts) {
      if (setting == t.setting) text = t.utf8;
    }
    manifest.replace(at, end - at + 1, "\"" + text + "\"");
    // Steps past the new value and its two quotes, counting UTF-8 bytes.
    at += text.size() + 2;
  }
  return manifest;
}

// A version 5.00 export is UTF-16 with its byte order mark; this one is ASCII.
std::string Utf16(const std::string& ascii) {
  // FF FE is the little-endian UTF-16 byte order mark.
  std::string bytes = "\xFF\xFE";
  // Each ASCII byte followed by a zero byte forms its little-endian UTF-16 unit, so the input must
  // be ASCII.
  for (char c : ascii) bytes += std::string(1, c) + '\0';
  return bytes;
}

class BuilderScanRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override { CleanUp(); }
  void TearDown() override { CleanUp(); }
  static void CleanUp() {
    RemoveTree(kInstall);
    RemoveTree(kWork);
    RemoveTree(kSentinel.substr(0, kSentinel.rfind('\\')));
    DeleteRegistryTree(HKEY_CURRENT_USER, kKey);
    ClearRelocatedCopies();
  }
  // Runs the builder and records a failure with its arguments and captured output, yet still
  // returns the status so callers can stop with ASSERT.
  static DWORD Builder(const std::string& arguments) {
    std::string output;
    const DWORD status =
        RunToEnd("\"" + BuildFolder() + "tools\\uninstall-builder.exe\" " + arguments, &output);
    EXPECT_EQ(status, 0u) << arguments << "\n" << output;
    return status;
  }
  // Builds the scan input: files containing "staged", an empty Logs folder, a REGEDIT4 export with
  // a named value, a default (@) value and a key without values, and a UTF-16 version 5.00 export
  // with a dword and a hex value continued over a line.
  static void Stage() {
    for (const char* file : kStaged) WriteFile(kStage + "\\" + file, "staged");
    MakeFolders(kStage + "\\Logs");
    WriteFile(kWork + "settings.reg",
              "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\" + kKey +
                  "\\Settings]\r\n\"Language\"=\"pl\"\r\n@=\"default\"\r\n\r\n"
                  "[HKEY_CURRENT_USER\\" +
                  kKey + "\\Settings\\NoValues]\r\n\r\n");
    WriteFile(kWork + "window.reg",
              Utf16("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\" + kKey +
                    "\\Window]\r\n\"Width\"=dword:00000320\r\n\"Blob\"=hex:00,01,\\\r\n  02\r\n"));
  }
  // What a setup program leaves: the staged tree copied, the values of the exports, the script.
  static void Install() {
    for (const char* file : kStaged) {
      ASSERT_TRUE(CopyOver(kStage + "\\" + file, kInstall + "\\" + file)) << file;
    }
    MakeFolders(kInstall + "\\Logs");
    SetRegistryText(HKEY_CURRENT_USER, kKey + "\\Settings", "Language", "pl");
    SetRegistryText(HKEY_CURRENT_USER, kKey + "\\Settings", "", "default");
    // Values are written as text; dword 0x320 is 800. The final checks look only at whether the
    // keys are gone.
    SetRegistryText(HKEY_CURRENT_USER, kKey + "\\Window", "Width", "800");
    SetRegistryText(HKEY_CURRENT_USER, kKey + "\\Window", "Blob", "012");
    ASSERT_TRUE(CopyOver(kWork + "uninstall.ini", kInstall + "\\uninstall.ini"));
  }
};

TEST_F(BuilderScanRoundTrip, ScannedCompiledForCodePage1250AndRemovedByTheRealRun) {
  if (!Exists(BuildFolder() + "tools\\uninstall-builder.exe")) {
    GTEST_SKIP() << "the builder tool is not built in this tree";
  }
  Stage();
  ASSERT_EQ(Builder("scan \"" + kStage + "\" --install-dir \"" + kInstall + "\" --reg \"" + kWork +
                    "settings.reg\" --reg \"" + kWork + "window.reg\" --codepage 1250 -o \"" +
                    kWork + "scanned.json\""),
            0u);
  WriteFile(kWork + "manifest.json", FillTexts(ReadFile(kWork + "scanned.json")));
  ASSERT_EQ(Builder("compile \"" + kWork + "manifest.json\" --codepage 1250 -o \"" + kWork +
                    "uninstall.ini\""),
            0u);
  // Must come before pack: Install copies the staged Uninstall.exe into the install folder, and
  // pack then overwrites it with the real program; the other order would leave a text file as the
  // uninstaller.
  Install();
  ASSERT_EQ(Builder("pack \"" + BuildFolder() + "Uninstall.exe\" --script-path \"" + kInstall +
                    "\\uninstall.ini\" -o \"" + kInstall + "\\Uninstall.exe\""),
            0u);
  // Created after the scan and compile, so neither appears in the script, and both are expected to
  // survive.
  WriteFile(kSentinel, "not ours");
  SetRegistryText(HKEY_CURRENT_USER, kKey, "Keep", "1");

  WizardSession session(kCaption);
  ASSERT_EQ(session.Launch(kInstall + "\\Uninstall.exe"), 0u);
  ASSERT_TRUE(session.WaitForWizard());
  EXPECT_EQ(session.Text(Control::TitleLabel), kTexts[0].cp1250);
  EXPECT_EQ(session.Text(Control::MainButton), kTexts[1].cp1250);
  session.Click(Control::MainButton);
  // The finish text on the main button marks the end of the run; allows up to 60 s.
  ASSERT_TRUE(session.WaitForText(Control::MainButton, kTexts[2].cp1250, 60000));
  // Read before Finish is clicked, while the wizard still exists.
  const std::vector<std::string> log = session.Log();
  EXPECT_EQ(session.Text(Control::TitleLabel), kTexts[4].cp1250);
  session.Click(Control::MainButton);
  EXPECT_EQ(session.WaitForExit(), 0u);

  ASSERT_FALSE(log.empty());
  // The script itself is the first line logged as deleted.
  EXPECT_EQ(log.front(), std::string(kTexts[3].cp1250) + " " + kInstall + "\\uninstall.ini");
  for (const char* file : kStaged) EXPECT_FALSE(Exists(kInstall + "\\" + file)) << file;
  // Also covers Data\Deep, Plugins and the empty Logs folder.
  EXPECT_FALSE(Exists(kInstall)) << "the install folder and every folder in it are gone";
  EXPECT_FALSE(HasRegistryKey(HKEY_CURRENT_USER, kKey + "\\Settings"));
  EXPECT_FALSE(HasRegistryKey(HKEY_CURRENT_USER, kKey + "\\Window"));
  EXPECT_TRUE(HasRegistryValue(HKEY_CURRENT_USER, kKey, "Keep"));
  EXPECT_TRUE(Exists(kSentinel));
}

}  // namespace
}  // namespace e2e
