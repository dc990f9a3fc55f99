/*
 * Checks the text that ValueText gives for floats, ints, bools, strings and shared objects. The
 * float table covers both ends of fixed notation, rounding and the special values.
 */
#include "game/core/variables/value_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace GameCore::Variables {
namespace {

struct FloatCase {
  float value;
  const char* text;
};

// General format with seven significant digits: fixed notation for exponents -4 to 6.
const FloatCase kFloats[] = {
    {0.0f, "0"},
    {3.0f, "3"},
    {1.5f, "1.5"},
    {-2.25f, "-2.25"},
    {0.1f, "0.1"},
    {0.0001f, "0.0001"},
    {0.00001f, "1E-05"},
    {1234567.0f, "1234567"},
    {10000000.0f, "1E+07"},
    {123.4567f, "123.4567"},
    {1.0f / 3.0f, "0.3333333"},
    {std::numeric_limits<float>::infinity(), "Infinity"},
    {-std::numeric_limits<float>::infinity(), "-Infinity"},
    {std::numeric_limits<float>::quiet_NaN(), "NaN"},
};

TEST(ValueText, FloatsUseTheGeneralFormat) {
  // 1234567 has exponent 6 and stays fixed, while 10000000 has exponent 7 and becomes 1E+07. At
  // the low end 0.0001 stays fixed and 0.00001 becomes 1E-05.
  for (const FloatCase& c : kFloats) EXPECT_EQ(ValueText(c.value), c.text) << "for " << c.value;
}

TEST(ValueText, IntsAndBoolsAndStrings) {
  EXPECT_EQ(ValueText(0), "0");
  // Written as a subtraction because 2147483648 does not fit in an int, and the literal would get
  // a wider type.
  EXPECT_EQ(ValueText(-2147483647 - 1), "-2147483648");
  EXPECT_EQ(ValueText(true), "True");
  EXPECT_EQ(ValueText(false), "False");
  EXPECT_EQ(ValueText(std::string("Hop")), "Hop");
}

struct Plain {};

TEST(ValueText, AnObjectWithoutItsOwnTextGivesItsTypeName) {
  EXPECT_EQ(ValueText(std::make_shared<Plain>()), "GameCore::Variables::(anonymous namespace)::Plain");
  // A null pointer throws and does not fall back on the type name.
  EXPECT_THROW(ValueText(std::shared_ptr<Plain>()), engine::MissingReferenceError);
}

}  // namespace
}  // namespace GameCore::Variables
