#pragma once
// The game's actions and the keys that stand for them. By default an action
// is its own key (the arrows, Z, X, C, Space); a settings file may bind each
// action to one or two other keys, which then reach the game as the
// virtual-key code of the action. Keys are the platform's own numbers (SDL
// keycodes in the Linux window, virtual-key codes told by side in the Win32
// one), plain numbers here so the unit tests build without either.
#include <array>
#include <cstddef>
#include <cstdint>

#include "app/shell/keys.h"
#include "game/game.h"

namespace velmora {

enum class Action { kUp, kDown, kLeft, kRight, kSword, kThrow, kBomb, kStart };
constexpr size_t kActionCount = 8;
constexpr size_t kMaxKeysPerAction = 2;

struct ActionInfo {
  const char* name;  // as written in the settings file
  uint32_t virtualKey;
};
constexpr ActionInfo kActions[kActionCount] = {
    {"up", VK_UP_KEY},       {"down", VK_DOWN_KEY},  {"left", VK_LEFT_KEY}, {"right", VK_RIGHT_KEY},
    {"sword", VK_Z_KEY},     {"throw", VK_X_KEY},    {"bomb", VK_C_KEY},    {"start", VK_SPACE_KEY},
};

// Each action's own key, as an SDL keycode: the arrows, Z, X, C, Space.
constexpr int32_t kDefaultKeys[kActionCount] = {
    (82 | (1 << 30)), (81 | (1 << 30)), (80 | (1 << 30)), (79 | (1 << 30)), 'z', 'x', 'c', ' ',
};

// The same as Windows virtual-key codes, which are the game's own.
constexpr int32_t kDefaultVirtualKeys[kActionCount] = {
    VK_UP_KEY, VK_DOWN_KEY, VK_LEFT_KEY, VK_RIGHT_KEY, VK_Z_KEY, VK_X_KEY, VK_C_KEY, VK_SPACE_KEY,
};

constexpr uint32_t VirtualKeyOfAction(Action action) { return kActions[static_cast<size_t>(action)].virtualKey; }

class KeyBindings {
 public:
  // The keys of the actions nothing is bound to: SDL keycodes unless a
  // window with other numbers says so.
  void SetOwnKeys(const int32_t (&keys)[kActionCount]) { own_ = keys; }

  // From now on `action` is reached by these keys (one or two) and no longer
  // by its own key, unless that is one of them.
  void Bind(Action action, const int32_t* keys, size_t count) {
    Binding& binding = bindings_[static_cast<size_t>(action)];
    binding.count = count < kMaxKeysPerAction ? count : kMaxKeysPerAction;
    for (size_t i = 0; i < binding.count; ++i) binding.keys[i] = keys[i];
    binding.rebound = true;
  }

  // The keys that do `action` now: those bound to it, or its own key.
  size_t KeysOf(Action action, int32_t* keys) const {
    const Binding& binding = bindings_[static_cast<size_t>(action)];
    if (!binding.rebound) {
      keys[0] = own_[static_cast<size_t>(action)];
      return 1;
    }
    for (size_t i = 0; i < binding.count; ++i) keys[i] = binding.keys[i];
    return binding.count;
  }

  // The action a key does now, bound or its own, or -1.
  int ActionOf(int32_t keycode) const {
    for (size_t a = 0; a < kActionCount; ++a) {
      int32_t keys[kMaxKeysPerAction] = {};
      const size_t count = KeysOf(static_cast<Action>(a), keys);
      for (size_t i = 0; i < count; ++i) {
        if (keys[i] == keycode) return static_cast<int>(a);
      }
    }
    return -1;
  }

  // The action a key is bound to, or -1 when it is bound to none.
  int BoundAction(int32_t keycode) const {
    for (size_t a = 0; a < kActionCount; ++a) {
      const Binding& binding = bindings_[a];
      for (size_t i = 0; i < binding.count; ++i) {
        if (binding.keys[i] == keycode) return static_cast<int>(a);
      }
    }
    return -1;
  }

  // The code a key's events carry to the game, given the code it has of
  // its own: the action's code for a bound key; key::kNone for a key
  // whose own code is that of an action which is bound elsewhere now (its
  // press would otherwise still do that action); else its own code.
  uint32_t Translate(int32_t keycode, uint32_t ownCode) const {
    const int bound = BoundAction(keycode);
    if (bound >= 0) return kActions[static_cast<size_t>(bound)].virtualKey;
    for (size_t a = 0; a < kActionCount; ++a) {
      if (bindings_[a].rebound && kActions[a].virtualKey == ownCode) return key::kNone;
    }
    return ownCode;
  }

 private:
  struct Binding {
    std::array<int32_t, kMaxKeysPerAction> keys{};
    size_t count = 0;
    bool rebound = false;
  };
  std::array<Binding, kActionCount> bindings_{};
  const int32_t* own_ = kDefaultKeys;
};

}  // namespace velmora
