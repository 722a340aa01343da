/*
 * Tests of the font phase over the shared fixture. Install plants fonts in the registry font list,
 * the file system, the loaded-font table and the script copy, then RunFontPhase runs. Each test
 * compares the trace, filtered through Calls, with the window log and with the registry and files
 * that remain. The filter keeps only the entries a test names, so other calls in between cannot
 * upset the expected order.
 */
#include <gtest/gtest.h>

#include "engine/font_removal.h"
#include "host/engine_fixture.h"
#include "support/script_text.h"

namespace uninstall {
namespace {

using Lines = std::vector<std::string>;

// The root handle used for HKLM; the registry test's root table maps index 2 to the same value and
// name.
constexpr uint32_t kHklm = 0x80000002u;
const char kNtFonts[] = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";

class EngineFonts : public ::testing::Test, public EngineFixture {
 protected:
  // Fonts "Font 1".."Font N" in the font list, the resource table and C:\Windows\Fonts, and
  // their sections n1..nN in the script copy.
  void Install(int count, const char* fontsKey = kNtFonts) {
    // This value is named in no section, so the font list key never ends up empty and the pruning
    // climb must stop at it.
    registry.SetValue(kHklm, fontsKey, "Arial (TrueType)", "arial.ttf");
    test::ScriptText sections;
    for (int n = 1; n <= count; ++n) {
      const std::string name = "Font " + std::to_string(n);
      const std::string file = "C:\\Windows\\Fonts\\font" + std::to_string(n) + ".ttf";
      registry.SetValue(kHklm, fontsKey, name, file);
      files.AddFile(file, "font");
      fonts.AddLoaded(file);
      // Section nK holds the list entry under key 0 and the file under key 1, e.g. for n=2:
      // n2/0=Font 2 and n2/1=C:\Windows\Fonts\font2.ttf.
      sections.Put("n" + std::to_string(n), "0", name).Put("n" + std::to_string(n), "1", file);
    }
    // Written after the loop so that the script copy holds every section built in it.
    files.AddFile(kScriptCopy, sections.Text());
  }
};

TEST_F(EngineFonts, NoFontMeansNoQueryNoItemNoBroadcast) {
  // Zero, negative, non-numeric and empty counts must all act as no fonts: no version query,
  // registry open, unload, delete or broadcast, and not even a script read.
  for (const char* count : {"0", "-1", "x", ""}) {
    SCOPED_TRACE(count);
    // The fixture lives across iterations, so the trace is cleared and Install runs again each
    // round.
    trace.Clear();
    settings.Set(FontCount, count);
    Install(1);
    RunFontPhase(run);
    EXPECT_EQ(Calls({"version", "regopen", "unloadfont", "delete", "fontchange", "iniread"}),
              Lines{});
  }
}

// One version query before the first item, the three items in order (entry, resource, file),
// one step each, and one broadcast after the third.
TEST_F(EngineFonts, ThreeFontsOneQueryOneBroadcast) {
  settings.Set(FontCount, "3");
  Install(3);
  // Steps are traced as "at N", so the expected list can place one step after each font's three
  // removals.
  TraceProgressSteps();
  // Cleared after the setup so that Install's own calls stay out of the comparison.
  trace.Clear();
  RunFontPhase(run);
  Lines expected = {"version"};
  // For font n: its list value is deleted, its resource unloaded with ok, its file deleted, then
  // step n; for n=3 this ends with "at 3" just before fontchange.
  for (int n = 1; n <= 3; ++n) {
    const std::string file = "C:\\Windows\\Fonts\\font" + std::to_string(n) + ".ttf";
    expected.push_back("regdelvalue Font " + std::to_string(n));
    expected.push_back("unloadfont " + file + " ok");
    expected.push_back("delete " + file);
    expected.push_back("at " + std::to_string(n));
  }
  expected.push_back("fontchange");
  EXPECT_EQ(Calls({"version", "regdelvalue", "unloadfont", "delete", "at", "fontchange"}),
            expected);
  // Only list entries are logged, each as root name, key path and value name joined by
  // backslashes.
  EXPECT_EQ(window.log, (Lines{std::string("HKLM\\") + kNtFonts + "\\Font 1",
                               std::string("HKLM\\") + kNtFonts + "\\Font 2",
                               std::string("HKLM\\") + kNtFonts + "\\Font 3"}));
  // The list keeps its other value, so the climb stopped at it; the emptied Fonts folder stays.
  EXPECT_EQ(registry.Listing(),
            (Lines{"HKLM\\Software\\", "HKLM\\Software\\Microsoft\\",
                   "HKLM\\Software\\Microsoft\\Windows NT\\",
                   "HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\",
                   "HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts\\",
                   "HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts\\Arial "
                   "(TrueType)=arial.ttf"}));
  // The folder stays although font1..font3 are gone; font2 confirms that the middle item lost both
  // its file and its loaded resource.
  EXPECT_TRUE(files.IsFolder("C:\\Windows\\Fonts"));
  EXPECT_FALSE(files.Exists("C:\\Windows\\Fonts\\font2.ttf"));
  EXPECT_FALSE(fonts.IsLoaded("C:\\Windows\\Fonts\\font2.ttf"));
}

TEST_F(EngineFonts, OlderFamilyUsesTheKeyWithoutNt) {
  const char* olderFonts = "Software\\Microsoft\\Windows\\CurrentVersion\\Fonts";
  // With ntFamily false, both the logged path and the deleted value must use the key without
  // Windows NT; FontsKeyPath maps true and false straight to the two paths.
  fonts.ntFamily = false;
  settings.Set(FontCount, "1");
  Install(1, olderFonts);
  RunFontPhase(run);
  EXPECT_EQ(window.log, Lines{std::string("HKLM\\") + olderFonts + "\\Font 1"});
  EXPECT_FALSE(registry.HasValue(kHklm, olderFonts, "Font 1"));
  EXPECT_EQ(FontsKeyPath(true), kNtFonts);
  EXPECT_EQ(FontsKeyPath(false), olderFonts);
}

}  // namespace
}  // namespace uninstall
