#include <gtest/gtest.h>

#include "support/codepage_cases.h"

namespace uninstall::builder {
namespace {

// The same table as on Linux, here through WideCharToMultiByte and MultiByteToWideChar.
TEST(BuilderCodepageWin32, TheSystemConvertsEveryCodePageAsTheTableSays) {
  for (const test::CodepageCase& c : test::kCodepageCases) test::ExpectConvertedAsTheTableSays(c);
}

}  // namespace
}  // namespace uninstall::builder
