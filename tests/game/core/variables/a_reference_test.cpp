/*
 * Checks how a reference chooses between its own Constant and a variable shared with others, for
 * reads and for writes. UseReference decides at every call, so the tests switch it, leave the
 * variable unset or let it die, and watch which value answers.
 */
#include "game/core/variables/a_reference.h"

#include <gtest/gtest.h>

#include "game/core/variables/float_reference.h"
#include "game/core/variables/int_reference.h"

namespace GameCore::Variables {
namespace {

IntReference Shared(IntVariable& variable) {
  IntReference r;
  r.UseReference = true;
  r.Variable = variable;
  return r;
}

TEST(AReference, TwoHoldersOfOneVariableSeeEachOthersWrites) {
  IntVariable racers;
  IntReference spawner = Shared(racers);
  IntReference session = Shared(racers);
  spawner.SetValue(6);
  EXPECT_EQ(session.Value(), 6);
  session.SetValue(5);
  EXPECT_EQ(spawner.Value(), 5);
  EXPECT_EQ(racers.Value(), 5);
}

TEST(AReference, AConstantIsTheHoldersOwnEvenWithAVariableSet) {
  IntVariable racers;
  racers.SetValue(4);
  IntReference other = Shared(racers);
  IntReference own = Shared(racers);
  own.UseReference = false;
  own.Constant = 1;

  // Goes into Constant because UseReference is off; the variable keeps its 4, which the other
  // holder still reads.
  own.SetValue(9);
  EXPECT_EQ(own.Value(), 9);
  EXPECT_EQ(own.Constant, 9);
  EXPECT_EQ(racers.Value(), 4);
  EXPECT_EQ(other.Value(), 4);
}

TEST(AReference, ChoosesAgainOnEveryRead) {
  FloatVariable duration;
  duration.SetValue(0.5f);
  FloatReference r;
  r.Constant = 2.0f;
  r.Variable = duration;
  // The variable is set and holds 0.5, but the mode is still constant, so 2.0 answers.
  EXPECT_EQ(r.Value(), 2.0f);
  r.UseReference = true;
  EXPECT_EQ(r.Value(), 0.5f);
  const float converted = r;
  EXPECT_EQ(converted, 0.5f);
}

TEST(AReference, VariableModeWithoutAVariableFailsAtTheCall) {
  IntReference r;
  r.UseReference = true;
  EXPECT_THROW(r.Value(), engine::MissingReferenceError);
  EXPECT_THROW(r.SetValue(1), engine::MissingReferenceError);
}

TEST(AReference, FailsOnceItsVariableIsDestroyed) {
  IntReference r;
  {
    IntVariable gone;
    r = Shared(gone);
  }
  // The variable died with the block above, and r reports that instead of reading a dead object.
  EXPECT_THROW(r.Value(), engine::MissingReferenceError);
}

}  // namespace
}  // namespace GameCore::Variables
