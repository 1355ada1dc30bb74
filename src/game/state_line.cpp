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

// Walks a record through its field list: numbers and flags as numbers, a
// box as the array of its four edges, the map as the array of its cells,
// arrays element by element, and every other record as an object.
class Walker {
 public:
  explicit Walker(StateVisitor& visitor) : v_(visitor) {}

  void operator()(std::string_view key, int32_t value) { v_.Number(key, value); }
  void operator()(std::string_view key, uint8_t value) { v_.Number(key, value); }
  void operator()(std::string_view key, const BOX& box) { Fields(key, box, true); }
  void operator()(std::string_view key, const MAP& map) { (*this)(key, map.cells); }
  template <typename T, size_t N>
  void operator()(std::string_view key, const T (&items)[N]) {
    v_.Begin(key, true);
    for (size_t i = 0; i < N; ++i) (*this)(index_(static_cast<int>(i)), items[i]);
    v_.End(true);
  }
  template <typename Record>
  void operator()(std::string_view key, const Record& record) {
    Fields(key, record, false);
  }

 private:
  template <typename Record>
  void Fields(std::string_view key, const Record& record, bool isArray) {
    v_.Begin(key, isArray);
    VisitFields(record, *this);
    v_.End(isArray);
  }

  StateVisitor& v_;
  KeyIndex index_;
};

void VisitGame(StateVisitor& v, const GAME& g) {
  Walker walk(v);
  walk("", g);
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
