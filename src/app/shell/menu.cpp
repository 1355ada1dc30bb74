/*
 * Turns keys, clicks and pointer moves into changes of the chosen line, the page and the shown
 * values, and hands back a command when the shell has something to do. Entries() decides what a
 * page holds, and Lines() dresses those entries as text in the same order, so selected_ is an
 * index into both. Press() looks up the chosen entry and passes it to Change() for left and right
 * or to Activate() for Enter; Click() ends in Press() too. While waiting_ holds an action, input
 * is ignored until KeyTaken(), Open() or Close() resets it.
 */
#include "app/shell/menu.h"

#include "app/shell/bitmap_font.h"
#include "game/game.h"

namespace velmora {
namespace {

// Text columns of the panel, and its margins and line spacing in font pixels.
constexpr int32_t kMenuColumns = 38;
constexpr int32_t kMargin = 6;
constexpr int32_t kLineSpacing = 11;

const char* OnOff(bool on) { return on ? "ON" : "OFF"; }

}  // namespace

// Starts afresh whatever was left behind: Close() keeps the page and the chosen line, so the reset
// has to happen here.
void Menu::Open() {
  open_ = true;
  waiting_ = -1;
  values_.note.clear();
  Show(Page::kMain);
}

void Menu::Close() {
  open_ = false;
  waiting_ = -1;
}

void Menu::Show(Page page) {
  page_ = page;
  values_.note.clear();
  selected_ = 0;
  Move(1);  // the first line that can be chosen
}

std::vector<Menu::Entry> Menu::Entries() const {
  std::vector<Entry> entries;
  entries.push_back({Item::kTitle, -1});
  switch (page_) {
    case Page::kMain:
      for (Item item : {Item::kResume, Item::kPlayAgain, Item::kControls, Item::kSound, Item::kDisplay,
                        Item::kAutopause, Item::kRumble, Item::kQuit}) {
        entries.push_back({item, -1});
      }
      break;
    case Page::kControls:
      // The action number is also the index into kMenuActionNames and values_.keys, so the three
      // must keep the same order.
      for (int action = 0; action < static_cast<int>(kMenuActionCount); ++action) {
        entries.push_back({Item::kAction, action});
      }
      // These numbers index kInfo in Lines(); the 5 must match its length, or a row is lost or
      // read past the end.
      for (int info = 0; info < 5; ++info) entries.push_back({Item::kInfo, info});
      entries.push_back({Item::kBack, -1});
      break;
    case Page::kSound:
      entries.push_back({Item::kEffects, -1});
      entries.push_back({Item::kMusic, -1});
      entries.push_back({Item::kMute, -1});
      entries.push_back({Item::kBack, -1});
      break;
    case Page::kDisplay:
      entries.push_back({Item::kScale, -1});
      entries.push_back({Item::kFullscreen, -1});
      entries.push_back({Item::kBack, -1});
      break;
  }
  return entries;
}

std::vector<MenuLine> Menu::Lines() const {
  // The keys and buttons that the Controls page lists besides the actions.
  static const char* const kInfo[] = {
      "PAD: STICK OR D-PAD WALK, A SWORD",
      "B OR X THROW, Y BOMB, START PAUSE",
      "P PAUSE   F11 FULLSCREEN   M MUTE",
      "ESC MENU   SPACE/ENTER PLAY AGAIN",
      "ENTER ON AN ACTION, THEN ITS NEW KEY",
  };
  std::vector<MenuLine> lines;
  // One line for each entry, none skipped: Press() uses a line's index to find its entry.
  for (const Entry& entry : Entries()) {
    MenuLine line;
    switch (entry.item) {
      case Item::kTitle:
        line.label = page_ == Page::kMain       ? "VELMORA"
                     : page_ == Page::kControls ? "CONTROLS"
                     : page_ == Page::kSound    ? "SOUND"
                                                : "DISPLAY";
        line.selectable = false;
        line.title = true;
        break;
      case Item::kResume: line.label = "RESUME"; break;
      case Item::kPlayAgain: line.label = "PLAY AGAIN"; break;
      case Item::kControls: line.label = "CONTROLS"; break;
      case Item::kSound: line.label = "SOUND"; break;
      case Item::kDisplay: line.label = "DISPLAY"; break;
      case Item::kEffects:
        line.label = "EFFECTS";
        line.value = "< " + std::to_string(values_.effectsVolume) + " >";
        break;
      case Item::kMusic:
        line.label = "MUSIC";
        line.value = "< " + std::to_string(values_.musicVolume) + " >";
        break;
      case Item::kMute:
        line.label = "MUTE (M)";
        line.value = OnOff(values_.muted);
        break;
      case Item::kAutopause:
        line.label = "AUTOPAUSE";
        line.value = OnOff(values_.autopause);
        break;
      case Item::kRumble:
        line.label = "RUMBLE";
        line.value = OnOff(values_.rumble);
        break;
      case Item::kQuit: line.label = "QUIT"; break;
      case Item::kScale:
        line.label = "SCALE";
        line.value = "< " + std::to_string(values_.scale) + " >";
        break;
      case Item::kFullscreen:
        line.label = "FULLSCREEN";
        line.value = OnOff(values_.fullscreen);
        break;
      case Item::kAction:
        line.label = kMenuActionNames[entry.action];
        // The awaited action shows the prompt in place of its keys until waiting_ is reset.
        line.value = waiting_ == entry.action ? "PRESS A KEY" : values_.keys[static_cast<size_t>(entry.action)];
        break;
      case Item::kInfo:
        line.label = kInfo[entry.action];
        line.selectable = false;
        break;
      case Item::kBack: line.label = "BACK"; break;
    }
    lines.push_back(std::move(line));
  }
  // The note goes last so that it shifts no other index. It has no entry behind it and cannot be
  // chosen, but it does count as a line when the panel is laid out.
  if (!values_.note.empty()) lines.push_back({values_.note, "", false, false});
  return lines;
}

// Walks round the page past lines that cannot be chosen. With the 9 lines of the main page, up
// from RESUME at 1 gives (1 + 8) % 9 = 0, the title, then (0 + 8) % 9 = 8, QUIT. After count tries
// it has seen every line, so a page with nothing to choose leaves selected_ alone instead of
// looping for ever.
void Menu::Move(int step) {
  const std::vector<MenuLine> lines = Lines();
  const size_t count = lines.size();
  size_t at = selected_;
  for (size_t tries = 0; tries < count; ++tries) {
    // Adding count - 1 steps back by one without taking an unsigned index below zero.
    at = step > 0 ? (at + 1) % count : (at + count - 1) % count;
    if (lines[at].selectable) {
      selected_ = at;
      return;
    }
  }
}

MenuCommand Menu::Press(MenuKey key) {
  // The awaited key reaches the menu through KeyTaken(), not here, so even Back does nothing
  // during the wait.
  if (!open_ || waiting_ >= 0) return MenuCommand::kNone;
  const std::vector<Entry> entries = Entries();
  // An index beyond the entries falls back to the title, on which Change() and Activate() do
  // nothing.
  const Entry entry = selected_ < entries.size() ? entries[selected_] : Entry{Item::kTitle, -1};
  switch (key) {
    case MenuKey::kUp:
      Move(-1);
      return MenuCommand::kNone;
    case MenuKey::kDown:
      Move(1);
      return MenuCommand::kNone;
    case MenuKey::kLeft:
      return Change(entry, -1);
    case MenuKey::kRight:
      return Change(entry, 1);
    case MenuKey::kEnter:
      return Activate(entry);
    case MenuKey::kBack:
      if (page_ != Page::kMain) {
        // Remembers which main page item led here, before Show() changes page_ and puts the choice
        // on RESUME.
        const Item from = page_ == Page::kControls ? Item::kControls
                          : page_ == Page::kSound  ? Item::kSound
                                                   : Item::kDisplay;
        Show(Page::kMain);
        const std::vector<Entry> main = Entries();
        // Looks the item up instead of using a fixed index, so the main page can be reordered
        // freely.
        for (size_t i = 0; i < main.size(); ++i) {
          if (main[i].item == from) selected_ = i;
        }
        return MenuCommand::kNone;
      }
      Close();
      return MenuCommand::kResume;
  }
  return MenuCommand::kNone;
}

// Left and right stop at the ends of a range, where Enter comes round. A refused step returns
// kNone, so the shell has nothing to apply.
MenuCommand Menu::Change(const Entry& entry, int step) {
  switch (entry.item) {
    case Item::kScale: {
      const int32_t scale = values_.scale + step;
      // With maxScale 3, a step right from 3 would give 4 and is refused, as is a step left from
      // 1.
      if (scale < 1 || scale > values_.maxScale) return MenuCommand::kNone;
      values_.scale = scale;
      return MenuCommand::kScale;
    }
    case Item::kEffects:
    case Item::kMusic: {
      int32_t& volume = entry.item == Item::kEffects ? values_.effectsVolume : values_.musicVolume;
      if (volume + step < 0 || volume + step > 10) return MenuCommand::kNone;
      volume += step;
      return MenuCommand::kSound;
    }
    // An on/off value has only two states, so either direction flips it just as Enter does.
    case Item::kFullscreen:
    case Item::kAutopause:
    case Item::kRumble:
    case Item::kMute:
      return Activate(entry);
    default:
      return MenuCommand::kNone;
  }
}

// Does what Enter means on the entry. A value is changed before its command is returned, so the
// shell can read the new one from values() at once.
MenuCommand Menu::Activate(const Entry& entry) {
  // A note belongs to the last thing tried. As it is the last line, dropping it moves no entry.
  values_.note.clear();
  switch (entry.item) {
    case Item::kResume:
      Close();
      return MenuCommand::kResume;
    case Item::kPlayAgain:
      Close();
      return MenuCommand::kPlayAgain;
    case Item::kControls:
      Show(Page::kControls);
      return MenuCommand::kNone;
    case Item::kSound:
      Show(Page::kSound);
      return MenuCommand::kNone;
    case Item::kDisplay:
      Show(Page::kDisplay);
      return MenuCommand::kNone;
    case Item::kEffects:
    case Item::kMusic: {
      // Enter steps up and comes round to silence.
      int32_t& volume = entry.item == Item::kEffects ? values_.effectsVolume : values_.musicVolume;
      // 9 goes to 10, and 10 to 0.
      volume = volume >= 10 ? 0 : volume + 1;
      return MenuCommand::kSound;
    }
    case Item::kMute:
      values_.muted = !values_.muted;
      return MenuCommand::kSound;
    case Item::kAutopause:
      values_.autopause = !values_.autopause;
      return MenuCommand::kAutopause;
    case Item::kRumble:
      values_.rumble = !values_.rumble;
      return MenuCommand::kRumble;
    case Item::kQuit:
      Close();
      return MenuCommand::kQuit;
    case Item::kScale:
      // Enter steps up and comes round to 1.
      values_.scale = values_.scale >= values_.maxScale ? 1 : values_.scale + 1;
      return MenuCommand::kScale;
    case Item::kFullscreen:
      values_.fullscreen = !values_.fullscreen;
      return MenuCommand::kFullscreen;
    case Item::kAction:
      // From here on Press(), Point() and Click() do nothing until the wait ends.
      waiting_ = entry.action;
      return MenuCommand::kWaitForKey;
    case Item::kBack:
      // Shares the way back with the Back key, so the main page again shows the item that was
      // entered.
      return Press(MenuKey::kBack);
    case Item::kInfo:
    case Item::kTitle:
      return MenuCommand::kNone;
  }
  return MenuCommand::kNone;
}

void Menu::Point(int line) {
  // A negative line is turned away before the cast to size_t, which would make it a huge index.
  if (!open_ || waiting_ >= 0 || line < 0) return;
  const std::vector<MenuLine> lines = Lines();
  if (static_cast<size_t>(line) < lines.size() && lines[static_cast<size_t>(line)].selectable) {
    selected_ = static_cast<size_t>(line);
  }
}

MenuCommand Menu::Click(int line) {
  if (!open_ || waiting_ >= 0 || line < 0) return MenuCommand::kNone;
  const std::vector<MenuLine> lines = Lines();
  // Without this check a click on the title would press Enter on the line chosen earlier.
  if (static_cast<size_t>(line) >= lines.size() || !lines[static_cast<size_t>(line)].selectable) {
    return MenuCommand::kNone;
  }
  selected_ = static_cast<size_t>(line);
  return Press(MenuKey::kEnter);
}

// Leaves out untouched when it returns false, so callers must check the result first.
bool MenuKeyOfPad(uint32_t virtualKey, MenuKey& out) {
  switch (virtualKey) {
    case VK_UP_KEY: out = MenuKey::kUp; return true;
    case VK_DOWN_KEY: out = MenuKey::kDown; return true;
    case VK_LEFT_KEY: out = MenuKey::kLeft; return true;
    case VK_RIGHT_KEY: out = MenuKey::kRight; return true;
    case VK_Z_KEY: out = MenuKey::kEnter; return true;
    case VK_X_KEY: case VK_SPACE_KEY: out = MenuKey::kBack; return true;
    default: return false;
  }
}

// The frame's corner is in window pixels, but its width and height are in frame pixels and are
// multiplied by scale here. At scale 3 the unit is 6, a line takes 66 window pixels and a margin
// 36. A panel larger than the frame sticks out evenly on both sides.
MenuLayout LayOutMenu(int32_t frameX, int32_t frameY, int32_t frameWidth, int32_t frameHeight, int32_t scale,
                      size_t lines) {
  MenuLayout layout;
  layout.unit = 2 * scale;
  layout.lines = lines;
  layout.lineHeight = kLineSpacing * layout.unit;
  // Measured on a full row of characters, not on the lines shown, so the panel keeps one width on
  // every page.
  layout.width = (TextColumns(std::string(kMenuColumns, 'M')) + 2 * kMargin) * layout.unit;
  // The last line needs no gap below it, so that gap is taken off again and the top and bottom
  // margins come out equal.
  layout.height = static_cast<int32_t>(lines) * layout.lineHeight + 2 * kMargin * layout.unit -
                  (kLineSpacing - kGlyphHeight) * layout.unit;
  layout.x = frameX + (frameWidth * scale - layout.width) / 2;
  layout.y = frameY + (frameHeight * scale - layout.height) / 2;
  layout.textX = layout.x + kMargin * layout.unit;
  layout.valueRight = layout.x + layout.width - kMargin * layout.unit;
  layout.firstLineY = layout.y + kMargin * layout.unit;
  return layout;
}

int MenuLineAt(const MenuLayout& layout, int32_t x, int32_t y) {
  // The test against firstLineY must come before the division, which rounds toward zero: 5 pixels
  // above the first line would otherwise give -5 / 22 = 0 and hit the title.
  if (x < layout.x || x >= layout.x + layout.width || y < layout.firstLineY) return -1;
  // Each line owns the gap below it, so the pointer never falls between two.
  const int32_t line = (y - layout.firstLineY) / layout.lineHeight;
  return line < static_cast<int32_t>(layout.lines) ? line : -1;
}

}  // namespace velmora
