/*
 * Exercises the builder's plan command on scripts built in memory. Script keeps ordered sections
 * of key=value lines that the helpers edit, and Text joins them with CRLF into the file text.
 * WithSettings, ExampleScript and CleanScript build shared starting points. Each test varies one
 * of them, writes it through the Plan helper or RunTool, and checks the printed lines, the JSON
 * plan, the warnings and the exit status. Plan runs RunBuilder in process with the installed path
 * fixed to kInstalled, so each plan it makes starts by deleting that script.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "tests/host/builder_support.h"

namespace uninstall::builder {
namespace {

// A script as sections of "key=value" lines, to be varied line by line.
struct Script {
  // Sections are written in this order. Lines never adds a second section of the same name, but
  // extra can.
  std::vector<std::pair<std::string, std::vector<std::string>>> sections;
  std::string extra;  // raw text appended at the end

  // If the name is absent, adds an empty section at the end and returns it, so reading a section
  // also creates it. A later push_back into sections invalidates the reference returned here.
  std::vector<std::string>& Lines(const std::string& name) {
    for (auto& section : sections) {
      if (section.first == name) return section.second;
    }
    sections.push_back({name, {}});
    return sections.back().second;
  }
  // Matches on the prefix key followed by "=", so key 1 never matches a line starting "16=". Only
  // the first match is replaced; with no match the line is appended.
  void Set(const std::string& section, const std::string& key, const std::string& value) {
    for (std::string& line : Lines(section)) {
      if (line.rfind(key + "=", 0) == 0) {
        line = key + "=" + value;
        return;
      }
    }
    Lines(section).push_back(key + "=" + value);
  }
  // Removes every line of that key. If the section does not exist, it is first created empty.
  void Erase(const std::string& section, const std::string& key) {
    auto& lines = Lines(section);
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [&](const std::string& l) { return l.rfind(key + "=", 0) == 0; }),
                lines.end());
  }
  // Renames every section carrying the old name, keeping its place and lines.
  void Rename(const std::string& from, const std::string& to) {
    for (auto& section : sections) {
      if (section.first == from) section.first = to;
    }
  }
  // Each section is written as its header followed by its lines, all ending in CRLF. extra comes
  // last, so a test can repeat a section or add one that is never read.
  std::string Text() const {
    std::string text;
    for (const auto& [name, lines] : sections) {
      text += "[" + name + "]\r\n";
      for (const std::string& line : lines) text += line + "\r\n";
    }
    return text + extra;
  }
};

// The settings every plan test shares: the log texts, and every switch written as 0 or 1.
Script WithSettings(int totalSteps) {
  // These lines are pushed without checks; only TotalSteps goes through Set.
  Script script;
  for (const char* line : {"1=Start", "6=Done", "8=Deleted", "10=Removed", "13=Unregistered",
                           "16=Finish", "21=0", "25=0", "27=0", "28=0", "31=0", "32=0"}) {
    script.Lines("s").push_back(line);
  }
  script.Set("s", "47", std::to_string(totalSteps));
  return script;
}

// The example of the script format: one item of every kind, two files.
Script ExampleScript() {
  // Ten items in all: b1, u/1, i0, two files, e/1, r1, n1, o1 and a1, matching TotalSteps 10.
  // Setting 39 is 2 for the two [f] lines.
  Script script = WithSettings(10);
  for (const char* key : {"37", "38", "41", "42", "43", "44", "45", "46"}) {
    script.Set("s", key, "1");
  }
  script.Set("s", "39", "2");
  script.Lines("b1") = {"0=C:\\Program Files\\Example\\stopservice.exe", "1=/silent", "2=0", "3=1"};
  script.Lines("u") = {"1=C:\\Program Files\\Example\\shellext.dll"};
  script.Lines("i0") = {"0=C:\\Windows\\example.ini", "1=Options", "2=InstallDir"};
  script.Lines("f") = {"1=C:\\Program Files\\Example\\readme.txt",
                       "2=C:\\Program Files\\Example\\example.exe"};
  script.Lines("e") = {"1=C:\\Program Files\\Example\\Data"};
  script.Lines("r1") = {"0=1", "1=Software\\Example\\Settings", "2=LastFile"};
  script.Lines("n1") = {"0=Example Sans (TrueType)", "1=C:\\Windows\\Fonts\\exsans.ttf"};
  script.Lines("o1") = {"0=2", "1=C:\\Program Files\\Example\\Cache"};
  script.Lines("a1") = {"0=C:\\Program Files\\Example\\goodbye.htm", "1=", "2=1", "3=0"};
  return script;
}

// A script without mistakes: no warning, exit status 0.
Script CleanScript() {
  // Five items: two files, one folder, r1 and i0, matching TotalSteps 5.
  Script script = WithSettings(5);
  script.Set("s", "39", "2");
  script.Set("s", "37", "1");
  script.Set("s", "43", "1");
  script.Set("s", "44", "1");
  script.Lines("f") = {"1=C:\\Program Files\\Example\\readme.txt",
                       "2=C:\\Program Files\\Example\\example.exe"};
  script.Lines("e") = {"1=C:\\Program Files\\Example"};
  script.Lines("r1") = {"0=1", "1=Software\\Example", "2=Path"};
  script.Lines("i0") = {"0=C:\\Program Files\\Example\\example.ini", "1=Options", "2=Dir"};
  return script;
}

// Passed as --installed-as, so each plan deletes this path first.
const char kInstalled[] = "C:\\Program Files\\Example\\uninstall.ini";

class BuilderPlan : public BuilderFolder {
 protected:
  // argv holds c_str pointers into words, so words must outlive the call. Extra options come after
  // the fixed ones.
  ToolResult Plan(const Script& script, std::initializer_list<std::string> options = {}) {
    WriteBytes(Path("uninstall.ini"), script.Text());
    std::vector<std::string> words = {"plan", "--script", Path("uninstall.ini"), "--installed-as",
                                      kInstalled};
    words.insert(words.end(), options);
    std::vector<const char*> argv = {"uninstall-builder"};
    for (const std::string& word : words) argv.push_back(word.c_str());
    std::ostringstream out;
    std::ostringstream err;
    ToolResult result;
    // Output and errors are captured apart, so tests can look for warnings in either stream.
    result.status = RunBuilder(static_cast<int>(argv.size()), argv.data(), out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
  }
  // Splits on newlines. A final newline adds no empty entry.
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

// The b1 and a1 items write no line. The remaining lines follow the phases: installed script,
// library, ini file, files, folder, registry value, font, o1 tree, and then the closing Done.
TEST_F(BuilderPlan, TheExampleScriptLogsItsLinesInTheRunsOrder) {
  const ToolResult result = Plan(ExampleScript(), {"--lines-only"});
  EXPECT_EQ(Lines(result.out),
            (std::vector<std::string>{
                "Deleted C:\\Program Files\\Example\\uninstall.ini",
                "Unregistered C:\\Program Files\\Example\\shellext.dll",
                "Deleted C:\\Windows\\example.ini",
                "Deleted C:\\Program Files\\Example\\readme.txt",
                "Deleted C:\\Program Files\\Example\\example.exe",
                "Removed C:\\Program Files\\Example\\Data",
                "HKCU\\Software\\Example\\Settings\\LastFile",
                "HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts\\Example Sans "
                "(TrueType)",
                "Removed C:\\Program Files\\Example\\Cache",
                "Done",
            }));
}

TEST_F(BuilderPlan, EachItemShowsItsLinesUnderItsPhase) {
  const ToolResult result = Plan(ExampleScript(), {"--json"});
  const nlohmann::json plan = nlohmann::json::parse(result.out);
  // The indexes used below are 0 for run-before items, 2 for ini items, 3 for files, 6 for fonts
  // and 8 for a items.
  ASSERT_EQ(plan["phases"].size(), 9u);
  const auto itemLog = [&](int phase, int item) {
    return plan["phases"][phase]["items"][item]["log"].get<std::vector<std::string>>();
  };
  EXPECT_EQ(plan["start"]["log"][0], "Deleted C:\\Program Files\\Example\\uninstall.ini");
  // The climb after deleting the installed script may remove its folder.
  EXPECT_EQ(plan["start"]["mayRemove"][0], "C:\\Program Files\\Example");
  EXPECT_TRUE(itemLog(0, 0).empty());  // a started program writes no line
  EXPECT_EQ(plan["phases"][0]["items"][0]["values"]["waitFlag"], "1");
  EXPECT_EQ(itemLog(2, 0), std::vector<std::string>{"Deleted C:\\Windows\\example.ini"});
  EXPECT_EQ(plan["phases"][2]["items"][0]["section"], "i0");
  EXPECT_TRUE(plan["phases"][2]["items"][0].contains("condition"));
  EXPECT_EQ(plan["phases"][3]["items"].size(), 2u);
  EXPECT_EQ(itemLog(3, 1),
            std::vector<std::string>{"Deleted C:\\Program Files\\Example\\example.exe"});
  EXPECT_EQ(itemLog(6, 0)[0].substr(0, 5), "HKLM\\");
  EXPECT_TRUE(itemLog(8, 0).empty());
  EXPECT_EQ(plan["closing"], nlohmann::json::array({"Done"}));
  // The log as a whole is the same as --lines-only prints.
  EXPECT_EQ(plan["log"].get<std::vector<std::string>>(),
            Lines(Plan(ExampleScript(), {"--lines-only"}).out));
  // items counts every item, including those that write no line, so it matches TotalSteps 10.
  EXPECT_EQ(plan["progress"]["items"], 10);
  EXPECT_EQ(plan["progress"]["totalSteps"], 10);
  // Every line after the range is set pauses while TotalSteps is below 96: 8 items' and Done.
  EXPECT_EQ(plan["progress"]["pausedLines"], 9);
}

TEST_F(BuilderPlan, AssumingAnInstallationShowsTheFoldersTheClimbsEmpty) {
  Script script = WithSettings(3);
  script.Set("s", "39", "2");
  script.Set("s", "37", "1");
  // Three items (two files and one folder) match TotalSteps 3.
  script.Lines("f") = {"1=C:\\Apps\\Tool\\bin\\tool.exe", "2=C:\\Apps\\Tool\\readme.txt"};
  script.Lines("e") = {"1=C:\\Apps\\Tool\\logs"};
  WriteBytes(Path("uninstall.ini"), script.Text());
  const ToolResult result =
      RunTool({"plan", "--script", Path("uninstall.ini"), "--installed-as",
               "C:\\Apps\\Tool\\uninstall.ini", "--assume-installed", "--lines-only"});
  EXPECT_EQ(result.status, kExitOk) << result.err;
  // After tool.exe, bin is empty and goes. After readme.txt, Tool still holds logs, so the climb
  // stops. Removing logs lets the climb continue through Tool and C:\Apps.
  EXPECT_EQ(Lines(result.out), (std::vector<std::string>{
                                   "Deleted C:\\Apps\\Tool\\uninstall.ini",
                                   "Deleted C:\\Apps\\Tool\\bin\\tool.exe",
                                   "Removed C:\\Apps\\Tool\\bin",
                                   "Deleted C:\\Apps\\Tool\\readme.txt",
                                   "Removed C:\\Apps\\Tool\\logs",
                                   "Removed C:\\Apps\\Tool",
                                   "Removed C:\\Apps",
                                   "Done",
                               }));
  // Without the assumption the same climbs are only possible.
  const ToolResult possible = RunTool({"plan", "--script", Path("uninstall.ini"), "--installed-as",
                                       "C:\\Apps\\Tool\\uninstall.ini", "--json"});
  const nlohmann::json plan = nlohmann::json::parse(possible.out);
  // Without the assumption the climbs are only listed as mayRemove. The log then holds just 5
  // lines: the script, two files, the logs folder and Done.
  EXPECT_EQ(plan["phases"][3]["items"][0]["mayRemove"],
            nlohmann::json::array({"C:\\Apps\\Tool\\bin", "C:\\Apps\\Tool", "C:\\Apps"}));
  EXPECT_EQ(plan["log"].size(), 5u);
}

TEST_F(BuilderPlan, AnInstallationThatLeavesThingsBehindIsReported) {
  const ToolResult result = Plan(ExampleScript(), {"--assume-installed"});
  // Leftovers count as warnings, not errors.
  EXPECT_EQ(result.status, kExitWarnings);
  // The example never deletes its two programs and its library, so its folder stays.
  EXPECT_NE(result.out.find("the folder C:\\Program Files\\Example (still holding goodbye.htm, "
                            "shellext.dll, stopservice.exe) is left behind"),
            std::string::npos)
      << result.out;
  // f/2 deletes example.exe before a1 starts it. Setting 46 turns on the a items, and TotalSteps
  // rises to 6 to count a1.
  Script script = CleanScript();
  script.Set("s", "46", "1");
  script.Set("s", "47", "6");
  script.Lines("a1") = {"0=C:\\Program Files\\Example\\example.exe", "1=", "2=1", "3=0"};
  EXPECT_NE(Plan(script, {"--assume-installed"})
                .out.find("the run starts C:\\Program Files\\Example\\example.exe after an "
                          "earlier phase removed it"),
            std::string::npos);
}

TEST_F(BuilderPlan, ACleanScriptHasNoWarnings) {
  const ToolResult result = Plan(CleanScript());
  EXPECT_EQ(result.status, kExitOk) << result.out;
  // The newlines on both sides make the check match a whole line.
  EXPECT_NE(result.out.find("\nNo warnings.\n"), std::string::npos);
  EXPECT_EQ(Plan(CleanScript(), {"--assume-installed"}).status, kExitOk);
}

TEST_F(BuilderPlan, ProbableMistakesAreWarnedAbout) {
  // Turns on setting 41, adds one o1 item with the given kind and path, and raises TotalSteps to 6
  // to count it.
  const auto extra = [](Script& s, const std::string& kind, const std::string& path) {
    s.Set("s", "41", "1");
    s.Set("s", "47", "6");
    s.Lines("o1") = {"0=" + kind, "1=" + path};
  };
  const struct {
    std::function<void(Script&)> change;
    std::string warning;
  } cases[] = {
      {[](Script& s) { s.Set("s", "31", "no"); },
       "setting 31 (HasBitmap) is \"no\", which counts as on (only \"0\" is off)"},
      {[](Script& s) { s.Erase("s", "25"); },
       "setting 25 (CloseAppFlag) is empty or missing, which counts as on"},
      {[](Script& s) { s.Set("s", "48", "12px"); },
       "setting 48 (TitleLeft) is \"12px\", which converts to 12"},
      {[](Script& s) { s.Set("s", "48", "0x1F"); },
       "setting 48 (TitleLeft) is \"0x1F\", which converts to 0"},
      {[](Script& s) { s.Set("s", "16", "Start"); },
       "StartButtonText and FinishButtonText are the same"},
      {[](Script& s) { s.Set("s", "39", "3"), s.Set("s", "47", "6"); },
       "FileCount is 3 but section [f] lacks key 3: read as empty, and still counted"},
      {[](Script& s) { s.Set("s", "39", "1"), s.Set("s", "47", "4"); },
       "key 2 of section [f] is never read (FileCount is 1; keys run from 1)"},
      {[](Script& s) { s.Rename("i0", "i1"); },
       "section [i1] is never read (IniCount is 1; items are numbered from 0)"},
      {[](Script& s) { s.Rename("i0", "i1"); },
       "IniCount is 1 but section i0 is missing: read as empty, and still counted"},
      {[](Script& s) { s.Set("s", "43", "3"), s.Set("s", "47", "7"); },
       "RegistryCount is 3 but sections r2, r3 are missing"},
      {[](Script& s) { s.Set("s", "39", "2000000000"), s.Set("s", "47", "2000000003"); },
       "FileCount is 2000000000: only the first 99999 items are planned (100000 in all phases "
       "together)"},
      {[](Script& s) { s.extra = "[f]\r\n1=C:\\x\r\n"; },
       "section [f] appears more than once: only the first is read"},
      {[](Script& s) { s.Lines("f").push_back("1=C:\\x"); },
       "key 1 appears more than once in section [f]: only the first is read"},
      {[](Script& s) { s.extra = "[F1]\r\n0=C:\\x\r\n"; },
       "section [F1] is never read: files are the keys 1, 2, ... of section [f]"},
      {[](Script& s) { s.extra = "[b]\r\n0=C:\\x\r\n"; },
       "section [b] is never read: run before items are the numbered sections b1, b2, ..."},
      {[](Script& s) { s.Set("f", "2", "C:\\Program Files\\Example\\README.TXT"); },
       "f/2 repeats f/1"},
      {[](Script& s) { s.Set("f", "2", "example.exe"); },
       "f/2 example.exe is not a full path: at uninstall time it is taken from the temporary "
       "folder"},
      {[](Script& s) { s.Set("f", "2", ""); }, "f/2 has an empty path: nothing is removed"},
      {[](Script& s) { s.Set("f", "2", "C:\\Users\\bob\\Desktop\\Example.lnk"); },
       "the climb after f/2 C:\\Users\\bob\\Desktop\\Example.lnk can remove "
       "C:\\Users\\bob\\Desktop, a folder of the user's own, when nothing else is left in it"},
      {[](Script& s) { s.Set("f", "2", "C:\\setup.log"); },
       "f/2 C:\\setup.log lies directly in the drive root"},
      {[](Script& s) { s.Set("f", "2", "C:\\Program Files\\readme.txt"); },
       "f/2 C:\\Program Files\\readme.txt lies directly in C:\\Program Files, a folder that holds "
       "the folders of many applications: the climb goes on to it"},
      {[](Script& s) { s.Set("e", "1", "C:\\Users\\bob\\Start Menu\\Programs"); },
       "e/1 names C:\\Users\\bob\\Start Menu\\Programs, a folder of the user's own: it is removed "
       "when empty"},
      {[](Script& s) { s.Set("i0", "0", "C:\\Windows\\example.ini"); },
       "i0 C:\\Windows\\example.ini lies directly in C:\\Windows, a system folder: the climb goes "
       "on to it"},
      {[](Script& s) { s.Set("i0", "0", "example.ini"); },
       "i0 names the ini file example.ini without a folder"},
      {[](Script& s) { s.Set("i0", "2", ""); }, "i0 names no key of the ini file"},
      {[&](Script& s) { extra(s, "2", "C:\\Program Files"); },
       "o1 deletes C:\\Program Files, a folder that holds the folders of many applications, with "
       "everything in it"},
      {[&](Script& s) { extra(s, "2", "C:\\Users\\bob\\"); },
       "o1 deletes C:\\Users\\bob\\, a system folder, with everything in it"},
      {[&](Script& s) { extra(s, "2", "Cache"); }, "o1 deletes Cache with everything in it"},
      {[&](Script& s) { extra(s, "2", "D:"); }, "o1 names the drive D:"},
      {[&](Script& s) { extra(s, "2", "C:\\Program Files\\Example\\Cache"); },
       "e/1 C:\\Program Files\\Example is removed before o1 takes "
       "C:\\Program Files\\Example\\Cache out of it: it is not empty then"},
      {[&](Script& s) { extra(s, "3", "C:\\x"); },
       "o1 removal kind 3 does nothing (0 file, 1 folder, 2 tree)"},
      {[&](Script& s) { extra(s, "tree", "C:\\x"); },
       "o1 removal kind is \"tree\", which converts to 0"},
      {[](Script& s) { s.Set("r1", "0", "7"); },
       "r1 root index 7 is not a registry root (0 to 6): nothing is removed"},
      {[](Script& s) { s.Set("r1", "1", ""); },
       "r1 has an empty key path: the value lies directly under the root"},
      {[](Script& s) {
         // Turns on setting 45 and adds one b1 whose fourth value is the wait flag. TotalSteps 6
         // counts it.
         s.Set("s", "45", "1"), s.Set("s", "47", "6");
         s.Lines("b1") = {"0=C:\\Program Files\\Example\\stop.exe", "1=", "2=0", "3=yes"};
       },
       "b1 wait flag is \"yes\", which converts to 0"},
      {[](Script& s) {
         // Same b1 as above, but with the numeric wait flag 2.
         s.Set("s", "45", "1"), s.Set("s", "47", "6");
         s.Lines("b1") = {"0=C:\\Program Files\\Example\\stop.exe", "1=", "2=0", "3=2"};
       },
       "b1 wait flag 2 does not wait: only 1 waits"},
      {[](Script& s) { s.Set("s", "47", "9"); },
       "TotalSteps is 9 but the run counts 5 items: the bar jumps to full at the end"},
      {[](Script& s) { s.Set("s", "47", "3"); },
       "TotalSteps is 3 but the run counts 5 items: the bar is full 2 items before the end"},
  };
  // Each case starts from a fresh CleanScript, so only its own change can cause the warning.
  for (const auto& c : cases) {
    Script script = CleanScript();
    c.change(script);
    const ToolResult result = Plan(script);
    EXPECT_EQ(result.status, kExitWarnings) << c.warning;
    // Warnings are printed as lines indented by two spaces after "warning: ". The renamed i0 case
    // appears twice because it must give both of its warnings.
    EXPECT_NE(result.out.find("  warning: " + c.warning), std::string::npos) << c.warning << "\n"
                                                                             << result.out;
  }
}

TEST_F(BuilderPlan, AnAbsurdCountIsCappedAndStillPlanned) {
  Script script = CleanScript();
  // Setting UnregisterCount to the largest int. The unregister phase comes before the ini and file
  // phases, so it uses up the whole limit.
  script.Set("s", "42", "2147483647");
  const ToolResult result = Plan(script, {"--lines-only"});
  // With --lines-only, stdout holds only the log lines and the warnings go to err.
  const std::vector<std::string> lines = Lines(result.out);
  // Every library item writes its line, even an empty one: 100000 of them are planned.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Unregistered "), 100000);
  EXPECT_NE(result.err.find("UnregisterCount is 2147483647: only the first 100000 items are "
                            "planned"),
            std::string::npos);
  // The limit holds for all phases together: the phases after it plan nothing.
  EXPECT_NE(result.err.find("FileCount is 2: only the first 0 items are planned"),
            std::string::npos);
}

TEST_F(BuilderPlan, AMissingScriptIsAnError) {
  // A script that cannot be read is an error, and so is plan with no arguments at all.
  const ToolResult result = RunTool({"plan", "--script", Path("absent.ini")});
  EXPECT_EQ(result.status, kExitError);
  EXPECT_NE(result.err.find("cannot read"), std::string::npos);
  EXPECT_EQ(RunTool({"plan"}).status, kExitError);
}

}  // namespace
}  // namespace uninstall::builder
