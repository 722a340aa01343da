/*
 * Tests of the registry fake on its own. They cover the trace lines a climb produces, how the
 * listing merges keys that differ only in case under the spelling first written, and how values
 * under an unnamed root stay out of the listing. A denied key fails to open while its parent
 * opens.
 */
#include "platform/fake/fake_registry.h"

#include <gtest/gtest.h>

namespace uninstall {
namespace {

constexpr uint32_t kCurrentUser = 0x80000001u;

TEST(FakeRegistry, TracesTheCallsOfAClimb) {
  Trace trace;
  FakeRegistry registry(&trace);
  registry.SetValue(kCurrentUser, "Software\\App", "Name", "1");
  RegistryKey key = registry.OpenKey(kCurrentUser, "Software\\App");
  registry.DeleteValue(key, "Name");
  EXPECT_TRUE(registry.DeleteOpenedKey(key));
  registry.CloseKey(key);
  // Reopening after the deletion fails; the close of that failed handle and the delete on key 0
  // add nothing, so the expected trace ends at the failed open.
  key = registry.OpenKey(kCurrentUser, "Software\\App");
  registry.CloseKey(key);
  registry.DeleteValue(0, "Name");  // the key 0 records nothing
  EXPECT_EQ(trace.calls, (std::vector<std::string>{"regopen 80000001 Software\\App ok",
                                                   "regdelvalue Name", "regdelkey ok", "regclose",
                                                   "regopen 80000001 Software\\App fail"}));
  EXPECT_EQ(registry.OpenHandleCount(), 0u);
}

TEST(FakeRegistry, ListingShowsKeysAndValuesAsFirstWritten) {
  FakeRegistry registry;
  registry.SetValue(0x80000002u, "Software\\Fonts", "Example Sans (TrueType)", "ex.ttf");
  registry.SetValue(kCurrentUser, "Software\\App", "", "default");
  // The same key and value in other case: the data changes, but the key keeps the spelling
  // Software\App.
  registry.SetValue(kCurrentUser, "SOFTWARE\\app", "", "changed");
  registry.SetValue(0x80000007u, "Software", "Lost", "1");  // no such root
  EXPECT_EQ(registry.Listing(),
            (std::vector<std::string>{"HKCU\\Software\\", "HKCU\\Software\\App\\",
                                      "HKCU\\Software\\App\\=changed", "HKLM\\Software\\",
                                      "HKLM\\Software\\Fonts\\",
                                      "HKLM\\Software\\Fonts\\Example Sans (TrueType)=ex.ttf"}));
}

TEST(FakeRegistry, DeniedKeyDoesNotOpen) {
  FakeRegistry registry;
  registry.SetValue(kCurrentUser, "Software\\Locked", "Name", "1");
  registry.DenyAccess(kCurrentUser, "Software\\Locked");
  // The denied key returns 0 even when spelled in another case, while Software above it opens.
  EXPECT_EQ(registry.OpenKey(kCurrentUser, "software\\locked"), 0u);
  EXPECT_NE(registry.OpenKey(kCurrentUser, "Software"), 0u);
}

}  // namespace
}  // namespace uninstall
