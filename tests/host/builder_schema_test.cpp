/*
 * Checks that the JSON schema printed by the builder agrees with its compile command. Manifests
 * that compile are valid under the schema, and every manifest the schema refuses, compile refuses
 * too, writing no output. Files writes each text to its own numbered file in the test folder.
 * SchemaVerdicts runs the external validator once over all the files, and Compile runs compile on
 * one file.
 */
#include <gtest/gtest.h>

#include "tests/host/builder_support.h"

namespace uninstall::builder {
namespace {

class BuilderSchema : public BuilderFolder {
 protected:
  // Each JSON text as a manifest file of its own.
  std::vector<std::string> Files(const std::vector<std::string>& texts) {
    // The files are named by index, so verdicts[i] and files[i] refer to the same text.
    std::vector<std::string> files;
    for (size_t i = 0; i < texts.size(); ++i) {
      files.push_back(Path("manifest" + std::to_string(i) + ".json"));
      WriteBytes(files.back(), texts[i]);
    }
    return files;
  }
  int Compile(const std::string& manifest) {
    // Removing the earlier output first means that a leftover uninstall.ini cannot make a refused
    // compile look like it wrote something.
    std::filesystem::remove(Path("uninstall.ini"));
    return RunTool({"compile", manifest, "-o", Path("uninstall.ini")}).status;
  }
};

TEST_F(BuilderSchema, AcceptsEveryManifestThatCompiles) {
  // The accepted cases are an empty object, colours given by lower-case name and by mixed-case
  // hex, a negative TitleLeft, an empty WelcomeText, a long lower-case root with an empty key and
  // value, show given both as the number 11 and as a name, and a comment inside the JSON.
  std::vector<std::string> files = Files({
      "{}",
      R"({"$schema": "manifest.schema.json", "settings": {"GradientToColor": "btnface",
          "GradientFromColor": "#a0b1C2", "TitleLeft": -3, "WelcomeText": ""}})",
      R"({"registry": [{"root": "hkey_local_machine", "key": "", "value": ""}],
          "runAfter": [{"file": "x", "show": 11}, {"file": "y", "show": "maximized"}]})",
      R"({"settings": {"FolderText": "Caf\u00e9"}, /* comments are allowed */
          "extraRemovals": [{"kind": "folder", "path": "C:\\x"}]})",
  });
  // Besides the inline texts, the shipped example and the demo manifest must pass both checks.
  files.push_back(DataFile("builder/example.json"));
  files.push_back(std::string(TEST_DATA_DIR) + "/../../demo/manifest.json");
  const std::vector<std::string> verdicts = SchemaVerdicts(folder_, files);
  for (size_t i = 0; i < verdicts.size(); ++i) {
    EXPECT_EQ(verdicts[i], "valid") << files[i];
    EXPECT_EQ(Compile(files[i]), kExitOk) << files[i];
  }
}

// Whatever the schema refuses, compile refuses too, so an editor never flags a good manifest.
TEST_F(BuilderSchema, EveryBadManifestIsRefusedByBothTheSchemaAndCompile) {
  // Longer than any setting text is allowed to be.
  const std::string tooLong(4096, 'x');
  // Each text breaks one rule. The rules covered are: misspelled keys (filez, WelcomeTxt, wiat);
  // settings names the manifest may not set; wrong types; newline or NUL inside a text; TitleTop
  // one past the int32 range; a five-digit hex colour; show 12 while 11 is accepted; an ini entry
  // without a key or with an empty section; an unknown or missing root or value; an extra font
  // field; and a removal kind in the wrong case.
  const std::vector<std::string> bad = {
      R"([])",
      R"({"$schema": 1})",
      R"({"filez": []})",
      R"({"settings": []})",
      R"({"settings": {"WelcomeTxt": "x"}})",
      R"({"settings": {"FileCount": 1}})",
      R"({"settings": {"TotalSteps": 1}})",
      R"({"settings": {"HasBitmap": 1}})",
      R"({"settings": {"WelcomeText": 7}})",
      R"({"settings": {"WelcomeText": "two\nlines"}})",
      R"({"settings": {"WelcomeText": "nul\u0000"}})",
      R"({"settings": {"FooterText": ")" + tooLong + R"("}})",
      R"({"settings": {"TitleLeft": "12"}})",
      R"({"settings": {"TitleTop": 2147483648}})",
      R"({"settings": {"GradientFromColor": "#12345"}})",
      R"({"settings": {"GradientFromColor": "COLOR_NOPE"}})",
      R"({"settings": {"GradientFromColor": 255}})",
      R"({"files": "C:\\a"})",
      R"({"files": [""]})",
      R"({"folders": [null]})",
      R"({"unregister": [5]})",
      R"({"runBefore": [{"parameters": "/s"}]})",
      R"({"runBefore": [{"file": "x", "wiat": true}]})",
      R"({"runAfter": [{"file": "x", "show": 12}]})",
      R"({"runAfter": [{"file": "x", "show": "tiny"}]})",
      R"({"runAfter": [{"file": "x", "wait": "yes"}]})",
      R"({"iniEntries": [{"file": "a", "section": "s"}]})",
      R"({"iniEntries": [{"file": "a", "section": "", "key": "k"}]})",
      R"({"registry": [{"root": "HKXX", "key": "a", "value": "b"}]})",
      R"({"registry": [{"root": 1, "key": "a", "value": "b"}]})",
      R"({"registry": [{"root": "HKCU", "key": "a"}]})",
      R"({"fonts": [{"name": "x", "file": "y", "size": 3}]})",
      R"({"extraRemovals": [{"kind": "everything", "path": "C:\\x"}]})",
      R"({"extraRemovals": [{"kind": "File", "path": "C:\\x"}]})",
  };
  const std::vector<std::string> files = Files(bad);
  const std::vector<std::string> verdicts = SchemaVerdicts(folder_, files);
  for (size_t i = 0; i < verdicts.size(); ++i) {
    // rfind at position 0 returns 0 only when the verdict starts with "invalid: ".
    EXPECT_EQ(verdicts[i].rfind("invalid: ", 0), 0u) << bad[i] << " " << verdicts[i];
    EXPECT_EQ(Compile(files[i]), kExitError) << bad[i];
    // A refused compile must not create the output file.
    EXPECT_FALSE(std::filesystem::exists(Path("uninstall.ini"))) << bad[i];
  }
}

}  // namespace
}  // namespace uninstall::builder
