/*
 * Checks that JSON parsing accepts single-quoted strings only on request and that written text is
 * compact, with members in insertion order.
 */
#include "engine/io/Json.h"

#include <gtest/gtest.h>

TEST(Json, SingleQuotedStringsAreReadWhenAllowed) {
  const auto value = engine::JsonParse("{'gdpr':{'de':'germany','it':\"it's\"}}", true);
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ((*value)["gdpr"]["de"], "germany");
  EXPECT_EQ((*value)["gdpr"]["it"], "it's");
  EXPECT_FALSE(engine::JsonParse("{'a':1}", false).has_value());
  // Allowing single quotes does not excuse a string left unclosed.
  EXPECT_FALSE(engine::JsonParse("{'a:1}", true).has_value());
}

TEST(Json, OutputIsCompactAndKeepsMemberOrder) {
  engine::Json value;
  value["z"] = 1;
  value["a"] = engine::Json::array({engine::Json::array({1, 2}), engine::Json::array({3, 4})});
  EXPECT_EQ(engine::JsonToText(value), "{\"z\":1,\"a\":[[1,2],[3,4]]}");
}
