#include "game/state_line.h"

#include <string_view>

#include "game/game.h"

namespace velmora {
namespace {

// Receives the state as a tree of named nodes: objects, arrays and numbers.
class StateVisitor {
 public:
  virtual ~StateVisitor() = default;
  virtual void Begin(std::string_view key, bool isArray) = 0;
  virtual void End(bool isArray) = 0;
  virtual void Number(std::string_view key, int64_t value) = 0;
};

// Array elements are named by their index, so paths reach them as well.
class KeyIndex {
 public:
  std::string_view operator()(int i) {
    text_ = std::to_string(i);
    return text_;
  }

 private:
  std::string text_;
};

void VisitBox(StateVisitor& v, std::string_view key, const BOX& box) {
  v.Begin(key, true);
  v.Number("0", box.left);
  v.Number("1", box.top);
  v.Number("2", box.right);
  v.Number("3", box.bottom);
  v.End(true);
}

void VisitPlayer(StateVisitor& v, const PLAYER& p) {
  v.Begin("player", false);
  v.Number("hp", p.hp);
  v.Number("swordPower", p.swordPower);
  v.Number("shotPower", p.shotPower);
  v.Number("bombPower", p.bombPower);
  v.Number("x", p.x);
  v.Number("y", p.y);
  v.Number("facing", p.facing);
  v.Number("speed", p.speed);
  v.Number("frame", p.frame);
  v.Number("walkCount", p.walkCount);
  v.Number("actionCount", p.actionCount);
  v.Number("moveKey", p.moveKey);
  v.Number("action", p.action);
  v.Number("dead", p.dead);
  v.Number("invulnerable", p.invulnerable);
  v.Number("invulnCount", p.invulnCount);
  VisitBox(v, "box", p.box);
  v.Number("shotStock", p.shotStock);
  v.Number("shotActive", p.shotActive);
  v.Number("bombStock", p.bombStock);
  v.Number("bombActive", p.bombActive);
  v.End(false);
}

void VisitEnemy(StateVisitor& v, std::string_view key, const ENEMY& e) {
  v.Begin(key, false);
  v.Number("hp", e.hp);
  v.Number("power", e.power);
  v.Number("x", e.x);
  v.Number("y", e.y);
  VisitBox(v, "box", e.box);
  v.Number("frame", e.frame);
  v.Number("animCount", e.animCount);
  v.Number("dir", e.dir);
  v.Number("speed", e.speed);
  v.Number("chasing", e.chasing);
  v.Number("dead", e.dead);
  v.Number("counted", e.counted);
  v.Number("frozen", e.frozen);
  v.End(false);
}

void VisitGame(StateVisitor& v, const GAME& g) {
  KeyIndex index;
  v.Begin("", false);
  v.Number("scene", g.scene);
  v.Number("mapLoaded", g.mapLoaded);
  v.Number("titleBlink", g.titleBlink);
  v.Number("readyCount", g.readyCount);
  v.Number("openingCount", g.openingCount);
  v.Number("spreadCount", g.spreadCount);
  v.Number("randDivisor", g.randDivisor);
  v.Begin("status", false);
  v.Number("remaining", g.status.remaining);
  v.Number("lives", g.status.lives);
  v.End(false);
  VisitPlayer(v, g.player);
  v.Begin("sword", false);
  v.Number("x", g.sword.x);
  v.Number("y", g.sword.y);
  VisitBox(v, "box", g.sword.box);
  v.Number("count", g.sword.count);
  v.Number("frame", g.sword.frame);
  v.End(false);
  v.Begin("shot", false);
  v.Number("frame", g.shot.frame);
  v.Number("count", g.shot.count);
  VisitBox(v, "box", g.shot.box);
  v.Number("dir", g.shot.dir);
  v.Number("x", g.shot.x);
  v.Number("y", g.shot.y);
  v.Number("launched", g.shot.launched);
  v.End(false);
  v.Begin("bomb", false);
  v.Number("x", g.bomb.x);
  v.Number("y", g.bomb.y);
  v.Number("fuse", g.bomb.fuse);
  VisitBox(v, "blast", g.bomb.blast);
  v.Number("placed", g.bomb.placed);
  v.Number("exploded", g.bomb.exploded);
  v.End(false);
  v.Begin("enemies", true);
  for (int i = 0; i < kEnemyCount; ++i) VisitEnemy(v, index(i), g.enemies[i]);
  v.End(true);
  v.Begin("map", true);
  for (int i = 0; i < kMapRows * kMapColumns; ++i) v.Number(index(i), g.map.cells[i]);
  v.End(true);
  v.End(false);
}

class JsonWriter : public StateVisitor {
 public:
  std::string text;

  void Begin(std::string_view key, bool isArray) override {
    Key(key);
    text += isArray ? '[' : '{';
    first_ = true;
    inArray_.push_back(isArray);
  }
  void End(bool isArray) override {
    text += isArray ? ']' : '}';
    inArray_.pop_back();
    first_ = false;
  }
  void Number(std::string_view key, int64_t value) override {
    Key(key);
    text += std::to_string(value);
    first_ = false;
  }

 private:
  void Key(std::string_view key) {
    if (inArray_.empty()) return;  // the outermost object has no key
    if (!first_) text += ',';
    if (!inArray_.back()) {
      text += '"';
      text += key;
      text += "\":";
    }
  }

  std::vector<bool> inArray_;
  bool first_ = true;
};

// Collects every number below the node that `path` names.
class PathFinder : public StateVisitor {
 public:
  explicit PathFinder(const std::string& path) {
    size_t start = 0;
    while (true) {
      const size_t dot = path.find('.', start);
      wanted_.push_back(path.substr(start, dot - start));
      if (dot == std::string::npos) break;
      start = dot + 1;
    }
  }

  bool found = false;
  std::vector<int64_t> values;

  void Begin(std::string_view key, bool) override {
    if (depth_ > 0) trail_.emplace_back(key);
    ++depth_;
    if (Matches()) found = true;
  }
  void End(bool) override {
    --depth_;
    if (depth_ > 0) trail_.pop_back();
  }
  void Number(std::string_view key, int64_t value) override {
    trail_.emplace_back(key);
    if (Matches()) {
      found = true;
      values.push_back(value);
    }
    trail_.pop_back();
  }

 private:
  // True when the current node lies at or below the wanted path.
  bool Matches() const {
    if (trail_.size() < wanted_.size()) return false;
    for (size_t i = 0; i < wanted_.size(); ++i) {
      if (trail_[i] != wanted_[i]) return false;
    }
    return true;
  }

  std::vector<std::string> wanted_;
  std::vector<std::string> trail_;
  int depth_ = 0;
};

}  // namespace

std::string StateLine(const GAME& game) {
  JsonWriter writer;
  VisitGame(writer, game);
  return writer.text;
}

bool LookupState(const GAME& game, const std::string& path, std::vector<int64_t>& values) {
  PathFinder finder(path);
  VisitGame(finder, game);
  values = std::move(finder.values);
  return finder.found && !values.empty();
}

}  // namespace velmora
