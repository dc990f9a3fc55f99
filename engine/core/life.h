// Liveness shared between an engine-owned thing and the handles that point at it.
// The count is not atomic: one world is driven by one thread.
#pragma once

#include <utility>

namespace engine {

class LifeRef {
 public:
  LifeRef() = default;
  static LifeRef Make() { return LifeRef(new Block{}); }
  LifeRef(const LifeRef& o) : block_(o.block_) { if (block_) ++block_->refs; }
  LifeRef(LifeRef&& o) noexcept : block_(std::exchange(o.block_, nullptr)) {}
  LifeRef& operator=(LifeRef o) noexcept { std::swap(block_, o.block_); return *this; }
  ~LifeRef() { if (block_ && --block_->refs == 0) Free(block_); }

  bool Alive() const { return block_ && block_->alive; }
  void MarkDead() { if (block_) block_->alive = false; }
  // Same target: a block is made per target and outlives every reference to it, so a new
  // target in the memory of a destroyed one never shares its block.
  friend bool operator==(const LifeRef& a, const LifeRef& b) { return a.block_ == b.block_; }

 private:
  struct Block { int refs = 1; bool alive = true; };
  explicit LifeRef(Block* b) : block_(b) {}
  // Out of line: GCC 12 at -O2 takes the inlined count-then-delete for a use after free.
  static void Free(Block* block);
  Block* block_ = nullptr;
};

// Base of everything a checked handle can point at: scene objects, components, data assets.
class Trackable {
 public:
  Trackable() : life_(LifeRef::Make()) {}
  Trackable(const Trackable&) = delete;
  Trackable& operator=(const Trackable&) = delete;
  virtual ~Trackable() { life_.MarkDead(); }

  bool IsAlive() const { return life_.Alive(); }
  const LifeRef& Life() const { return life_; }

 protected:
  void MarkDestroyed() { life_.MarkDead(); }

 private:
  LifeRef life_;
};

}  // namespace engine
