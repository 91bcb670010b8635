/*
 * Checks how point coordinates kept as text become numbers. ReadFloat and ReadInt each turn one
 * string into an optional value, and their tables pair accepted text with its value or list text
 * that must give none. The last test runs three-part points through the readers for door cells, XY
 * and XYZ, where the parts a reader needs decide the result.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/PointVer3.h"

namespace sg {
namespace {

TEST(ReadFloat, AcceptsPlainDecimalForms) {
  struct Case {
    const char* text;
    float value;
  };
  for (const Case& c : {Case{"3", 3.f}, {"-0.82", -0.82f}, {"+2.5", 2.5f}, {"2.50", 2.5f}, {".5", .5f},
                        {"5.", 5.f}, {"-0", 0.f}, {" 7 ", 7.f}, {"11.83", 11.83f}, {"007", 7.f}}) {
    std::optional<float> v = ReadFloat(c.text);
    ASSERT_TRUE(v.has_value()) << c.text;
    EXPECT_FLOAT_EQ(*v, c.value) << c.text;
  }
}

TEST(ReadFloat, RefusesEverythingElse) {
  // Sixty nines is well-formed text for about 1e60, above the float maximum of about 3.4e38, so
  // only its range can refuse it.
  const std::string huge(60, '9');
  // c_str() keeps the list all const char*; a std::string among the literals would stop its type
  // being deduced.
  for (const std::string text : {"", " ", "-", "+", ".", "-.", "1e3", "1E3", "inf", "-inf", "nan", "0x10",
                                 "1,5", "3.5.1", "--1", "+-1", "-+1", "1 2", "abc", "3a", huge.c_str()}) {
    EXPECT_FALSE(ReadFloat(text).has_value()) << '"' << text << '"';
  }
}

TEST(ReadInt, AcceptsIntegerTextWithinThe32BitRange) {
  struct Case {
    const char* text;
    int value;
  };
  // The lowest int is written as a subtraction because 2147483648 alone does not fit an int.
  for (const Case& c : {Case{"3", 3}, {"-12", -12}, {"+4", 4}, {" 8", 8}, {"0", 0},
                        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}}) {
    std::optional<int> v = ReadInt(c.text);
    ASSERT_TRUE(v.has_value()) << c.text;
    EXPECT_EQ(*v, c.value) << c.text;
  }
  for (const char* text : {"3.5", "3.0", "3.", ".3", "", "-", "+", "2147483648", "-2147483649", "1e2", "0x1",
                           "--2", "+-2", "4 5", "seven"}) {
    EXPECT_FALSE(ReadInt(text).has_value()) << '"' << text << '"';
  }
}

TEST(PointReaders, ReadThePartsTheyNeed) {
  EXPECT_EQ(ReadDoorCell({"2", "5", ""}), (Vec2i{2, 5}));
  // 2.5 is a good float, but a cell needs whole numbers.
  EXPECT_FALSE(ReadDoorCell({"2.5", "5", "0"}).has_value());
  EXPECT_FALSE(ReadDoorCell({"2", "", "0"}).has_value());

  EXPECT_EQ(ReadFloatXY({"-0.82", "1.5", "junk"}), (Vec2{-0.82f, 1.5f}));
  EXPECT_FALSE(ReadFloatXY({"1", "y", "0"}).has_value());

  // z is never required: an empty or unreadable depth falls back.
  EXPECT_EQ(ReadFloatXYZ({"1", "2", ""}, 0.5f), (Vec3{1, 2, 0.5f}));
  EXPECT_EQ(ReadFloatXYZ({"1", "2", "-10"}), (Vec3{1, 2, -10}));
  EXPECT_FALSE(ReadFloatXYZ({"", "2", "0"}).has_value());
}

}  // namespace
}  // namespace sg
