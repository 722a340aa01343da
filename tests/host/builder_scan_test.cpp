/*
 * Runs the builder's scan command in process over a staged folder tree and registry exports, then
 * checks the manifest JSON it writes. The checks cover the removal order of files and folders, the
 * values taken from both registry export formats, and the refusal of names Windows cannot hold.
 * The BuilderScan fixture stages files under folder_/stage. Scan builds the argument list with a
 * fixed install folder and manifest path, plus any extra words, and Manifest parses the written
 * file. The last test passes a scanned manifest to the schema check and to compile.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/host/builder_support.h"

namespace uninstall::builder {
namespace {

namespace fs = std::filesystem;

class BuilderScan : public BuilderFolder {
 protected:
  // The name below is read as UTF-8 through u8path, so test names with non-ASCII characters reach
  // the file system as those characters. Parent folders are created first, which lets a single
  // call stage a deep path such as sub/deep/k.bin.
  void Stage(const std::string& below, const std::string& content = "x") {
    const fs::path path = folder_ / "stage" / fs::u8path(below);
    fs::create_directories(path.parent_path());
    WriteBytes(path, content);
  }
  // The install folder is given with a trailing backslash. The expected folders and FolderText
  // show it without one, so scan drops it. Extra words go after the fixed ones, which lets tests
  // add --reg and --codepage options.
  ToolResult Scan(std::initializer_list<std::string> extra = {}) {
    std::vector<std::string> words = {
        "scan", Path("stage"), "--install-dir", "C:\\Apps\\Tool\\", "-o", Path("manifest.json")};
    words.insert(words.end(), extra);
    // argv keeps pointers into the strings of words. Both are locals of this call, so the pointers
    // stay valid until RunBuilder returns.
    std::vector<const char*> argv = {"uninstall-builder"};
    for (const std::string& word : words) argv.push_back(word.c_str());
    std::ostringstream out;
    std::ostringstream err;
    ToolResult result;
    result.status = RunBuilder(static_cast<int>(argv.size()), argv.data(), out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
  }
  // Parsing throws if the file is missing or is not JSON, which fails the calling test. Tests that
  // expect no manifest check fs::exists instead.
  nlohmann::json Manifest() { return nlohmann::json::parse(ReadBytes(Path("manifest.json"))); }
};

// Subfolders before a folder's own files, so the climb after each folder's last file removes
// it; folders deepest first and the install folder last.
TEST_F(BuilderScan, ListsFilesInRemovalOrderAndFoldersDeepestFirst) {
  for (const char* file : {"b.txt", "A.exe", "sub/z.dll", "sub/deep/k.bin", "aux2/x.txt"}) {
    Stage(file);
  }
  fs::create_directories(folder_ / "stage" / "empty");
  // The link points at a real folder. Scan must not descend into it, or sub's files would be
  // listed twice.
  fs::create_symlink(folder_ / "stage" / "sub", folder_ / "stage" / "link-to-sub");
  const ToolResult result = Scan();
  ASSERT_EQ(result.status, kExitOk) << result.err;
  // The warning goes to err, yet the status stays kExitOk, so a symbolic link is not an error.
  EXPECT_NE(result.err.find("link-to-sub: a symbolic link, listed as a file and not followed"),
            std::string::npos);
  const nlohmann::json manifest = Manifest();
  // Trace of the order: the subfolders aux2 and sub come before the root's own files. Inside sub,
  // deep's k.bin comes before z.dll. The root's files A.exe, b.txt and link-to-sub follow last.
  EXPECT_EQ(manifest["files"], nlohmann::json({
                                   "C:\\Apps\\Tool\\aux2\\x.txt",
                                   "C:\\Apps\\Tool\\sub\\deep\\k.bin",
                                   "C:\\Apps\\Tool\\sub\\z.dll",
                                   "C:\\Apps\\Tool\\A.exe",
                                   "C:\\Apps\\Tool\\b.txt",
                                   "C:\\Apps\\Tool\\link-to-sub",
                               }));
  // empty holds no file, yet it is listed. Each folder appears after all of its subfolders, and
  // the install folder comes last.
  EXPECT_EQ(manifest["folders"], nlohmann::json({
                                     "C:\\Apps\\Tool\\aux2",
                                     "C:\\Apps\\Tool\\empty",
                                     "C:\\Apps\\Tool\\sub\\deep",
                                     "C:\\Apps\\Tool\\sub",
                                     "C:\\Apps\\Tool",
                                 }));
  // Texts with no value from the scan get a placeholder. FolderText takes the install folder
  // without its trailing backslash.
  EXPECT_EQ(manifest["settings"]["WelcomeText"], "TODO WelcomeText");
  EXPECT_EQ(manifest["settings"]["FolderText"], "C:\\Apps\\Tool");
  // Without any --reg option the manifest has no registry key at all, not even an empty list.
  EXPECT_FALSE(manifest.contains("registry"));
}

// Both forms of export and both encodings; keys without values and deletions give nothing.
TEST_F(BuilderScan, TakesEveryValueOfTheRegistryExports) {
  Stage("app.exe");
  // The REGEDIT4 export covers these cases. The Empty key has no values and gives nothing. The hex
  // value continues onto the next line. One name holds an escaped quote. "Gone"=- deletes a value
  // and gives nothing. The key under [-...] is deleted, so its Stale value gives nothing. The
  // comment line is skipped. The default value @ appears twice, under HKCU and under HKCR.
  WriteBytes(
      Path("old.reg"),
      "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Tool]\r\n\"Path\"=\"C:\\\\Apps\"\r\n"
      "@=\"default\"\r\n\r\n[HKEY_CURRENT_USER\\Software\\Tool\\Empty]\r\n\r\n"
      "[HKEY_LOCAL_MACHINE\\Software\\Tool\\Bin]\r\n\"Blob\"=hex:01,02,\\\r\n  03,04\r\n"
      "\"Quote\\\"d\"=dword:00000001\r\n\"Gone\"=-\r\n[-HKEY_CURRENT_USER\\Software\\Old]\r\n"
      "\"Stale\"=\"x\"\r\n; a comment\r\n[HKEY_CLASSES_ROOT\\.tool]\r\n@=\"Tool.File\"\r\n");
  // The same kind of export in the newer format, with key and value names outside ASCII.
  const std::string text =
      "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Narz\u0119dzie]"
      "\r\n\"J\u0119zyk\"=\"pl\"\r\n";
  // UTF-16 with its byte order mark, as the registry editor writes it (two-byte UTF-8 only here).
  std::string utf16 = "\xFF\xFE";
  std::u16string wide;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      wide += char16_t(lead);
      i += 1;
    } else {
      wide += char16_t((lead & 0x1F) << 6 | (static_cast<unsigned char>(text[i + 1]) & 0x3F));
      i += 2;
    }
  }
  // Low byte first, to match the FF FE mark put at the start.
  for (char16_t unit : wide) {
    utf16 += static_cast<char>(unit & 0xFF);
    utf16 += static_cast<char>(unit >> 8);
  }
  WriteBytes(Path("new.reg"), utf16);
  // --codepage 1250 replaces the default of 1252 that the names test shows in its message.
  const ToolResult result =
      Scan({"--reg", Path("old.reg"), "--reg", Path("new.reg"), "--codepage", "1250"});
  ASSERT_EQ(result.status, kExitOk) << result.err;
  const auto value = [](const char* root, const char* key, const char* name) {
    return nlohmann::json{{"root", root}, {"key", key}, {"value", name}};
  };
  // Values are listed export by export in the order the --reg options were given, and within each
  // file in file order. Roots are abbreviated (HKCU, HKLM, HKCR), and the default value @ becomes
  // an empty name.
  EXPECT_EQ(Manifest()["registry"], nlohmann::json({
                                        value("HKCU", "Software\\Tool", "Path"),
                                        value("HKCU", "Software\\Tool", ""),
                                        value("HKLM", "Software\\Tool\\Bin", "Blob"),
                                        value("HKLM", "Software\\Tool\\Bin", "Quote\"d"),
                                        value("HKCR", ".tool", ""),
                                        value("HKCU", "Software\\Narz\u0119dzie", "J\u0119zyk"),
                                    }));
}

// Each case must fail the scan with a message that names the file, and it must leave no manifest.
TEST_F(BuilderScan, NamesWindowsCannotHoldAreErrorsNamingTheFile) {
  const struct {
    std::string staged;
    std::string message;
  } cases[] = {
      {"CON", "CON: a reserved device name"},
      {"sub/nul.txt", "nul.txt: a reserved device name"},
      {"Com3.log", "Com3.log: a reserved device name"},
      {"dots.", "dots.: a name cannot end with a dot or a blank"},
      {"sub/blank ", "blank : a name cannot end with a dot or a blank"},
      {"a:b", "a:b: the character : is not allowed"},
      {"back\\slash", "back\\slash: the character \\ is not allowed"},
      {"sub/\u0142\u00f3d\u017a.txt",
       "\u0142\u00f3d\u017a.txt: \"\u0142\" (U+0142) has no place "
       "in code page 1252"},
      {std::string(250, 'n'),
       "installed as a path of 263 bytes; the uninstaller's file calls "
       "take at most 259"},
  };
  // The stage is rebuilt for each case with a good file beside the bad one. The good file does not
  // let the scan pass, and it does not hide the error.
  for (const auto& c : cases) {
    fs::remove_all(folder_ / "stage");
    Stage("fine.txt");
    Stage(c.staged);
    const ToolResult result = Scan();
    EXPECT_EQ(result.status, kExitError) << c.staged;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    // The message must also carry the stage folder, so the reader can find the offending file.
    EXPECT_NE(result.err.find((folder_ / "stage").string()), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(Path("manifest.json"))) << c.staged;
  }
  // The host file system keeps both names. They differ only in case, so on Windows they would be
  // one file.
  fs::remove_all(folder_ / "stage");
  Stage("Readme.txt");
  Stage("README.TXT");
  EXPECT_NE(Scan().err.find("only in case"), std::string::npos);
  // With the case clash gone, the next scans can fail only because of the registry export given.
  fs::remove(folder_ / "stage" / "README.TXT");
  // The unknown root is on the second line of the file, and the error gives that line number and
  // the export's file name.
  WriteBytes(Path("bad.reg"), "REGEDIT4\r\n[HKEY_NOWHERE\\x]\r\n\"a\"=\"b\"\r\n");
  EXPECT_NE(Scan({"--reg", Path("bad.reg")})
                .err.find("bad.reg: line 2: HKEY_NOWHERE is not a "
                          "registry root"),
            std::string::npos);
  // A file without an export header is refused outright.
  WriteBytes(Path("bad.reg"), "just text\r\n");
  EXPECT_EQ(Scan({"--reg", Path("bad.reg")}).status, kExitError);
  // No scan in this test succeeded, so no manifest may exist.
  EXPECT_FALSE(fs::exists(Path("manifest.json")));
}

// What scan writes, with its texts filled in, is a manifest that the schema and compile take.
TEST_F(BuilderScan, TheManifestValidatesAndCompiles) {
  Stage("Program/app.exe");
  Stage("Program/Data/data.bin");
  WriteBytes(Path("app.reg"), "REGEDIT4\r\n[HKEY_CURRENT_USER\\Software\\Tool]\r\n\"A\"=\"1\"\r\n");
  ASSERT_EQ(Scan({"--reg", Path("app.reg")}).status, kExitOk);
  EXPECT_EQ(SchemaVerdicts(folder_, {Path("manifest.json")}), std::vector<std::string>{"valid"});
  const ToolResult compiled = RunTool({"compile", Path("manifest.json"), "-o", Path("u.ini")});
  EXPECT_EQ(compiled.status, kExitOk) << compiled.err;
  // Six agrees with the manifest's contents: two files, three folders (Program\Data, Program and
  // the install folder) and one registry value.
  EXPECT_NE(compiled.out.find("6 items"), std::string::npos) << compiled.out;
}

}  // namespace
}  // namespace uninstall::builder
