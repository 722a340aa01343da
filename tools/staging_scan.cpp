/*
 * Walks the staging folder depth first and records the path each entry will have under the install
 * folder. The paths are stored in the order the uninstaller removes them: a folder's subfolders
 * are finished first, then its files, then the folder itself. Every name is checked against
 * Windows naming rules and against case-only clashes with its siblings. Every installed path is
 * checked for conversion to the code page and against kMaxAnsiPath. Checks deep inside the
 * recursion throw ScanError, and ScanStaging catches it and turns it into an error message.
 */
#include "tools/staging_scan.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>

#include "text/ascii.h"
#include "tools/path_facts.h"
#include "tools/windows_names.h"

namespace fs = std::filesystem;

namespace uninstall::builder {
namespace {

struct ScanError {
  std::string message;
};

// Throwing leaves the recursion at once; the message starts with the staged path of the offending
// entry.
[[noreturn]] void Fail(const fs::path& staged, const std::string& message) {
  throw ScanError{staged.u8string() + ": " + message};
}

// Windows compares names without case. Only ASCII letters are folded here; that is enough to
// find the usual clashes ("Readme.txt" beside "README.TXT").
std::string Folded(const std::string& name) { return UpperAscii(name); }

struct Entry {
  std::string name;
  fs::path staged;
};

class Scanner {
 public:
  Scanner(Codepage codepage, StagedTree* tree) : codepage_(codepage), tree_(tree) {}

  // Example: staging holds folder "a" with "x.txt", plus file "b.txt", and the install folder is
  // C:\App. The files come out as C:\App\a\x.txt, then C:\App\b.txt; the folders come out as
  // C:\App\a, then C:\App.
  void Folder(const fs::path& staged, const std::string& installed) {
    std::vector<Entry> folders;
    std::vector<Entry> files;
    List(staged, &folders, &files);
    for (const Entry& folder : folders) Folder(folder.staged, installed + "\\" + folder.name);
    for (const Entry& file : files) {
      tree_->files.push_back(Checked(file.staged, installed + "\\" + file.name));
    }
    tree_->folders.push_back(Checked(staged, installed));
  }

 private:
  void List(const fs::path& staged, std::vector<Entry>* folders, std::vector<Entry>* files) {
    std::error_code failure;
    // The error_code overloads turn filesystem failures into ScanError messages instead of
    // filesystem exceptions.
    fs::directory_iterator it(staged, failure);
    if (failure) Fail(staged, "cannot read the folder: " + failure.message());
    // The first spelling is kept so that a clash message can name the entry already seen.
    std::map<std::string, std::string> seen;  // folded name, name
    // An error raised while stepping through the folder is reported by the check after the loop.
    for (; it != fs::directory_iterator(); it.increment(failure)) {
      const fs::path path = it->path();
      const std::string name = path.filename().u8string();
      const std::string problem = WindowsNameProblem(name);
      if (!problem.empty()) Fail(path, problem);
      const auto [other, added] = seen.emplace(Folded(name), name);
      if (!added) Fail(path, "differs from " + other->second + " only in case; Windows holds one");
      // symlink_status classifies the link itself rather than its target, so links are never
      // followed into folders.
      const fs::file_status status = it->symlink_status(failure);
      if (fs::is_symlink(status)) {
        // Installed as the file the link stands for; what it points to is not this installation's.
        tree_->notes.push_back(path.u8string() +
                               ": a symbolic link, listed as a file and not "
                               "followed");
        files->push_back({name, path});
      } else if (fs::is_directory(status)) {
        folders->push_back({name, path});
      } else if (fs::is_regular_file(status)) {
        files->push_back({name, path});
      } else {
        // Sockets, pipes and device files have no place in an installation.
        Fail(path, "neither a file nor a folder");
      }
    }
    if (failure) Fail(staged, "cannot read the folder: " + failure.message());
    // Sorting uses the folded name, to match Windows' comparison without case. Clashes were
    // already refused, so the order is fully determined.
    const auto byName = [](const Entry& a, const Entry& b) {
      return Folded(a.name) < Folded(b.name);
    };
    std::sort(folders->begin(), folders->end(), byName);
    std::sort(files->begin(), files->end(), byName);
  }

  // The limit applies to the bytes FromUtf8 produces for the code page, not to the UTF-8 length.
  std::string Checked(const fs::path& staged, const std::string& installed) const {
    std::string bytes;
    std::string problem;
    if (!FromUtf8(installed, codepage_, &bytes, &problem)) Fail(staged, problem);
    if (bytes.size() > kMaxAnsiPath) {
      Fail(staged, "installed as a path of " + std::to_string(bytes.size()) +
                       " bytes; the uninstaller's file calls take at most " +
                       std::to_string(kMaxAnsiPath));
    }
    // The UTF-8 path is returned; the converted bytes are used only for the checks.
    return installed;
  }

  Codepage codepage_;
  StagedTree* tree_;
};

}  // namespace

bool ScanStaging(const std::string& stagingDir, const std::string& installDir, Codepage codepage,
                 StagedTree* tree, std::string* error) {
  std::string top = installDir;
  // Forward slashes become backslashes, and trailing backslashes are stripped so that joining
  // names with "\\" never doubles one.
  std::replace(top.begin(), top.end(), '/', '\\');
  while (!top.empty() && top.back() == '\\') top.pop_back();
  // The path is tested with a backslash appended, so a bare "C:" counts as absolute. The size test
  // then refuses drive roots: "C:\" trims to "C:", which is 2 characters, while "C:\App" is 6 and
  // passes.
  if (!IsAbsolutePath(top + "\\") || top.size() <= 2) {
    *error = "--install-dir " + installDir + ": give a full path such as C:\\Program Files\\App";
    return false;
  }
  std::error_code failure;
  // An error from is_directory also counts as not a folder.
  if (!fs::is_directory(fs::u8path(stagingDir), failure)) {
    *error = stagingDir + ": not a folder";
    return false;
  }
  // The scan fills a local tree, so *tree is left untouched when the scan fails.
  StagedTree scanned;
  try {
    Scanner(codepage, &scanned).Folder(fs::u8path(stagingDir), top);
  } catch (const ScanError& failed) {
    *error = failed.message;
    return false;
  }
  *tree = std::move(scanned);
  return true;
}

}  // namespace uninstall::builder
