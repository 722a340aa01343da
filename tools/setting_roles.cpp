/*
 * Gives every setting index a name and a kind. The table kNamed pairs enum indexes with roles.
 * BuildRoles starts from an array of kSettingCount unused, unnamed roles and overlays the table's
 * entries on it. Roles builds that array once, on first use. RoleOf indexes the array,
 * SettingIndexByName searches the table by exact name, and SettingLabel formats an index for
 * messages.
 */
#include "tools/setting_roles.h"

#include <array>

namespace uninstall::builder {
namespace {

using K = SettingKind;

// Each role carries its own enum index, so the order of table rows does not matter.
struct NamedRole {
  Setting index;
  SettingRole role;
};

// Keyed by the enum, so the table cannot drift from the indexes the uninstaller reads.
constexpr NamedRole kNamed[] = {
    {WelcomeText, {"WelcomeText", K::Text}},
    {StartButtonText, {"StartButtonText", K::Text}},
    {FolderLabelText, {"FolderLabelText", K::Text}},
    {TitleText, {"TitleText", K::Text}},
    {SubtitleText, {"SubtitleText", K::Text}},
    {DoneTitleText, {"DoneTitleText", K::Text}},
    {DoneSubtitleText, {"DoneSubtitleText", K::Text}},
    {DeletedFileText, {"DeletedFileText", K::Text}},
    {RemovedFolderText, {"RemovedFolderText", K::Text}},
    {FinishedText, {"FinishedText", K::Text}},
    {CancelQuestionText, {"CancelQuestionText", K::Text}},
    {UnregisteredText, {"UnregisteredText", K::Text}},
    {BackButtonText, {"BackButtonText", K::Text}},
    {CancelButtonText, {"CancelButtonText", K::Text}},
    {FinishButtonText, {"FinishButtonText", K::Text}},
    {FooterText, {"FooterText", K::Text}},
    {FolderText, {"FolderText", K::Text}},
    {GradientFromColor, {"GradientFromColor", K::Color}},
    {GradientToColor, {"GradientToColor", K::Color}},
    {BitmapTransparent, {"BitmapTransparent", K::Flag}},
    {BitmapLeft, {"BitmapLeft", K::Integer}},
    {BitmapTop, {"BitmapTop", K::Integer}},
    {WindowCaption, {"WindowCaption", K::Text}},
    {CloseAppFlag, {"CloseAppFlag", K::Flag}},
    {AppWindowCaption, {"AppWindowCaption", K::Text}},
    {PartialCaptionMatch, {"PartialCaptionMatch", K::Flag}},
    {OfferOpenFlag, {"OfferOpenFlag", K::Flag}},
    {OpenTarget, {"OpenTarget", K::Text}},
    {OpenCheckText, {"OpenCheckText", K::Text}},
    {HasBitmap, {"HasBitmap", K::Flag}},
    {UseGradient, {"UseGradient", K::Flag}},
    {FolderCount, {"FolderCount", K::Count}},
    {FontCount, {"FontCount", K::Count}},
    {FileCount, {"FileCount", K::Count}},
    {ExtraCount, {"ExtraCount", K::Count}},
    {UnregisterCount, {"UnregisterCount", K::Count}},
    {RegistryCount, {"RegistryCount", K::Count}},
    {IniCount, {"IniCount", K::Count}},
    {RunBeforeCount, {"RunBeforeCount", K::Count}},
    {RunAfterCount, {"RunAfterCount", K::Count}},
    {TotalSteps, {"TotalSteps", K::Count}},
    {TitleLeft, {"TitleLeft", K::Integer}},
    {TitleTop, {"TitleTop", K::Integer}},
    {SubtitleLeft, {"SubtitleLeft", K::Integer}},
    {SubtitleTop, {"SubtitleTop", K::Integer}},
};

std::array<SettingRole, kSettingCount> BuildRoles() {
  std::array<SettingRole, kSettingCount> roles;
  // An index missing from kNamed stays Unused with an empty name. If an index were listed twice,
  // the later row would win.
  roles.fill(SettingRole{"", K::Unused});
  // Every named.index must be below kSettingCount, because std::array's operator[] does not check
  // its argument.
  for (const NamedRole& named : kNamed) roles[named.index] = named.role;
  return roles;
}

const std::array<SettingRole, kSettingCount>& Roles() {
  // A function-local static, so the array is built once, on the first call, and every call gets
  // the same array.
  static const std::array<SettingRole, kSettingCount> roles = BuildRoles();
  return roles;
}

}  // namespace

// The index is not range-checked, so callers must keep it between 0 and kSettingCount - 1.
const SettingRole& RoleOf(int index) { return Roles()[index]; }

int SettingIndexByName(const std::string& name) {
  for (const NamedRole& named : kNamed) {
    // The comparison is exact and case-sensitive. Unused indexes are not in kNamed, so even ""
    // gives -1.
    if (name == named.role.name) return named.index;
  }
  return -1;
}

std::string SettingLabel(int index) {
  const std::string name = RoleOf(index).name;
  // A named role prints as the number followed by its name in parentheses. An unused role has the
  // name "", so only the number is printed.
  return name.empty() ? std::to_string(index) : std::to_string(index) + " (" + name + ")";
}

}  // namespace uninstall::builder
