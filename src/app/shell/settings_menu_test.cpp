/*
 * Drives SettingsMenu against a fake window and a real settings file in a temporary folder, made
 * anew for each test. A test sets the menu's values as a player's change would, calls Apply or
 * KeyForAction, then looks at the window, the sound, the menu's note or the file's text. Open
 * comes before those changes, since it overwrites the model's values with the window's state.
 */
#include "app/shell/settings_menu.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/shell/replace_file.h"

namespace velmora {
namespace {

// A window whose keys are named by their letter, with P its own and a
// fullscreen it may refuse; it writes down what the menu asks of it.
class FakeWindow : public MenuHost {
 public:
  int32_t WindowScale() const override { return scale; }
  void SetWindowScale(int32_t to) override { scale = to; }
  bool Fullscreen() const override { return fullscreen; }
  // A refusal makes no noise here; it shows in Fullscreen() staying as it was.
  void SetFullscreen(bool on) override {
    if (!refuseFullscreen) fullscreen = on;
  }
  bool Autopause() const override { return autopause; }
  void SetAutopause(bool on) override { autopause = on; }
  void SetRumble(bool on) override { rumble = on; }
  KeyBindings& Bindings() override { return keys; }
  // 'w' becomes "W". A key that is neither a small letter nor 27 has no name, and KeyForAction
  // drops such a key without a note.
  std::string KeyName(int32_t key) const override {
    if (key == 27) return "Escape";
    return key >= 'a' && key <= 'z' ? std::string(1, static_cast<char>(key - 'a' + 'A')) : std::string();
  }
  std::string WhyNotBindable(int32_t key, const std::string& shown) const override {
    return key == 'p' ? shown + " is the window's" : "";
  }
  bool IsEscape(int32_t key) const override { return key == 27; }

  int32_t scale = 1;
  bool fullscreen = false;
  bool refuseFullscreen = false;
  bool autopause = true;
  bool rumble = true;
  KeyBindings keys;
};

class SettingsMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/velmora-settings-menu-XXXXXX";
    // mkdtemp replaces the X's in the array itself, so the folder's name is read from it
    // afterwards.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    path_ = folder_ + "/settings.ini";
    // The unnamed stream closes at the end of the statement, so the text is in the file before a
    // test reads it.
    std::ofstream(path_) << "# mine\nscale = 1   # small\n[keys]\nbomb = B\n";
    // The letters' own keys, so that the actions' keys have names.
    static const int32_t kLetters[kActionCount] = {'i', 'k', 'j', 'l', 'z', 'x', 'c', 's'};
    window_.keys.SetOwnKeys(kLetters);
  }
  void TearDown() override { std::system(("rm -rf '" + folder_ + "'").c_str()); }

  std::string File() const {
    std::string text;
    EXPECT_TRUE(ReadWholeFile(path_, text));
    return text;
  }

  std::string folder_, path_;
  FakeWindow window_;
  SoundClip effects_[kCueCount] = {};
  SoundClip music_[kMusicCount] = {};
  // Members are built in the order declared: the clips before the mixer that takes them, the mixer
  // before the sound. Moving one up would hand over something not yet built.
  Mixer mixer_{effects_, music_};
  GameSound sound_{mixer_, SoundSettings{}};
};

TEST_F(SettingsMenuTest, ChangesApplyAtOnceAndAreWrittenKeepingTheRest) {
  SettingsMenu menu(window_, sound_, path_, true);
  menu.Open(4);
  EXPECT_EQ(menu.menu().values().keys[static_cast<size_t>(Action::kThrow)], "X");
  // A reference into the live model, so the assignments below are what Apply reads.
  MenuValues& values = menu.menu().values();
  values.autopause = false;
  menu.Apply(MenuCommand::kAutopause);
  values.scale = 3;
  menu.Apply(MenuCommand::kScale);
  values.musicVolume = 4;
  menu.Apply(MenuCommand::kSound);
  values.rumble = false;
  menu.Apply(MenuCommand::kRumble);
  EXPECT_FALSE(window_.autopause);
  EXPECT_EQ(window_.scale, 3);
  EXPECT_EQ(sound_.settings().musicVolume, 4);
  EXPECT_FALSE(window_.rumble);
  EXPECT_FALSE(menu.rumble());
  const std::string file = File();
  for (const char* line : {"# mine\n", "scale = 3   # small\n", "bomb = B\n", "autopause = no\n",
                           "music-volume = 4\n", "rumble = no\n"}) {
    EXPECT_NE(file.find(line), std::string::npos) << line << " in:\n" << file;
  }
  // Only what changed is written: the effects kept their volume.
  EXPECT_EQ(file.find("effects-volume"), std::string::npos) << file;
}

TEST_F(SettingsMenuTest, AFullscreenRefusedIsShownAndWrittenAsItStayed) {
  window_.refuseFullscreen = true;
  SettingsMenu menu(window_, sound_, path_, true);
  menu.Open(4);
  menu.menu().values().fullscreen = true;
  menu.Apply(MenuCommand::kFullscreen);
  EXPECT_FALSE(menu.menu().values().fullscreen);
  // SetUp's file has no fullscreen line, so this one was added by Save, with the state the window
  // kept.
  EXPECT_NE(File().find("fullscreen = no\n"), std::string::npos);
}

TEST_F(SettingsMenuTest, AKeyIsBoundUnlessItIsTheWindowsOrAnothersOrEscape) {
  SettingsMenu menu(window_, sound_, path_, true);
  menu.Open(4);
  struct Row {
    int32_t key;
    const char* note;  // what the menu says, empty when the key is taken
  };
  // W comes last because it changes the up action's binding; the rows before it leave the bindings
  // as they were.
  const Row rows[] = {{'p', "P IS THE SHELL'S OWN KEY"}, {'x', "X ALREADY IS THROW"}, {27, ""}, {'w', ""}};
  for (const Row& row : rows) {
    // KeyForAction sets a note on a refusal but does not clear an older one, so the row before
    // could otherwise leave its own.
    menu.menu().values().note.clear();
    // Wait for the up action's key: Controls, then its first line.
    menu.menu().Close();
    menu.Open(4);
    menu.menu().Press(MenuKey::kDown);
    menu.menu().Press(MenuKey::kDown);
    menu.menu().Press(MenuKey::kEnter);
    ASSERT_EQ(menu.menu().Press(MenuKey::kEnter), MenuCommand::kWaitForKey);
    ASSERT_EQ(menu.menu().waitingAction(), static_cast<int>(Action::kUp));
    menu.KeyForAction(row.key);
    // The wait is over whether the key was bound, refused or Escape.
    EXPECT_EQ(menu.menu().waitingAction(), -1) << row.key;
    EXPECT_EQ(menu.menu().values().note, row.note) << row.key;
  }
  // Only W was bound, and written; Escape gave the wait up.
  EXPECT_EQ(window_.keys.ActionOf('w'), static_cast<int>(Action::kUp));
  // W took the place of I, the up action's own key, which now belongs to no action.
  EXPECT_EQ(window_.keys.ActionOf('i'), -1);
  EXPECT_EQ(menu.Keys()[static_cast<size_t>(Action::kUp)], "W");
  const std::string file = File();
  // The new line goes after the last line of [keys], which was bomb = B.
  EXPECT_NE(file.find("[keys]\nbomb = B\nup = W\n"), std::string::npos) << file;
  EXPECT_EQ(file.find("= P"), std::string::npos) << file;
}

// A change the file cannot take still applies, and the menu says it was
// not saved: a player never sees standard error.
TEST_F(SettingsMenuTest, AChangeThatCannotBeSavedIsSaidInTheMenu) {
  const struct {
    std::string path;
    const char* note;
  } cases[] = {
      {path_ + "/settings.ini", "NOT SAVED: SETTINGS FILE UNREADABLE"},  // under a file, not a folder
      {"/proc/velmora-no-such/settings.ini", "NOT SAVED: SETTINGS FILE UNWRITABLE"},
      {folder_ + "/new/settings.ini", ""},  // made with its folder
  };
  for (const auto& c : cases) {
    SettingsMenu menu(window_, sound_, c.path, true);
    menu.Open(4);
    menu.menu().values().autopause = false;
    menu.Apply(MenuCommand::kAutopause);
    EXPECT_FALSE(window_.autopause) << c.path;
    // The note tells which step of Save failed: the read for the path under a file, the replace
    // for the one in /proc.
    EXPECT_EQ(menu.menu().values().note, c.note) << c.path;
    // The cases share the window; left at false, the next case's check would pass without Apply
    // doing anything.
    window_.autopause = true;
  }
  EXPECT_EQ(File(), "# mine\nscale = 1   # small\n[keys]\nbomb = B\n") << "the file above stays as it was";
}

TEST_F(SettingsMenuTest, WithoutASettingsFileChangesOnlyApply) {
  SettingsMenu menu(window_, sound_, "", true);
  menu.Open(4);
  menu.menu().values().autopause = false;
  menu.Apply(MenuCommand::kAutopause);
  EXPECT_FALSE(window_.autopause);
  // Save returns at once for an empty path, and this menu was not given path_, so the text is as
  // SetUp wrote it.
  EXPECT_EQ(File(), "# mine\nscale = 1   # small\n[keys]\nbomb = B\n");
}

}  // namespace
}  // namespace velmora
