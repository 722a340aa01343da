#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace uninstall {

class ScriptReader;

// Indexes of section "s" by role. The unnamed indexes (5, 9, 33 to 36, 40) are read and unused.
enum Setting : int {
  WelcomeText = 0,
  StartButtonText = 1,
  FolderLabelText = 2,
  TitleText = 3,
  SubtitleText = 4,
  DoneTitleText = 6,
  DoneSubtitleText = 7,
  DeletedFileText = 8,
  RemovedFolderText = 10,
  FinishedText = 11,
  CancelQuestionText = 12,
  UnregisteredText = 13,
  BackButtonText = 14,
  CancelButtonText = 15,
  FinishButtonText = 16,
  FooterText = 17,
  FolderText = 18,
  GradientFromColor = 19,
  GradientToColor = 20,
  BitmapTransparent = 21,
  BitmapLeft = 22,
  BitmapTop = 23,
  WindowCaption = 24,
  CloseAppFlag = 25,
  AppWindowCaption = 26,
  PartialCaptionMatch = 27,
  OfferOpenFlag = 28,
  OpenTarget = 29,
  OpenCheckText = 30,
  HasBitmap = 31,
  UseGradient = 32,
  FolderCount = 37,
  FontCount = 38,
  FileCount = 39,
  ExtraCount = 41,
  UnregisterCount = 42,
  RegistryCount = 43,
  IniCount = 44,
  RunBeforeCount = 45,
  RunAfterCount = 46,
  TotalSteps = 47,
  TitleLeft = 48,
  TitleTop = 49,
  SubtitleLeft = 50,
  SubtitleTop = 51,
};
constexpr int kSettingCount = 52;

// Optional sign, then decimal digits up to the first other character, wrapping in 32 bits.
// No blanks are skipped; a text without a leading digit gives 0.
int32_t TextAsInt(const std::string& text);

// The 52 texts of section "s", as the script reader delivered them.
class SettingsTable {
 public:
  // Reads keys "0" to "51" of section "s"; the reader keeps "s" as its current section.
  void Load(ScriptReader& reader);
  const std::string& Text(int index) const { return entries_[index]; }
  void Set(int index, const std::string& text) { entries_[index] = text; }
  // False only for the exact text "0".
  bool SettingIsOn(int index) const { return entries_[index] != "0"; }
  int32_t SettingAsInt(int index) const { return TextAsInt(entries_[index]); }

 private:
  std::array<std::string, kSettingCount> entries_;
};

}  // namespace uninstall
