/*
 * Builds a sample installation on disk and under HKEY_CURRENT_USER, writes the uninstall script
 * that names its items, and checks afterwards whether it is gone. Every path, key and ini name
 * comes from index arithmetic in Sample, so the builders and ScriptText produce the same name for
 * the same index: file 1234 lands in folder d012, registry value 57 in key k005 as value07, and
 * ini entry 123 in settings02.ini under Section4 as Key3. BuildInstallation clears leftovers
 * first, then makes folders before files, then keys and values, then ini files, and last the
 * optional script, dating the ini files and the script a day back.
 */
#include "sample_install.h"

#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>

#include <cstdio>

#include "script/settings.h"

namespace uninstall {
namespace bench {
namespace {

// Formats a single int into a 32-byte buffer; snprintf truncates anything longer instead of
// writing past the buffer.
std::string Numbered(const char* format, int32_t number) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, static_cast<int>(number));
  return buffer;
}

// Texts a user would see; the counts come from the sample.
std::string SettingText(const Sample& sample, int index) {
  // Each setting index of the script's header section maps to a fixed text. FolderText and the
  // four counts come from the sample, and any index not listed here gets "0".
  switch (index) {
    case WelcomeText:
      return "This removes the benchmark application from your computer.";
    case StartButtonText:
      return "Uninstall";
    case FolderLabelText:
      return "Uninstalling from:";
    case TitleText:
      return "Uninstall Bench";
    case SubtitleText:
      return "Remove Bench from your computer";
    case DoneTitleText:
      return "Uninstall complete";
    case DoneSubtitleText:
      return "Bench was removed.";
    case DeletedFileText:
      return "Deleted file";
    case RemovedFolderText:
      return "Removed folder";
    case FinishedText:
      return "Bench was removed from your computer.";
    case CancelQuestionText:
      return "Cancel the uninstall?";
    case UnregisteredText:
      return "Unregistered";
    case BackButtonText:
      return "< Back";
    case CancelButtonText:
      return "Cancel";
    case FinishButtonText:
      return "Finish";
    case FooterText:
      return "Bench uninstaller";
    case FolderText:
      return sample.base;
    case GradientFromColor:
      return "16777215";
    case GradientToColor:
      return "16777215";
    case WindowCaption:
      return "Bench Uninstall";
    case FileCount:
      return std::to_string(sample.files);
    case RegistryCount:
      return std::to_string(sample.Values());
    case IniCount:
      return std::to_string(sample.IniEntries());
    case TotalSteps:
      return std::to_string(sample.Items());
    case TitleLeft:
      return "16";
    case TitleTop:
      return "8";
    case SubtitleLeft:
      return "24";
    case SubtitleTop:
      return "26";
    default:
      return "0";
  }
}

// CREATE_ALWAYS truncates a file left by an earlier run, so the content is exactly `bytes`.
// Success needs both WriteFile's result and a full count written, and the handle is closed in
// either case.
bool MakeFile(const std::string& path, const std::string& bytes) {
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const BOOL ok =
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  return ok && written == bytes.size();
}

bool BuildFiles(const Sample& sample) {
  // Every sample file gets the same 64 'x' bytes.
  const std::string content(64, 'x');
  // All folders are made before any file, because CreateFileA does not create missing folders.
  // Folders() rounds up, so 1001 files need 11 folders, and the last of them holds file 1000
  // alone.
  for (int32_t folder = 0; folder < sample.Folders(); ++folder) {
    if (!MakeFolders(sample.Folder(folder))) return false;
  }
  for (int32_t file = 0; file < sample.files; ++file) {
    if (!MakeFile(sample.File(file), content)) return false;
  }
  return true;
}

// Each value opens or creates its key anew, so ten consecutive values share key value / 10: values
// 0 to 9 go to k000 and values 10 to 19 to k001. Only a key that cannot be created or opened makes
// this return false.
bool BuildRegistry(const Sample& sample) {
  const std::string data = "bench value";
  for (int32_t value = 0; value < sample.Values(); ++value) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, sample.Key(value / 10).c_str(), 0, nullptr, 0,
                        KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
      return false;
    }
    RegSetValueExA(key, sample.ValueName(value).c_str(), 0, REG_SZ,
                   reinterpret_cast<const BYTE*>(data.c_str()),
                   static_cast<DWORD>(data.size() + 1));
    RegCloseKey(key);
  }
  return true;
}

bool BuildIniFiles(const Sample& sample) {
  // The ini folder is made only when there are entries. With fewer than 40 files IniEntries() is
  // 0, and no folder or ini file is made.
  if (sample.IniEntries() > 0 && !MakeFolders(sample.IniFolder())) return false;
  std::string text;
  for (int32_t entry = 0; entry < sample.IniEntries(); ++entry) {
    // A section header starts every fifth entry, so a file of 50 entries has the ten sections
    // Section0 to Section9, matching IniSection.
    if (entry % 5 == 0) text += "[" + sample.IniSection(entry) + "]\r\n";
    text += sample.IniKey(entry) + "=setting\r\n";
    // A file is written after its 50th entry or after the last entry overall. With 75 entries,
    // settings00.ini gets entries 0 to 49 and settings01.ini gets entries 50 to 74.
    const bool lastOfFile = entry % 50 == 49 || entry + 1 == sample.IniEntries();
    if (lastOfFile) {
      if (!MakeFile(sample.IniFile(entry), text)) return false;
      // The date is set only after the write, since writing would move the file's times forward
      // again.
      DateBack(sample.IniFile(entry));
      text.clear();
    }
  }
  return true;
}

}  // namespace

Sample::Sample(int32_t fileCount, const std::string& baseFolder)
    : files(fileCount),
      base(baseFolder + std::to_string(fileCount)),
      registryKey("Software\\UninstallBench" + std::to_string(fileCount)) {}

// %03d pads to three digits but does not cut, so folder 1000 becomes d1000.
std::string Sample::Folder(int32_t folder) const { return base + Numbered("\\d%03d", folder); }

// Files are numbered across the whole sample, not within their folder: file 250 is
// d002\file00250.dat.
std::string Sample::File(int32_t file) const {
  return Folder(file / 100) + Numbered("\\file%05d.dat", file);
}

std::string Sample::Key(int32_t key) const { return registryKey + Numbered("\\k%03d", key); }

// Only the last digit of the value index goes into the name, which is enough to tell apart the ten
// values of one key.
std::string Sample::ValueName(int32_t value) const { return Numbered("value%02d", value % 10); }

std::string Sample::IniFile(int32_t entry) const {
  return IniFolder() + Numbered("\\settings%02d.ini", entry / 50);
}

// (entry % 50) / 5 starts the section numbers again at 0 in each ini file.
std::string Sample::IniSection(int32_t entry) const {
  return Numbered("Section%d", (entry % 50) / 5);
}

std::string Sample::IniKey(int32_t entry) const { return Numbered("Key%d", entry % 5); }

// Wine's profile functions parse a file again on every call while its last write is under about
// two seconds old. A real installation's script and ini files are older than that, and the copy
// of the script keeps the time of the original, so they are dated back a day.
void DateBack(const std::string& path) {
  // FILE_WRITE_ATTRIBUTES is the access SetFileTime needs. A file that cannot be opened is left
  // unchanged without any report.
  const HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER time;
  time.LowPart = now.dwLowDateTime;
  time.HighPart = now.dwHighDateTime;
  // FILETIME counts 100-nanosecond units, so one day is 24 × 3600 × 10,000,000 of them. The
  // subtraction goes through ULARGE_INTEGER because FILETIME holds the value as two separate
  // 32-bit halves.
  time.QuadPart -= 24ull * 3600 * 10000000;
  FILETIME dayAgo;
  dayAgo.dwLowDateTime = time.LowPart;
  dayAgo.dwHighDateTime = time.HighPart;
  // Creation, last-access and last-write times are all set to the same moment.
  SetFileTime(file, &dayAgo, &dayAgo, &dayAgo);
  CloseHandle(file);
}

bool MakeFolders(const std::string& path) {
  for (size_t at = path.find('\\', 3); at != std::string::npos; at = path.find('\\', at + 1)) {
    CreateDirectoryA(path.substr(0, at).c_str(), nullptr);
  }
  // Only the final folder decides the result, and it counts as made when it already existed.
  return CreateDirectoryA(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
  return MakeFile(path, bytes);
}

// Clearing first means the items on disk and in the registry match this sample and not an earlier
// one. The build stops at the first builder that fails.
bool BuildInstallation(const Sample& sample, const std::string& script) {
  ClearLeftovers(sample);
  if (!BuildFiles(sample) || !BuildRegistry(sample) || !BuildIniFiles(sample)) return false;
  // With an empty script, only the installation itself is built.
  if (script.empty()) return true;
  if (!MakeFile(sample.InstalledScript(), script)) return false;
  DateBack(sample.InstalledScript());
  return true;
}

// Section s holds one line per setting index. Each ini entry gets its own section, from i0 on,
// giving its file, section and key. Files in section f are numbered from 1. Each registry value
// gets a section of its own, from r1 on, with 0=1, its key and its value name. All names come from
// the same Sample methods the builders use.
std::string ScriptText(const Sample& sample) {
  std::string text = "[s]\r\n";
  for (int index = 0; index < kSettingCount; ++index) {
    text += std::to_string(index) + "=" + SettingText(sample, index) + "\r\n";
  }
  for (int32_t entry = 0; entry < sample.IniEntries(); ++entry) {
    text += "[i" + std::to_string(entry) + "]\r\n0=" + sample.IniFile(entry) +
            "\r\n1=" + sample.IniSection(entry) + "\r\n2=" + sample.IniKey(entry) + "\r\n";
  }
  text += "[f]\r\n";
  for (int32_t file = 0; file < sample.files; ++file) {
    text += std::to_string(file + 1) + "=" + sample.File(file) + "\r\n";
  }
  for (int32_t value = 0; value < sample.Values(); ++value) {
    text += "[r" + std::to_string(value + 1) + "]\r\n0=1\r\n1=" + sample.Key(value / 10) +
            "\r\n2=" + sample.ValueName(value) + "\r\n";
  }
  return text;
}

// The sample counts as gone only when its top registry key can no longer be opened and its base
// folder no longer exists.
bool InstallationGone(const Sample& sample) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, sample.registryKey.c_str(), 0, KEY_READ, &key) ==
      ERROR_SUCCESS) {
    RegCloseKey(key);
    return false;
  }
  return GetFileAttributesA(sample.base.c_str()) == INVALID_FILE_ATTRIBUTES;
}

// The results of both registry calls are ignored, so a key that is already missing causes no
// failure.
void ClearLeftovers(const Sample& sample) {
  RegDeleteTreeA(HKEY_CURRENT_USER, sample.registryKey.c_str());
  RegDeleteKeyA(HKEY_CURRENT_USER, sample.registryKey.c_str());
  if (GetFileAttributesA(sample.base.c_str()) == INVALID_FILE_ATTRIBUTES) return;
  std::string list = sample.base;
  // SHFileOperationA takes a list of paths ended by an extra null, so two nulls are appended after
  // the path, and c_str() adds one more.
  list.append(2, '\0');
  SHFILEOPSTRUCTA request = {};
  request.wFunc = FO_DELETE;
  request.pFrom = list.c_str();
  // The flags suppress the progress, confirmation and error dialogs, and without FOF_ALLOWUNDO the
  // tree is deleted instead of going to the Recycle Bin.
  request.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOERRORUI;
  SHFileOperationA(&request);
}

}  // namespace bench
}  // namespace uninstall
