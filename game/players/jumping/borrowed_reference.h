// A reference field of another component of the same racer (its PlayerIdentity's CanMove, its
// Jumpable's CanJump), held by address so that both components read and write one value.
// Lock() checks that the owning component still lives, so a component destroyed on its own
// leaves the borrower with no reference rather than a dangling one.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace GameLogic::Components {

template <class R>
class BorrowedReference {
 public:
  BorrowedReference() = default;
  BorrowedReference(engine::Component& owner, R& reference) : _owner(&owner), _reference(&reference) {}

  // The reference while its owner lives; nullptr when never bound or the owner is gone.
  R* Lock() const { return _owner.IsMissing() ? nullptr : _reference; }

 private:
  engine::Handle<engine::Component> _owner;
  R* _reference = nullptr;
};

}  // namespace GameLogic::Components
