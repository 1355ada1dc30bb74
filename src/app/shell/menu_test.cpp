#include "app/shell/menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

// Joins label and value as "LABEL=VALUE", or gives the label alone when there is no value, so one
// comparison checks a whole page and its order.
std::vector<std::string> Labels(const Menu& menu) {
  std::vector<std::string> labels;
  for (const MenuLine& line : menu.Lines()) labels.push_back(line.label + (line.value.empty() ? "" : "=" + line.value));
  return labels;
}

// Indexes Lines() with selected() directly, which relies on the menu keeping its choice within the
// page.
std::string Chosen(const Menu& menu) { return menu.Lines()[menu.selected()].label; }

TEST(Menu, OpensOnResumeAndTheKeysWalkItsLines) {
  Menu menu;
  menu.values().autopause = false;
  menu.Open();
  EXPECT_TRUE(menu.open());
  EXPECT_EQ(Labels(menu), (std::vector<std::string>{"VELMORA", "RESUME", "PLAY AGAIN", "CONTROLS", "SOUND",
                                                    "DISPLAY", "AUTOPAUSE=OFF", "RUMBLE=ON", "QUIT"}));
  EXPECT_EQ(Chosen(menu), "RESUME");
  EXPECT_EQ(menu.Press(MenuKey::kUp), MenuCommand::kNone);
  EXPECT_EQ(Chosen(menu), "QUIT") << "up from the first comes round to the last, past the title";
  // The first press comes round from QUIT to RESUME, the second reaches PLAY AGAIN.
  menu.Press(MenuKey::kDown);
  menu.Press(MenuKey::kDown);
  EXPECT_EQ(Chosen(menu), "PLAY AGAIN");
  EXPECT_EQ(menu.Press(MenuKey::kEnter), MenuCommand::kPlayAgain);
  EXPECT_FALSE(menu.open());
  EXPECT_EQ(menu.Press(MenuKey::kEnter), MenuCommand::kNone) << "a closed menu takes nothing";

  menu.Open();
  EXPECT_EQ(menu.Press(MenuKey::kBack), MenuCommand::kResume) << "Escape closes it again";
  menu.Open();
  // Opening again put the choice back on RESUME, so a single step up is enough for QUIT.
  menu.Press(MenuKey::kUp);
  EXPECT_EQ(menu.Press(MenuKey::kEnter), MenuCommand::kQuit);
}

TEST(Menu, TogglesAndTheScaleChangeTheirValuesAtOnce) {
  Menu menu;
  menu.values().scale = 2;
  menu.values().maxScale = 3;
  menu.Open();
  for (int i = 0; i < 5; ++i) menu.Press(MenuKey::kDown);
  EXPECT_EQ(Chosen(menu), "AUTOPAUSE");
  EXPECT_EQ(menu.Press(MenuKey::kEnter), MenuCommand::kAutopause);
  EXPECT_FALSE(menu.values().autopause);
  // Right flips the value back, and Left does the same for RUMBLE below: the direction does not
  // matter on a switch.
  EXPECT_EQ(menu.Press(MenuKey::kRight), MenuCommand::kAutopause);
  EXPECT_TRUE(menu.values().autopause);
  menu.Press(MenuKey::kDown);
  EXPECT_EQ(menu.Press(MenuKey::kLeft), MenuCommand::kRumble);
  EXPECT_FALSE(menu.values().rumble);

  menu.Press(MenuKey::kUp);
  menu.Press(MenuKey::kUp);
  EXPECT_EQ(menu.Press(MenuKey::kEnter), MenuCommand::kNone);
  EXPECT_EQ(menu.page(), Menu::Page::kDisplay);
  EXPECT_EQ(Labels(menu), (std::vector<std::string>{"DISPLAY", "SCALE=< 2 >", "FULLSCREEN=OFF", "BACK"}));
  EXPECT_EQ(menu.Press(MenuKey::kRight), MenuCommand::kScale);
  EXPECT_EQ(menu.values().scale, 3);
  EXPECT_EQ(menu.Press(MenuKey::kRight), MenuCommand::kNone) << "no larger than the screen allows";
  // Enter comes round from 3 to 1 where Right was refused, and Left then has nowhere to go.
  EXPECT_EQ(menu.Press(MenuKey::kEnter), MenuCommand::kScale);
  EXPECT_EQ(menu.values().scale, 1) << "Enter steps round";
  EXPECT_EQ(menu.Press(MenuKey::kLeft), MenuCommand::kNone);
  menu.Press(MenuKey::kDown);
  EXPECT_EQ(menu.Press(MenuKey::kEnter), MenuCommand::kFullscreen);
  EXPECT_TRUE(menu.values().fullscreen);
  EXPECT_EQ(menu.Press(MenuKey::kBack), MenuCommand::kNone);
  EXPECT_EQ(menu.page(), Menu::Page::kMain);
  EXPECT_EQ(Chosen(menu), "DISPLAY") << "back where the page was entered";
}

TEST(Menu, AnActionWaitsForItsNewKeyAndTheControlsListTheShellsKeys) {
  Menu menu;
  // In the order of kMenuActionNames, so "Z" at index 4 belongs to SWORD.
  menu.values().keys = {"UP", "DOWN", "LEFT", "RIGHT", "Z", "X", "C", "SPACE"};
  menu.Open();
  menu.Press(MenuKey::kDown);
  menu.Press(MenuKey::kDown);
  menu.Press(MenuKey::kEnter);
  ASSERT_EQ(menu.page(), Menu::Page::kControls);
  const std::vector<std::string> labels = Labels(menu);
  EXPECT_EQ(labels[5], "SWORD=Z");
  bool listsShellKeys = false;
  for (const std::string& label : labels) {
    listsShellKeys |= label.find("P PAUSE") != std::string::npos && label.find("F11") != std::string::npos &&
                      label.find("M MUTE") != std::string::npos;
  }
  EXPECT_TRUE(listsShellKeys);
  menu.Press(MenuKey::kDown);
  menu.Press(MenuKey::kDown);
  menu.Press(MenuKey::kDown);
  menu.Press(MenuKey::kDown);
  EXPECT_EQ(menu.Press(MenuKey::kEnter), MenuCommand::kWaitForKey);
  EXPECT_EQ(menu.waitingAction(), 4);
  EXPECT_EQ(Labels(menu)[5], "SWORD=PRESS A KEY");
  EXPECT_EQ(menu.Press(MenuKey::kDown), MenuCommand::kNone) << "the awaited key is not for walking the menu";
  // Plays the shell's part: it writes the new key's name into the values, then ends the wait. The
  // menu itself never sets keys.
  menu.values().keys[4] = "Q";
  menu.KeyTaken();
  EXPECT_EQ(Labels(menu)[5], "SWORD=Q");
  // Down past the last action skips the lines that only tell, to Back.
  for (int i = 0; i < 4; ++i) menu.Press(MenuKey::kDown);
  EXPECT_EQ(Chosen(menu), "BACK");
  menu.Press(MenuKey::kEnter);
  EXPECT_EQ(menu.page(), Menu::Page::kMain);
}

TEST(Menu, TheSoundPageSetsTheVolumesAndMute) {
  Menu menu;
  // One step below the top and right at the bottom, so both limits are met within a few presses.
  menu.values().effectsVolume = 9;
  menu.values().musicVolume = 0;
  menu.Open();
  for (int i = 0; i < 3; ++i) menu.Press(MenuKey::kDown);
  ASSERT_EQ(Chosen(menu), "SOUND");
  menu.Press(MenuKey::kEnter);
  EXPECT_EQ(Labels(menu), (std::vector<std::string>{"SOUND", "EFFECTS=< 9 >", "MUSIC=< 0 >", "MUTE (M)=OFF", "BACK"}));
  EXPECT_EQ(menu.Press(MenuKey::kRight), MenuCommand::kSound);
  EXPECT_EQ(menu.values().effectsVolume, 10);
  EXPECT_EQ(menu.Press(MenuKey::kRight), MenuCommand::kNone) << "10 is the loudest";
  // Enter at 10 comes round to 0, though Right was refused there.
  EXPECT_EQ(menu.Press(MenuKey::kEnter), MenuCommand::kSound);
  EXPECT_EQ(menu.values().effectsVolume, 0) << "Enter comes round to silence";
  menu.Press(MenuKey::kDown);
  EXPECT_EQ(menu.Press(MenuKey::kLeft), MenuCommand::kNone) << "0 is silent";
  EXPECT_EQ(menu.Press(MenuKey::kRight), MenuCommand::kSound);
  EXPECT_EQ(menu.values().musicVolume, 1);
  menu.Press(MenuKey::kDown);
  EXPECT_EQ(menu.Press(MenuKey::kEnter), MenuCommand::kSound);
  EXPECT_TRUE(menu.values().muted);
  // Back finds the item that opened the page, not the first line.
  menu.Press(MenuKey::kBack);
  EXPECT_EQ(Chosen(menu), "SOUND");
}

TEST(Menu, ThePointerChoosesALineAndAClickDoesIt) {
  Menu menu;
  menu.Open();
  // With a scale of 1 and the frame at the window's corner, window pixels and frame pixels are the
  // same, so the panel can be checked against 640 by 480.
  const MenuLayout layout = LayOutMenu(0, 0, 640, 480, 1, menu.Lines().size());
  EXPECT_EQ(layout.unit, 2);
  EXPECT_GE(layout.x, 0);
  EXPECT_LE(layout.x + layout.width, 640);
  EXPECT_GE(layout.y, 0);
  EXPECT_LE(layout.y + layout.height, 480);
  // The middle of the third line (PLAY AGAIN), then the title and outside.
  const int32_t x = layout.x + layout.width / 2;
  const int32_t playAgainY = layout.firstLineY + 2 * layout.lineHeight + 3;
  EXPECT_EQ(MenuLineAt(layout, x, playAgainY), 2);
  // The panel's left edge is its first pixel, so one to the left is already outside.
  EXPECT_EQ(MenuLineAt(layout, layout.x - 1, playAgainY), -1);
  EXPECT_EQ(MenuLineAt(layout, x, layout.y + layout.height + 50), -1);
  menu.Point(2);
  EXPECT_EQ(Chosen(menu), "PLAY AGAIN");
  menu.Point(0);
  EXPECT_EQ(Chosen(menu), "PLAY AGAIN") << "the title cannot be chosen";
  EXPECT_EQ(menu.Click(0), MenuCommand::kNone);
  EXPECT_EQ(menu.Click(8), MenuCommand::kQuit);

  // At scale 3 in a larger window the panel is three times as large, centred on the frame.
  const MenuLayout big = LayOutMenu(100, 50, 640, 480, 3, menu.Lines().size());
  EXPECT_EQ(big.width, 3 * layout.width);
  // Exact in whole numbers: the unit is even and so is the panel's width, so halving the space
  // left over loses nothing at either scale.
  EXPECT_EQ(big.x, 100 + 3 * layout.x);
}

}  // namespace
}  // namespace velmora
