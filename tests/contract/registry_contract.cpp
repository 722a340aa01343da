#include <gtest/gtest.h>

#include "contract/registry_env.h"

namespace uninstall {
namespace {

class RegistryContract : public ::testing::Test {
 protected:
  void SetUp() override { env_ = MakeRegistryEnv(); }
  void TearDown() override {
    for (RegistryKey key : open_) env_->registry().CloseKey(key);
    env_.reset();
  }
  Registry& registry() { return env_->registry(); }
  // Opens a key below the scratch key; closed at the end of the test.
  RegistryKey Open(const std::string& below) {
    const RegistryKey key = registry().OpenKey(env_->root(), env_->Path(below));
    if (key != 0) open_.push_back(key);
    return key;
  }

  std::unique_ptr<RegistryEnv> env_;
  std::vector<RegistryKey> open_;
};

TEST_F(RegistryContract, MissingKeysAndUnknownRootsDoNotOpen) {
  EXPECT_EQ(Open("Missing"), 0u);
  EXPECT_EQ(Open("Missing\\Deeper"), 0u);
  // Only the seven roots: other values are not roots, and small ones could be any open handle.
  for (uint32_t root : {0x80000007u, 0x80000050u, 0x7FFFFFFFu, 0u, 4u}) {
    EXPECT_EQ(registry().OpenKey(root, ""), 0u) << root;
  }
  // The key 0 stands for "no key": everything given it does nothing and fails.
  EXPECT_TRUE(registry().HasNoSubkeys(0));
  EXPECT_TRUE(registry().HasNoValues(0));
  EXPECT_FALSE(registry().DeleteOpenedKey(0));
  registry().DeleteValue(0, "x");
  registry().CloseKey(0);
}

TEST_F(RegistryContract, EmptyPathOpensTheRootWhichCannotBeDeleted) {
  const RegistryKey root = registry().OpenKey(env_->root(), "");
  ASSERT_NE(root, 0u);
  open_.push_back(root);
  EXPECT_FALSE(registry().HasNoSubkeys(root));
  EXPECT_FALSE(registry().DeleteOpenedKey(root));
  for (uint32_t other = 0x80000000u; other <= 0x80000006u; ++other) {
    const RegistryKey key = registry().OpenKey(other, "");
    EXPECT_NE(key, 0u) << other;
    EXPECT_FALSE(registry().DeleteOpenedKey(key)) << other;
    registry().CloseKey(key);
  }
}

TEST_F(RegistryContract, OpenHandlesAreDistinctAndCloseIndependently) {
  env_->SetValue("App", "Name", "1");
  const RegistryKey first = Open("App");
  const RegistryKey second = Open("App");
  ASSERT_NE(first, 0u);
  ASSERT_NE(second, 0u);
  EXPECT_NE(first, second);
  registry().CloseKey(first);
  open_.erase(open_.begin());
  registry().DeleteValue(second, "Name");
  EXPECT_FALSE(env_->HasValue("App", "Name"));
  EXPECT_TRUE(registry().HasNoValues(second));
}

// Values count only when some value name has a character, so a key holding nothing but its
// unnamed value counts as holding no values.
TEST_F(RegistryContract, ValuesCountByTheLongestName) {
  struct Case {
    std::vector<std::string> values;
    bool none;
  };
  const Case cases[] = {
      {{}, true},
      {{""}, true},
      {{"", "Named"}, false},
      {{"Named", "Other"}, false},
  };
  int number = 0;
  for (const Case& c : cases) {
    const std::string below = "Key" + std::to_string(number++);
    env_->AddKey(below);
    for (const auto& name : c.values) env_->SetValue(below, name, "data");
    const RegistryKey key = Open(below);
    ASSERT_NE(key, 0u);
    EXPECT_EQ(registry().HasNoValues(key), c.none) << below;
    EXPECT_TRUE(registry().HasNoSubkeys(key)) << below;
  }
}

// The longest length may count UTF-16 units rather than ANSI bytes (Wine does so for values):
// a name that does not fit the buffer still counts.
TEST_F(RegistryContract, LongNamesCount) {
  const std::string longKey(200, 'k');  // Wine refuses names from 254 characters
  const std::string longValue(2000, 'v');
  env_->AddKey("Parent\\" + longKey);
  env_->SetValue("Parent", longValue, "1");
  const RegistryKey key = Open("Parent");
  ASSERT_NE(key, 0u);
  EXPECT_FALSE(registry().HasNoSubkeys(key));
  EXPECT_FALSE(registry().HasNoValues(key));
}

TEST_F(RegistryContract, NamesCompareWithoutCase) {
  env_->SetValue("Example\\MixedCase", "LastFile", "x");
  const RegistryKey key = Open("EXAMPLE\\mixedcase");
  ASSERT_NE(key, 0u);
  const RegistryKey parent = Open("example");
  EXPECT_FALSE(registry().HasNoSubkeys(parent));
  registry().DeleteValue(key, "LASTFILE");
  EXPECT_FALSE(env_->HasValue("Example\\MixedCase", "LastFile"));
}

TEST_F(RegistryContract, DeletingValues) {
  env_->SetValue("App", "", "default");
  env_->SetValue("App", "Keep", "1");
  env_->SetValue("App", "Drop", "2");
  const RegistryKey key = Open("App");
  ASSERT_NE(key, 0u);
  registry().DeleteValue(key, "Drop");
  registry().DeleteValue(key, "Missing");
  EXPECT_FALSE(env_->HasValue("App", "Drop"));
  registry().DeleteValue(key, "");
  EXPECT_FALSE(env_->HasValue("App", ""));
  EXPECT_FALSE(registry().HasNoValues(key));
  registry().DeleteValue(key, "Keep");
  EXPECT_TRUE(registry().HasNoValues(key));
}

TEST_F(RegistryContract, DeleteOpenedKeyRefusesKeysWithSubkeys) {
  env_->AddKey("App\\Settings");
  const RegistryKey app = Open("App");
  ASSERT_NE(app, 0u);
  EXPECT_FALSE(registry().DeleteOpenedKey(app));
  EXPECT_TRUE(env_->HasKey("App\\Settings"));
  EXPECT_FALSE(registry().HasNoSubkeys(app));
}

TEST_F(RegistryContract, DeleteOpenedKeyTakesItsValuesAlong) {
  env_->SetValue("App\\Settings", "", "default");
  env_->SetValue("App\\Settings", "Name", "1");
  env_->AddKey("App\\Empty");
  const RegistryKey settings = Open("App\\Settings");
  const RegistryKey empty = Open("App\\Empty");
  ASSERT_NE(settings, 0u);
  ASSERT_NE(empty, 0u);
  EXPECT_TRUE(registry().DeleteOpenedKey(settings));
  EXPECT_TRUE(registry().DeleteOpenedKey(empty));
  EXPECT_FALSE(env_->HasKey("App\\Settings"));
  EXPECT_FALSE(env_->HasKey("App\\Empty"));
  EXPECT_TRUE(env_->HasKey("App"));
  // A key made again under the same name is a new key: the old handle still refers to nothing.
  env_->SetValue("App\\Settings", "Fresh", "1");
  EXPECT_FALSE(registry().HasNoValues(settings)) << "a deleted key is not known to be empty";
  EXPECT_FALSE(registry().DeleteOpenedKey(settings));
  EXPECT_TRUE(env_->HasValue("App\\Settings", "Fresh"));
  // The parent can go once its last subkey has gone.
  const RegistryKey app = Open("App");
  ASSERT_NE(app, 0u);
  EXPECT_FALSE(registry().DeleteOpenedKey(app));
  EXPECT_TRUE(registry().DeleteOpenedKey(Open("App\\Settings")));
  EXPECT_TRUE(registry().DeleteOpenedKey(app));
  EXPECT_FALSE(env_->HasKey("App"));
  EXPECT_TRUE(env_->HasKey(""));
}

TEST_F(RegistryContract, PathSpelling) {
  env_->SetValue("App\\Settings", "Name", "1");
  // Backslashes in a row or at the end are passed over; one at the start is refused.
  EXPECT_NE(Open("App\\Settings\\"), 0u);
  EXPECT_NE(Open("App\\\\Settings"), 0u);
  EXPECT_EQ(Open("App/Settings"), 0u);  // a slash is part of a name
  EXPECT_EQ(registry().OpenKey(env_->root(), "\\" + env_->Path("App")), 0u);
}

}  // namespace
}  // namespace uninstall
