/*
 * Builds section names from a letter and an item number, and reads one action item's keys into a
 * plain struct. Each item reader first moves the reader's current section, so later Text or Int
 * calls on that reader read the item's section until another is selected. List sections work
 * differently: SelectListSection chooses one shared section, and ReadListItem then only picks a
 * key by number.
 */
#include "script/action_sections.h"

#include "script/phases.h"
#include "text/decimal.h"

namespace uninstall {
namespace {

// The numbered section of one item of a phase ("i0", "r1", ...).
void SelectItemSection(ScriptReader& script, Phase phase, int32_t number) {
  // The letter comes from the phase table, so this serves phases with a single letter; ReadRunItem
  // takes its letter as an argument because it serves both "b" and "a".
  script.SelectSection(NumberedSection(SectionsOf(phase).letter, number));
}

}  // namespace

std::string NumberedSection(char letter, int32_t number) {
  // No padding or sign handling beyond DecimalText: letter 'r' and number 12 give "r12".
  return std::string(1, letter) + DecimalText(number);
}

RunItem ReadRunItem(ScriptReader& script, char letter, int32_t number) {
  script.SelectSection(NumberedSection(letter, number));
  RunItem item;
  item.file = script.Text("0");
  item.parameters = script.Text("1");
  item.showCommand = script.Int("2");
  item.waitFlag = script.Int("3");
  return item;
}

IniItem ReadIniItem(ScriptReader& script, int32_t number) {
  SelectItemSection(script, Phase::Ini, number);
  IniItem item;
  item.file = script.Text("0");
  item.section = script.Text("1");
  item.key = script.Text("2");
  return item;
}

RegistryItem ReadRegistryItem(ScriptReader& script, int32_t number) {
  SelectItemSection(script, Phase::Registry, number);
  RegistryItem item;
  item.rootIndex = script.Int("0");
  item.keyPath = script.Text("1");
  item.valueName = script.Text("2");
  return item;
}

FontItem ReadFontItem(ScriptReader& script, int32_t number) {
  SelectItemSection(script, Phase::Fonts, number);
  FontItem item;
  item.valueName = script.Text("0");
  item.file = script.Text("1");
  return item;
}

ExtraItem ReadExtraItem(ScriptReader& script, int32_t number) {
  SelectItemSection(script, Phase::Extra, number);
  ExtraItem item;
  item.kind = script.Int("0");
  item.path = script.Text("1");
  return item;
}

void SelectListSection(ScriptReader& script, char letter) {
  script.SelectSection(std::string(1, letter));
}

std::string ReadListItem(ScriptReader& script, int32_t number) {
  return script.Text(DecimalText(number));
}

}  // namespace uninstall
