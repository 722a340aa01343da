// The removal of a registry value and the climb over the keys it leaves empty, on the fake
// registry and on the system's. The services the climb does not touch are fakes on both sides.
#include <gtest/gtest.h>

#include <algorithm>

#include "contract/registry_env.h"
#include "engine/registry_removal.h"
#include "engine/run_context.h"
#include "platform/fake/fake_filesystem.h"
#include "platform/fake/fake_fonts.h"
#include "platform/fake/fake_libraries.h"
#include "platform/fake/fake_profile.h"
#include "platform/fake/fake_shell.h"
#include "platform/fake/fake_system.h"
#include "platform/fake/fake_window.h"

namespace uninstall {
namespace {

using Lines = std::vector<std::string>;

// A value to set up: its key path below the scratch key, its name (empty for the unnamed value)
// and its data.
struct Value {
  std::string key, name, data;
};

// One climb: the state to build, the value to remove and the listing lines the removal must take
// away. By default it removes LastFile under Example\App\Settings at root index 1.
struct ClimbCase {
  const char* name;
  std::vector<Value> extra;  // besides Sibling\Kept and Example\App\Settings\LastFile
  // Keys made without any value.
  std::vector<std::string> emptyKeys;
  std::string key = "Example\\App\\Settings";
  std::string value = "LastFile";
  Lines gone;  // the lines of the listing that the removal takes away
  // The root index passed to DeleteRegistryValueAndPrune; the test expects index 1 to log as HKCU
  // and the others to log no root name.
  int32_t root = 1;
};

// The builders return a changed copy, so the table can nest them, as in
// Removing(WithEmptyKey(Case(...), ...), ...).
ClimbCase Case(const char* name, std::vector<Value> extra, Lines gone) {
  ClimbCase c;
  c.name = name;
  c.extra = std::move(extra);
  c.gone = std::move(gone);
  return c;
}

ClimbCase Removing(ClimbCase c, std::string key, std::string value) {
  c.key = std::move(key);
  c.value = std::move(value);
  return c;
}

ClimbCase WithEmptyKey(ClimbCase c, std::string key) {
  c.emptyKeys.push_back(std::move(key));
  return c;
}

ClimbCase AtRoot(ClimbCase c, int32_t root) {
  c.root = root;
  return c;
}

// Every key of the Example chain goes when nothing else holds it up. Key lines end in a backslash,
// and value lines read key\name=data.
const Lines kExampleGone = {"Example\\", "Example\\App\\", "Example\\App\\Settings\\",
                            "Example\\App\\Settings\\LastFile=a.txt"};

std::vector<ClimbCase> Cases() {
  return {
      Case("emptied keys go up to the first key holding something", {}, kExampleGone),
      Case(
          "a key with other subkeys stops the climb", {{"Example\\App2\\Deeper", "V", "1"}},
          {"Example\\App\\", "Example\\App\\Settings\\", "Example\\App\\Settings\\LastFile=a.txt"}),
      Case("a key with a named value stops the climb", {{"Example\\App", "Version", "1"}},
           {"Example\\App\\Settings\\", "Example\\App\\Settings\\LastFile=a.txt"}),
      Case("a key with another named value stays", {{"Example\\App\\Settings", "Other", "b"}},
           {"Example\\App\\Settings\\LastFile=a.txt"}),
      Case("a key left with its unnamed value only goes with it",
           {{"Example\\App\\Settings", "", "default"}},
           {"Example\\", "Example\\App\\", "Example\\App\\Settings\\",
            "Example\\App\\Settings\\=default", "Example\\App\\Settings\\LastFile=a.txt"}),
      Removing(Case("the unnamed value itself", {{"Example\\App\\Settings", "", "default"}},
                    {"Example\\App\\Settings\\=default"}),
               "Example\\App\\Settings", ""),
      Removing(Case("a missing key changes nothing", {}, {}), "Missing\\Deeper", "LastFile"),
      Removing(
          WithEmptyKey(Case("a missing value of an empty key still prunes it", {}, {"Empty\\"}),
                       "Empty"),
          "Empty", "Gone"),
      Removing(Case("a slash in the last level cuts the parent there", {{"Slash\\A/B", "V", "1"}},
                    {"Slash\\A/B\\", "Slash\\A/B\\V=1"}),
               "Slash\\A/B", "V"),
      AtRoot(Case("root index 7 names no root", {}, {}), 7),
      AtRoot(Case("root index -1 names no root", {}, {}), -1),
      AtRoot(Case("a root index that wraps to a root's handle names none", {}, {}), -2147483644),
  };
}

// Takes each expected line out of a copy of the listing once. A line that was never there fails
// the test, so a wrong entry in `gone` is reported on its own rather than as a listing mismatch.
Lines Without(Lines lines, const Lines& removed) {
  for (const std::string& line : removed) {
    const auto found = std::find(lines.begin(), lines.end(), line);
    EXPECT_NE(found, lines.end()) << line << " was never there";
    if (found != lines.end()) lines.erase(found);
  }
  return lines;
}

TEST(RegistryClimbContract, DeleteValueAndClimb) {
  for (const ClimbCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    // A new environment per case, so keys left by one case cannot stop the climb in the next.
    const std::unique_ptr<RegistryEnv> env = MakeRegistryEnv();
    env->SetValue("Sibling", "Kept", "1");  // the scratch key never becomes empty
    env->SetValue("Example\\App\\Settings", "LastFile", "a.txt");
    for (const Value& v : c.extra) env->SetValue(v.key, v.name, v.data);
    for (const std::string& key : c.emptyKeys) env->AddKey(key);
    const Lines before = env->Listing();

    // Only the registry comes from the environment; the window is a fake that records the log
    // lines.
    FakeFileSystem files;
    FakeProfile profile{files};
    FakeShell shell;
    FakeLibraries libraries;
    FakeFonts fonts;
    FakeSystem system;
    FakeWindow window;
    Services services{files, profile, env->registry(), shell, libraries, fonts, system};
    ScriptReader script{profile, "C:\\Uninstall.ini"};
    SettingsTable settings;
    RunContext run{services, window, script, settings, std::string(), std::string()};
    DeleteRegistryValueAndPrune(run, c.root, env->Path(c.key), c.value);

    // The removal logs exactly one line even when it finds or removes nothing, as in the
    // missing-key and bad-root cases.
    const std::string root = c.root == 1 ? "HKCU" : "";
    EXPECT_EQ(window.log, Lines{root + "\\" + env->Path(c.key) + "\\" + c.value});
    // The listing afterwards must equal the one before, minus exactly the lines in `gone`.
    EXPECT_EQ(env->Listing(), Without(before, c.gone));
  }
}

}  // namespace
}  // namespace uninstall
