/*
 * Tests of deleting a registry value and then climbing toward the root, deleting each key left
 * empty. AddKeys builds one tree and kUntouched is its listing, so each test states the end state
 * as that listing minus what was removed. The climb is checked through the filtered trace, the
 * window log and the open-handle count. That count must return to zero whether the climb ends
 * normally, at a denied key or at a listing failure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "engine/registry_removal.h"
#include "host/engine_fixture.h"

namespace uninstall {
namespace {

using Lines = std::vector<std::string>;

constexpr uint32_t kHkcu = 0x80000001u;

TEST(EngineRegistry, RootNamesAndHandles) {
  // Indexes 0..6 name the seven roots, and 7 has no name; the handle is 0x80000000 plus the index
  // in 32 bits, so -1 wraps to 0x7FFFFFFF and INT32_MIN to 0.
  const struct {
    int32_t index;
    const char* name;
    uint32_t handle;
  } cases[] = {
      {0, "HKCR", 0x80000000u}, {1, "HKCU", 0x80000001u}, {2, "HKLM", 0x80000002u},
      {3, "HKU", 0x80000003u},  {4, "HKPD", 0x80000004u}, {5, "HKCC", 0x80000005u},
      {6, "HKDD", 0x80000006u}, {7, "", 0x80000007u},     {-1, "", 0x7FFFFFFFu},
      {INT32_MIN, "", 0u},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RootShortName(c.index), c.name) << c.index;
    EXPECT_EQ(RootHandle(c.index), c.handle) << c.index;
  }
}

// Software holds another key, so every climb ends there at the latest.
void AddKeys(FakeRegistry& registry) {
  // Other keeps Software non-empty, so no climb can delete it.
  registry.SetValue(kHkcu, "Software\\Other", "Keep", "1");
  registry.SetValue(kHkcu, "Software\\Example\\App\\Settings", "LastFile", "a.txt");
  // Two values in one key: deleting one of them leaves Two\Settings non-empty.
  registry.SetValue(kHkcu, "Software\\Two\\Settings", "LastFile", "a.txt");
  registry.SetValue(kHkcu, "Software\\Two\\Settings", "Other", "b");
  registry.SetValue(kHkcu, "Software\\Unnamed", "Name", "x");
  // A default value with an empty name sits beside a named one.
  registry.SetValue(kHkcu, "Software\\Unnamed", "", "default");
  // An empty key that no test starts from; it must survive the other climbs.
  registry.AddKey(kHkcu, "Software\\Empty");
  // A forward slash is part of one key name, not a second level.
  registry.SetValue(kHkcu, "Software\\Slash\\A/B", "V", "1");
  // Values directly on the root, one of them its default.
  registry.SetValue(kHkcu, "", "RootValue", "r");
  registry.SetValue(kHkcu, "", "", "root default");
}

// Keys end in a backslash and values read as name=data, the default value with an empty name;
// entries appear sorted by path.
const Lines kUntouched = {
    "HKCU\\=root default",
    "HKCU\\RootValue=r",
    "HKCU\\Software\\",
    "HKCU\\Software\\Empty\\",
    "HKCU\\Software\\Example\\",
    "HKCU\\Software\\Example\\App\\",
    "HKCU\\Software\\Example\\App\\Settings\\",
    "HKCU\\Software\\Example\\App\\Settings\\LastFile=a.txt",
    "HKCU\\Software\\Other\\",
    "HKCU\\Software\\Other\\Keep=1",
    "HKCU\\Software\\Slash\\",
    "HKCU\\Software\\Slash\\A/B\\",
    "HKCU\\Software\\Slash\\A/B\\V=1",
    "HKCU\\Software\\Two\\",
    "HKCU\\Software\\Two\\Settings\\",
    "HKCU\\Software\\Two\\Settings\\LastFile=a.txt",
    "HKCU\\Software\\Two\\Settings\\Other=b",
    "HKCU\\Software\\Unnamed\\",
    "HKCU\\Software\\Unnamed\\=default",
    "HKCU\\Software\\Unnamed\\Name=x",
};

// The root itself: an empty key path works on it, and the climb cannot go above it.
TEST(EngineRegistry, AnEmptyKeyPathWorksOnTheRootAndStopsThere) {
  EngineFixture f;
  AddKeys(f.registry);
  // The empty path puts two backslashes between root and value name in the log, and nothing above
  // the root is climbed.
  DeleteRegistryValueAndPrune(f.run, 1, "", "RootValue");
  EXPECT_EQ(f.window.log, Lines{"HKCU\\\\RootValue"});
  Lines expected = kUntouched;
  // Only RootValue goes; the root's default value and Software remain.
  expected.erase(std::find(expected.begin(), expected.end(), "HKCU\\RootValue=r"));
  EXPECT_EQ(f.registry.Listing(), expected);
  EXPECT_EQ(f.registry.OpenHandleCount(), 0u);
}

// Each round closes the key and opens the parent path afresh; the climb ends at Software.
TEST(EngineRegistry, ClimbCallsInOrder) {
  EngineFixture f;
  AddKeys(f.registry);
  f.trace.Clear();
  // Settings loses its only value, is reopened and deleted; App and Example are then reopened and
  // deleted in turn. Software opens and closes without a delete because Other remains, and the log
  // line comes before the value deletion.
  DeleteRegistryValueAndPrune(f.run, 1, "Software\\Example\\App\\Settings", "LastFile");
  EXPECT_EQ(f.Calls({"regopen", "regdelvalue", "regdelkey", "regclose", "append"}),
            (Lines{
                "regopen 80000001 Software\\Example\\App\\Settings ok",
                "append HKCU\\Software\\Example\\App\\Settings\\LastFile",
                "regdelvalue LastFile",
                "regclose",
                "regopen 80000001 Software\\Example\\App\\Settings ok",
                "regdelkey ok",
                "regclose",
                "regopen 80000001 Software\\Example\\App ok",
                "regdelkey ok",
                "regclose",
                "regopen 80000001 Software\\Example ok",
                "regdelkey ok",
                "regclose",
                "regopen 80000001 Software ok",
                "regclose",
            }));
}

TEST(EngineRegistry, AKeyThatMayNotBeWrittenStaysAsItIs) {
  EngineFixture f;
  AddKeys(f.registry);
  // The denied key never opens, so the value and every key stay, yet the item is still logged.
  f.registry.DenyAccess(kHkcu, "Software\\Example\\App\\Settings");
  DeleteRegistryValueAndPrune(f.run, 1, "Software\\Example\\App\\Settings", "LastFile");
  EXPECT_EQ(f.window.log, Lines{"HKCU\\Software\\Example\\App\\Settings\\LastFile"});
  EXPECT_EQ(f.registry.Listing(), kUntouched);
}

// A key whose names cannot all be listed may hold more than was seen: the climb stops there,
// whether the listing fails at the emptied key itself or at a parent.
TEST(EngineRegistry, AListingErrorStopsTheClimb) {
  // The listing fails once at Settings itself and once at its parent App. Either way the value is
  // gone, the failing key and Example above it stay, and no handle is left open.
  for (const char* failing : {"Software\\Example\\App\\Settings", "Software\\Example\\App"}) {
    SCOPED_TRACE(failing);
    EngineFixture f;
    AddKeys(f.registry);
    f.registry.FailListing(kHkcu, failing);
    DeleteRegistryValueAndPrune(f.run, 1, "Software\\Example\\App\\Settings", "LastFile");
    EXPECT_TRUE(f.registry.HasKey(kHkcu, failing));
    EXPECT_TRUE(f.registry.HasKey(kHkcu, "Software\\Example"));
    EXPECT_FALSE(f.registry.HasValue(kHkcu, "Software\\Example\\App\\Settings", "LastFile"));
    EXPECT_EQ(f.registry.OpenHandleCount(), 0u);
  }
}

}  // namespace
}  // namespace uninstall
