#pragma once
// The shell's menu, as a model free of any platform: its pages, what is
// chosen, what a key, a click or the pointer does to it, and what the
// shell must do in turn. It never touches the game: Resume, Play again and
// Quit come back as commands, and so do the settings it changes, which the
// shell applies at once and writes down. The shell fills in the values
// shown (the scale, the keys bound to each action, ...) before it opens the
// menu and whenever they change.
//
// Escape opens it; while it is open the game is paused.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

// The game's actions as the menu lists them, in the order of the settings
// file's [keys] section.
constexpr size_t kMenuActionCount = 8;
constexpr const char* kMenuActionNames[kMenuActionCount] = {"UP",    "DOWN",  "LEFT", "RIGHT",
                                                            "SWORD", "THROW", "BOMB", "START"};

enum class MenuKey { kUp, kDown, kLeft, kRight, kEnter, kBack };

// A pad's press in the menu, by the key it stands for (the game's own
// codes): the d-pad and the stick walk, A chooses, B (or X) and Start go
// back. False for a press the menu has no use for.
bool MenuKeyOfPad(uint32_t virtualKey, MenuKey& out);

enum class MenuCommand {
  kNone,        // nothing for the shell to do but show the menu again
  kResume,      // the menu closed: the game goes on
  kPlayAgain,   // the menu closed: a new game
  kQuit,        // end the program as closing the window does
  kScale,       // values().scale changed
  kFullscreen,  // values().fullscreen changed
  kAutopause,   // values().autopause changed
  kRumble,      // values().rumble changed
  kSound,       // values().effectsVolume, musicVolume or muted changed
  kWaitForKey,  // the next key pressed is for action waitingAction()
};

// What a window's input does with the menu, beside the game's keys. While
// it is open every press (keys, pads, the mouse) is its own.
class MenuInput {
 public:
  virtual ~MenuInput() = default;
  virtual bool MenuOpen() const = 0;
  virtual void OpenMenu() = 0;
  virtual void MenuPress(MenuKey key) = 0;
  // The menu waits for the key to bind to an action: the next key pressed,
  // by the window's own key number (Escape gives the wait up).
  virtual bool MenuWaitsForKey() const = 0;
  virtual void MenuKeyForAction(int32_t key) = 0;
  // The pointer at window pixel (x, y), clicked or only moved.
  virtual void MenuPointer(int32_t x, int32_t y, bool click) = 0;
};

struct MenuValues {
  int32_t scale = 1;
  int32_t maxScale = 8;  // the largest the screen allows
  bool fullscreen = false;
  bool autopause = true;
  bool rumble = true;
  int32_t effectsVolume = 10;  // 0 to 10
  int32_t musicVolume = 10;
  bool muted = false;
  std::array<std::string, kMenuActionCount> keys;  // the keys of each action, as shown
  std::string note;  // one line under the page (a key that cannot be bound, ...)
};

// One line of a page as drawn: a label, and on the right its value.
struct MenuLine {
  std::string label;
  std::string value;
  bool selectable = true;
  bool title = false;
};

class Menu {
 public:
  enum class Page { kMain, kControls, kSound, kDisplay };

  bool open() const { return open_; }
  Page page() const { return page_; }
  // The line chosen now, an index into Lines().
  size_t selected() const { return selected_; }
  // The action whose key is awaited, or -1.
  int waitingAction() const { return waiting_; }

  MenuValues& values() { return values_; }
  const MenuValues& values() const { return values_; }

  // Opens on the first page, Resume chosen.
  void Open();
  void Close();

  MenuCommand Press(MenuKey key);
  // The pointer over a line (an index into Lines(), or -1 for none):
  // chooses it. A click on a line chooses it and does what Enter does.
  void Point(int line);
  MenuCommand Click(int line);
  // The awaited key came and was taken for the action (or refused, with
  // values().note saying why), or the wait was given up.
  void KeyTaken() { waiting_ = -1; }

  // The page as drawn: its title first.
  std::vector<MenuLine> Lines() const;

 private:
  enum class Item { kResume, kPlayAgain, kControls, kSound, kDisplay, kAutopause, kRumble, kQuit, kScale,
                    kFullscreen, kEffects, kMusic, kMute, kAction, kInfo, kBack, kTitle };
  struct Entry {
    Item item;
    int action;  // kAction: which
  };
  std::vector<Entry> Entries() const;
  MenuCommand Activate(const Entry& entry);
  MenuCommand Change(const Entry& entry, int step);
  void Show(Page page);
  void Move(int step);

  bool open_ = false;
  Page page_ = Page::kMain;
  size_t selected_ = 1;
  int waiting_ = -1;
  MenuValues values_;
};

// Where the menu stands over a frame shown at `scale` with its top-left
// corner at (frameX, frameY): a panel in the middle of the frame, its font
// pixels `unit` window pixels wide, one line every lineHeight window pixels.
struct MenuLayout {
  int32_t unit = 2;
  int32_t x = 0, y = 0, width = 0, height = 0;
  int32_t textX = 0;       // where labels start
  int32_t valueRight = 0;  // where values end
  int32_t firstLineY = 0;
  int32_t lineHeight = 0;
  size_t lines = 0;
};
MenuLayout LayOutMenu(int32_t frameX, int32_t frameY, int32_t frameWidth, int32_t frameHeight, int32_t scale,
                      size_t lines);
// The line under window pixel (x, y), or -1.
int MenuLineAt(const MenuLayout& layout, int32_t x, int32_t y);

}  // namespace velmora
