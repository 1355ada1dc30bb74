#include "app/win32/key_naming.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

// The keys play keeps for itself are refused a binding by the names a
// settings file gives them; their neighbours are not.
TEST(WindowsKeyNamingTest, OnlyTheShellsKeysAreKeptFromBindings) {
  const WindowsKeyNaming naming;
  for (const char* kept : {"P", "Pause", "F11", "Escape", "M"}) {
    int32_t key = 0;
    ASSERT_TRUE(naming.Find(kept, key)) << kept;
    EXPECT_EQ(CannotBind(naming, key, kept),
              "'" + std::string(kept) + "' is kept for the menu, pausing, fullscreen and muting and cannot be bound");
  }
  for (const char* free : {"Return", "Keypad Enter", "Space", "F10", "F12", "N", "O"}) {
    int32_t key = 0;
    ASSERT_TRUE(naming.Find(free, key)) << free;
    EXPECT_EQ(CannotBind(naming, key, free), "") << free;
  }
}

}  // namespace
}  // namespace velmora
