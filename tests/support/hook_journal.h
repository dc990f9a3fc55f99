// A counting double for lifecycle tests: each Recorder writes "<label>.<hook>" into a shared
// Journal as its hooks run, and can run an extra action inside any hook.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"

namespace engine::test {

struct Journal {
  std::vector<std::string> lines;

  // The lines written since the last call.
  std::vector<std::string> Take() { return std::exchange(lines, {}); }
  // The lines of one hook, in order.
  std::vector<std::string> Of(const std::string& hook) const {
    std::vector<std::string> out;
    for (const std::string& line : lines)
      if (line.size() > hook.size() && line.compare(line.size() - hook.size(), hook.size(), hook) == 0 &&
          line[line.size() - hook.size() - 1] == '.')
        out.push_back(line);
    return out;
  }
};

class Recorder : public Component {
 public:
  Recorder(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}

  const std::string& Label() const { return label_; }
  // Runs `action` inside `hook` ("created", "enabled", "update", ...), after its journal line.
  void On(const std::string& hook, std::function<void()> action) { actions_[hook] = std::move(action); }

  void OnCreated() override { Note("created"); }
  void OnEnabled() override { Note("enabled"); }
  void OnDisabled() override { Note("disabled"); }
  void OnDestroyed() override { Note("destroyed"); }
  void Start() override { Note("start"); }
  void Update() override { Note("update"); }
  void LateUpdate() override { Note("late"); }
  void OnApplicationPaused(bool paused) override { Note(paused ? "paused" : "resumed"); }
  void OnApplicationFocused(bool focused) override { Note(focused ? "focused" : "unfocused"); }
  void OnApplicationQuitting() override { Note("quitting"); }

 private:
  void Note(const std::string& hook) {
    journal_.lines.push_back(label_ + "." + hook);
    if (auto it = actions_.find(hook); it != actions_.end()) it->second();
  }

  Journal& journal_;
  std::string label_;
  std::map<std::string, std::function<void()>> actions_;
};

}  // namespace engine::test
