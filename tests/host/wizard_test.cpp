/*
 * Tests the uninstall wizard window against fake UI components. Each test builds the window,
 * applies a settings table whose text settings hold their own names, shows it, and then drives
 * clicks, key presses and close requests through the fake. It then checks each control's
 * visibility, enabled state and text page by page. The fixture replaces the uninstall run with a
 * stub that processes pending messages and calls an optional hook, so a test can act mid-run;
 * counters of runs entered and finished show whether a run started or was cut short. The fake's
 * answerYes flag answers close questions, and an ended program surfaces as a ProgramEnded
 * exception.
 */
#include "ui/wizard.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/uninstall_run.h"
#include "platform/fake/fake_components.h"
#include "platform/fake/fake_filesystem.h"
#include "platform/fake/fake_fonts.h"
#include "platform/fake/fake_libraries.h"
#include "platform/fake/fake_profile.h"
#include "platform/fake/fake_registry.h"
#include "platform/fake/fake_shell.h"
#include "platform/fake/fake_system.h"
#include "script/settings.h"
#include "ui/wizard_controls.h"

namespace uninstall {
namespace {

// Every text setting holds its own name, so a control's text tells where it came from.
SettingsTable NamedSettings() {
  const std::map<Setting, const char*> names = {
      {WelcomeText, "WelcomeText"},
      {StartButtonText, "StartButtonText"},
      {FolderLabelText, "FolderLabelText"},
      {TitleText, "TitleText"},
      {SubtitleText, "SubtitleText"},
      {DoneTitleText, "DoneTitleText"},
      {DoneSubtitleText, "DoneSubtitleText"},
      {FinishedText, "FinishedText"},
      {CancelQuestionText, "CancelQuestionText"},
      {BackButtonText, "BackButtonText"},
      {CancelButtonText, "CancelButtonText"},
      {FinishButtonText, "FinishButtonText"},
      {FooterText, "FooterText"},
      {FolderText, "FolderText"},
      {WindowCaption, "WindowCaption"},
      {OpenCheckText, "OpenCheckText"},
  };
  SettingsTable settings;
  for (const auto& [setting, name] : names) settings.Set(setting, name);
  // The open flag is on, so the check box is offered. The coordinates test number parsing: "-5"
  // must give a negative left, and "28x" must give 28 with the trailing non-digit dropped, as
  // SettingsPlaceTheTitles expects.
  settings.Set(OfferOpenFlag, "1");
  settings.Set(TitleLeft, "180");
  settings.Set(TitleTop, "12");
  settings.Set(SubtitleLeft, "-5");
  settings.Set(SubtitleTop, "28x");
  return settings;
}

class WizardTest : public ::testing::Test {
 protected:
  // The stub is installed before the window is shown, so any click made after Build reaches Run.
  // The settings are applied with no third argument (std::nullopt).
  void Build() {
    window = BuildWizardWindow(fake, system);
    ApplySettingsToWindow(*window, settings, std::nullopt);
    window->runUninstall = [this] { Run(); };
    ShowWizard(*window);
  }

  // Stands in for the uninstall run: it processes messages like the run and lets the test act
  // from inside it; the wizard then turns to the FinishedPage.
  void Run() {
    // runs counts entries and runsFinished counts only returns past the hook. If the hook throws
    // ProgramEnded, runsFinished stays one behind runs, which YesDuringTheRunEndsItThere checks.
    ++runs;
    // Pumping before and after the hook delivers anything queued, such as the close question that
    // a Cancel click only queues.
    fake.ProcessPendingMessages();
    if (duringRun) duringRun();
    fake.ProcessPendingMessages();
    ++runsFinished;
  }

  // A single main-button click runs the stub and the wizard turns to the FinishedPage. A failing
  // ASSERT_EQ here returns only from this helper, but the test is already marked failed.
  void BuildOnFinishedPage() {
    Build();
    fake.Click(Control::MainButton);
    ASSERT_EQ(runsFinished, 1);
  }

  // Gives "shown enabled Text" or its hidden/disabled variants. A control with empty text ends in
  // a trailing space, as in "shown enabled ".
  std::string Describe(Control control) {
    std::string text = fake.IsVisible(control) ? "shown" : "hidden";
    text += fake.IsEnabled(control) ? " enabled" : " disabled";
    return text + " " + fake.Text(control);
  }

  // Streams the control's number so that a mismatch names the control it came from.
  void ExpectPage(const std::vector<std::pair<Control, std::string>>& page) {
    for (const auto& [control, expected] : page) {
      EXPECT_EQ(Describe(control), expected) << "control " << static_cast<int>(control);
    }
  }

  // The system fake counts endCalls; the components fake records descriptions, questions, the log
  // and focus.
  FakeSystem system;
  FakeComponents fake;
  SettingsTable settings = NamedSettings();
  std::unique_ptr<WizardWindow> window;
  std::function<void()> duringRun;
  int runs = 0;
  int runsFinished = 0;
};

// These controls look the same on the welcome, progress and finished pages. The footer label stays
// disabled while showing FooterText.
const std::vector<std::pair<Control, std::string>> kUnchangedOnEveryPage = {
    {Control::BodyPanel, "shown enabled "},
    {Control::HeaderPanel, "shown enabled "},
    {Control::HeaderImage, "shown enabled "},
    {Control::HeaderHighlightLine, "shown enabled "},
    {Control::HeaderShadowLine, "shown enabled "},
    {Control::FooterRule, "shown enabled "},
    {Control::FooterLabel, "shown disabled FooterText"},
};

// Only builds the window, without applying settings or showing it. Exactly 18 controls are
// described, the window is centred once and it starts hidden.
TEST_F(WizardTest, TheBuiltWindowIsHiddenWithEveryControl) {
  window = BuildWizardWindow(fake, system);
  EXPECT_EQ(&window->layer, &fake);
  EXPECT_EQ(fake.descriptions.size(), 18u);
  EXPECT_EQ(fake.centrings, 1);
  EXPECT_FALSE(fake.IsVisible(Control::Window));
  ASSERT_TRUE(fake.form.has_value());
  EXPECT_EQ(fake.form->clientWidth, 495);
  EXPECT_EQ(fake.form->clientHeight, 359);
  EXPECT_EQ(fake.form->fontFace, "Tahoma");
  EXPECT_EQ(fake.form->fontHeight, -11);
  EXPECT_EQ(fake.form->iconName, "MAINICON");
  // Creation order decides the tab order and which control lies above which.
  std::vector<ControlId> order;
  for (const ControlDescription& description : fake.descriptions) {
    order.push_back(description.control);
    // Every control id must stay below kControlIdLimit.
    EXPECT_LT(description.control, kControlIdLimit);
  }
  EXPECT_EQ(
      order,
      (std::vector<ControlId>{
          Control::FooterLabel, Control::MainButton, Control::CancelButton, Control::BackButton,
          Control::BodyPanel, Control::WelcomeLabel, Control::FolderLabel, Control::OpenCheckBox,
          Control::LogList, Control::ProgressBar, Control::FolderBox, Control::HeaderPanel,
          Control::TitleLabel, Control::SubtitleLabel, Control::HeaderImage,
          Control::HeaderHighlightLine, Control::HeaderShadowLine, Control::FooterRule}));
  EXPECT_EQ(fake.backgrounds[Control::FolderBox], kColorButtonFace);
}

// The shadow line sits one row above the highlight line, and both rows are checked after Build.
TEST_F(WizardTest, HeaderLinesStackOnTheBottomEdgeInCreationOrder) {
  Build();
  EXPECT_EQ(fake.state(Control::HeaderHighlightLine).top, 59);
  EXPECT_EQ(fake.state(Control::HeaderShadowLine).top, 58);
  EXPECT_EQ(fake.SizeOf(Control::HeaderShadowLine).width, 497);
}

TEST_F(WizardTest, EachPageShowsItsControls) {
  std::vector<std::pair<Control, std::string>> welcome = {
      {Control::Window, "shown enabled WindowCaption"},
      {Control::WelcomeLabel, "shown enabled WelcomeText"},
      {Control::FolderLabel, "shown enabled FolderLabelText"},
      {Control::FolderBox, "shown enabled FolderText"},
      {Control::OpenCheckBox, "shown enabled OpenCheckText"},
      {Control::LogList, "hidden enabled "},
      {Control::ProgressBar, "hidden enabled "},
      {Control::BackButton, "hidden disabled BackButtonText"},
      {Control::MainButton, "shown enabled StartButtonText"},
      {Control::CancelButton, "shown enabled CancelButtonText"},
      {Control::TitleLabel, "shown enabled TitleText"},
      {Control::SubtitleLabel, "shown enabled SubtitleText"},
  };
  // The progress page exists only while the run is going, so it is checked from inside duringRun.
  std::vector<std::pair<Control, std::string>> progress = {
      {Control::WelcomeLabel, "hidden enabled WelcomeText"},
      {Control::FolderLabel, "hidden enabled FolderLabelText"},
      {Control::FolderBox, "hidden enabled FolderText"},
      {Control::OpenCheckBox, "hidden enabled OpenCheckText"},
      {Control::LogList, "shown enabled "},
      {Control::ProgressBar, "shown enabled "},
      {Control::BackButton, "shown disabled BackButtonText"},
      {Control::MainButton, "shown disabled StartButtonText"},
      {Control::CancelButton, "shown enabled CancelButtonText"},
      {Control::TitleLabel, "shown enabled TitleText"},
      {Control::SubtitleLabel, "shown enabled SubtitleText"},
  };
  // The finished page reuses WelcomeLabel to show FinishedText, relabels the main button and
  // disables Cancel and Back.
  std::vector<std::pair<Control, std::string>> finished = {
      {Control::WelcomeLabel, "shown enabled FinishedText"},
      {Control::FolderLabel, "hidden enabled FolderLabelText"},
      {Control::FolderBox, "hidden enabled FolderText"},
      {Control::OpenCheckBox, "hidden enabled OpenCheckText"},
      {Control::LogList, "hidden enabled "},
      {Control::ProgressBar, "hidden enabled "},
      {Control::BackButton, "shown disabled BackButtonText"},
      {Control::MainButton, "shown enabled FinishButtonText"},
      {Control::CancelButton, "shown disabled CancelButtonText"},
      {Control::TitleLabel, "shown enabled DoneTitleText"},
      {Control::SubtitleLabel, "shown enabled DoneSubtitleText"},
  };
  Build();
  ExpectPage(welcome);
  ExpectPage(kUnchangedOnEveryPage);
  EXPECT_EQ(fake.Focus(), Control::MainButton);
  // The check box starts checked on the welcome page.
  EXPECT_TRUE(fake.IsChecked(Control::OpenCheckBox));
  duringRun = [&] {
    ExpectPage(progress);
    ExpectPage(kUnchangedOnEveryPage);
  };
  fake.Click(Control::MainButton);
  EXPECT_EQ(runs, 1);
  ExpectPage(finished);
  ExpectPage(kUnchangedOnEveryPage);
  EXPECT_EQ(fake.Focus(), Control::WelcomeLabel);
  // Finishing the run moves the focus to WelcomeLabel but does not end the program.
  EXPECT_EQ(system.endCalls, 0);
}

// Flags set to "0" hide the check box and the header image, and the check box stays hidden after
// the run.
TEST_F(WizardTest, SettingsPlaceTheTitlesAndTheCheckBoxAndImageFollowTheirFlags) {
  settings.Set(OfferOpenFlag, "0");
  settings.Set(HasBitmap, "0");
  Build();
  EXPECT_FALSE(fake.IsVisible(Control::OpenCheckBox));
  EXPECT_FALSE(fake.IsVisible(Control::HeaderImage));
  EXPECT_EQ(fake.state(Control::TitleLabel).left, 180);
  EXPECT_EQ(fake.state(Control::TitleLabel).top, 12);
  EXPECT_EQ(fake.state(Control::SubtitleLabel).left, -5);
  EXPECT_EQ(fake.state(Control::SubtitleLabel).top, 28);
  fake.Click(Control::MainButton);
  EXPECT_FALSE(fake.IsVisible(Control::OpenCheckBox));

  // A second window gets its own FakeComponents, so its state does not mix with the first. With
  // empty settings, an empty flag counts as on and missing coordinates give 0.
  FakeComponents other;
  SettingsTable empty;
  auto second = BuildWizardWindow(other, system);
  ApplySettingsToWindow(*second, empty, std::nullopt);
  EXPECT_TRUE(other.IsVisible(Control::OpenCheckBox));  // "" is on
  EXPECT_TRUE(other.IsVisible(Control::HeaderImage));
  EXPECT_EQ(other.state(Control::TitleLabel).left, 0);
  EXPECT_EQ(other.state(Control::TitleLabel).top, 0);
}

// Fitted controls resize to their text whenever it is set, with no new Build. With empty text, the
// labels are 0x0 but the check box keeps 24 pixels of width; "Open" grows it to 48x13.
TEST_F(WizardTest, FittedControlsFollowTheirText) {
  settings.Set(FooterText, "");
  settings.Set(FolderLabelText, "");
  settings.Set(OpenCheckText, "");
  Build();
  const auto size = [&](Control control) {
    const Extent extent = fake.SizeOf(control);
    return std::to_string(extent.width) + "x" + std::to_string(extent.height);
  };
  EXPECT_EQ(size(Control::FooterLabel), "0x0");
  EXPECT_EQ(size(Control::FolderLabel), "0x0");
  EXPECT_EQ(size(Control::OpenCheckBox), "24x0");
  EXPECT_TRUE(fake.IsVisible(Control::OpenCheckBox));
  fake.SetText(Control::OpenCheckBox, "Open");
  fake.SetText(Control::FooterLabel, "A & B");
  EXPECT_EQ(size(Control::OpenCheckBox), "48x13");
  EXPECT_EQ(size(Control::FooterLabel), "30x13");
  // WelcomeLabel keeps its fixed size whatever its text.
  EXPECT_EQ(size(Control::WelcomeLabel), "451x57");  // not fitted
}

// The main button's action is chosen by comparing its text with FinishButtonText. When the two
// match on the welcome page, the first click ends the program without running and the welcome page
// stays up.
TEST_F(WizardTest, StartTextEqualToFinishTextEndsOnTheFirstClick) {
  settings.Set(FinishButtonText, "StartButtonText");
  Build();
  EXPECT_THROW(fake.Click(Control::MainButton), ProgramEnded);
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(fake.IsVisible(Control::FolderBox));
}

TEST_F(WizardTest, FinishedPageButtonEndsTheProgramByClickAndByEnter) {
  BuildOnFinishedPage();
  EXPECT_THROW(fake.Click(Control::MainButton), ProgramEnded);
  EXPECT_THROW(fake.PressKey(Key::Enter), ProgramEnded);
  EXPECT_EQ(runs, 1);
}

// Only the case differs, so the texts are unequal and the click runs the uninstall.
TEST_F(WizardTest, FinishedTextComparesByteForByte) {
  settings.Set(FinishButtonText, "startbuttontext");
  Build();
  fake.Click(Control::MainButton);
  EXPECT_EQ(runs, 1);
}

// Outcomes are checked in order End, Run, Question, with later ones taking precedence: a raised
// question outranks a run.
enum class Outcome { Nothing, Run, Question, End };

struct KeyCase {
  const char* name;
  bool finishedPage;
  Control focus;
  Key key;
  Outcome outcome;
};

class WizardKeyTest : public WizardTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(WizardKeyTest, KeyActsByPageAndFocus) {
  const KeyCase& test = GetParam();
  if (test.finishedPage) {
    BuildOnFinishedPage();
  } else {
    Build();
  }
  fake.SetFocus(test.focus);
  ASSERT_EQ(fake.Focus(), test.focus);
  const int runsBefore = runs;
  Outcome outcome = Outcome::Nothing;
  try {
    fake.PressKey(test.key);
    // The cancel question is only queued, so messages are pumped before the outcome is read.
    fake.ProcessPendingMessages();
  } catch (const ProgramEnded&) {
    outcome = Outcome::End;
  }
  if (runs > runsBefore) outcome = Outcome::Run;
  if (!fake.questions.empty()) outcome = Outcome::Question;
  EXPECT_EQ(outcome, test.outcome);
}

// On the welcome page, Enter runs from the main button or folder box but does nothing on Cancel or
// the check box, and Esc asks wherever the focus is. On the finished page, Esc does nothing and
// Enter ends the program even with focus on WelcomeLabel.
INSTANTIATE_TEST_SUITE_P(
    Keys, WizardKeyTest,
    ::testing::Values(
        KeyCase{"EnterOnMainButton", false, Control::MainButton, Key::Enter, Outcome::Run},
        KeyCase{"EnterOnFolderBox", false, Control::FolderBox, Key::Enter, Outcome::Run},
        KeyCase{"EnterOnCancelButton", false, Control::CancelButton, Key::Enter, Outcome::Nothing},
        KeyCase{"EnterOnCheckBox", false, Control::OpenCheckBox, Key::Enter, Outcome::Nothing},
        KeyCase{"EscOnMainButton", false, Control::MainButton, Key::Escape, Outcome::Question},
        KeyCase{"EscOnCheckBox", false, Control::OpenCheckBox, Key::Escape, Outcome::Question},
        KeyCase{"EscOnFinishedPage", true, Control::MainButton, Key::Escape, Outcome::Nothing},
        KeyCase{"EnterOnFinishedPage", true, Control::WelcomeLabel, Key::Enter, Outcome::End}),
    [](const auto& test) { return std::string(test.param.name); });

// Enter in the folder box moves the focus to MainButton on key-down, and only the key-up clicks
// it.
TEST_F(WizardTest, EnterMovesTheFocusOnKeyDownAndClicksOnKeyUp) {
  Build();
  fake.SetFocus(Control::FolderBox);
  fake.KeyDown(Key::Enter);
  EXPECT_EQ(fake.Focus(), Control::MainButton);
  EXPECT_EQ(runs, 0);
  fake.KeyUp(Key::Enter);
  EXPECT_EQ(runs, 1);
}

TEST_F(WizardTest, AKeyThatWentDownElsewhereDoesNotClick) {
  Build();
  // The close box asks; the user answers No with Enter in the box, whose key-up reaches the
  // window with the focus still on MainButton.
  EXPECT_FALSE(fake.RequestClose());
  // Key-ups whose key-downs the window never saw must neither click nor ask. The single question
  // recorded is the one from RequestClose.
  fake.KeyUp(Key::Enter);
  fake.KeyUp(Key::Escape);
  fake.ProcessPendingMessages();
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(fake.questions.size(), 1u);
}

// Each recorded question is the cancel text joined to the current window caption with "|". The
// caption is read at the moment of asking, as the changed caption shows, and the finished page
// still asks.
TEST_F(WizardTest, CloseQuestionOnEveryPage) {
  Build();
  const std::string question = "CancelQuestionText|WindowCaption";
  EXPECT_FALSE(fake.RequestClose());  // answered No
  EXPECT_EQ(fake.questions, std::vector<std::string>{question});
  EXPECT_TRUE(fake.IsVisible(Control::FolderBox));
  EXPECT_FALSE(fake.loopEnded);

  duringRun = [&] { EXPECT_FALSE(fake.RequestClose()); };
  fake.Click(Control::MainButton);
  EXPECT_EQ(runsFinished, 1);
  EXPECT_EQ(fake.questions.size(), 2u);

  fake.SetText(Control::Window, "Other caption");
  EXPECT_FALSE(fake.RequestClose());
  EXPECT_EQ(fake.questions.back(), "CancelQuestionText|Other caption");
  EXPECT_EQ(fake.Text(Control::MainButton), "FinishButtonText");
  fake.answerYes = true;
  EXPECT_THROW(fake.RequestClose(), ProgramEnded);
}

// Clicking Cancel only queues the question. It is asked when messages are pumped, and a Yes then
// ends the program before any run.
TEST_F(WizardTest, YesOnTheWelcomePageEndsWithoutRunning) {
  Build();
  fake.answerYes = true;
  fake.Click(Control::CancelButton);
  EXPECT_TRUE(fake.questions.empty());  // only queued
  EXPECT_THROW(fake.ProcessPendingMessages(), ProgramEnded);
  EXPECT_EQ(runs, 0);
}

// Esc during the run asks once; answering No lets the stub return normally.
TEST_F(WizardTest, EscDuringTheRunAsksAndNoLetsTheRunFinish) {
  Build();
  duringRun = [&] {
    fake.PressKey(Key::Escape);
    fake.ProcessPendingMessages();
  };
  fake.Click(Control::MainButton);
  EXPECT_EQ(fake.questions.size(), 1u);
  EXPECT_EQ(runsFinished, 1);
}

// A Yes inside the run throws out of the stub, so runsFinished stays 0 and the system's end is
// called once.
TEST_F(WizardTest, YesDuringTheRunEndsItThere) {
  Build();
  fake.answerYes = true;
  duringRun = [&] { fake.Click(Control::CancelButton); };
  EXPECT_THROW(fake.Click(Control::MainButton), ProgramEnded);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(runsFinished, 0);
  EXPECT_EQ(system.endCalls, 1);
}

// A close request arriving while the question box is open returns false without asking again. Once
// the box is gone, a new request asks as usual.
TEST_F(WizardTest, ARequestWhileTheQuestionIsOpenAsksNothingMore) {
  Build();
  // The box's own message loop delivers a second queued request.
  fake.onAsk = [&] { EXPECT_FALSE(fake.RequestClose()); };
  EXPECT_FALSE(fake.RequestClose());
  EXPECT_EQ(fake.questions.size(), 1u);
  fake.onAsk = nullptr;
  EXPECT_FALSE(fake.RequestClose());
  EXPECT_EQ(fake.questions.size(), 2u);
}

// The real run, over fakes of every service, leaves the window on the FinishedPage.
TEST_F(WizardTest, TheRealRunEndsOnTheFinishedPage) {
  FakeFileSystem files;
  FakeProfile profile{files};
  FakeRegistry registry;
  FakeShell shell;
  FakeLibraries libraries;
  FakeFonts fonts;
  Services services{files, profile, registry, shell, libraries, fonts, system};
  const char* original = "C:\\Program Files\\Example\\uninst.ini";
  const char* copy = "C:\\users\\root\\Temp\\Uninstall.ini";
  files.AddFile(original, "[s]\n");
  files.AddFile(copy, "[s]\n");
  ScriptReader script{profile, copy};
  settings.Set(DeletedFileText, "Deleted");
  RunContext run{services, fake, script, settings, original, copy};
  window = BuildWizardWindow(fake, system);
  ApplySettingsToWindow(*window, settings, std::nullopt);
  window->runUninstall = [&] { RunUninstall(run); };
  ShowWizard(*window);
  fake.Click(Control::MainButton);
  EXPECT_EQ(fake.log.front(), std::string("Deleted ") + original);
  EXPECT_EQ(fake.log.back(), "DoneTitleText");
  EXPECT_FALSE(files.Exists(copy));
  EXPECT_EQ(Describe(Control::MainButton), "shown enabled FinishButtonText");
  EXPECT_EQ(Describe(Control::CancelButton), "shown disabled CancelButtonText");
  EXPECT_EQ(Describe(Control::WelcomeLabel), "shown enabled FinishedText");
  EXPECT_FALSE(fake.IsVisible(Control::LogList));
  EXPECT_THROW(fake.PressKey(Key::Enter), ProgramEnded);
}

// Clicks and Enter made inside the run do not start a second run, because the main button is
// disabled on the progress page.
TEST_F(WizardTest, MainButtonCannotStartASecondRun) {
  Build();
  duringRun = [&] {
    fake.Click(Control::MainButton);
    fake.PressKey(Key::Enter);
  };
  fake.Click(Control::MainButton);
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace uninstall
