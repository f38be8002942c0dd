/*
 * Checks a streaming JSON writer by reading its output back with an independent parser. A helper
 * runs a callback on a writer over a string stream and returns the text once the writer is
 * destroyed. One test feeds it awkward strings, the other compares a whole document in both
 * layouts with a parsed reference.
 */
#include "foundation/JsonWriter.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <functional>
#include <sstream>

namespace lf {
namespace {

std::string Written(bool pretty, const std::function<void(JsonWriter&)>& write) {
  std::ostringstream out;
  {
    JsonWriter json(out, pretty);
    write(json);
  }  // what is left reaches the stream when the writer goes
  return out.str();
}

TEST(JsonWriterTest, StringsAreAlwaysValidJson) {
  // Bytes that are not valid UTF-8 are replaced one by one with U+FFFD: the cut sequence of two
  // bytes gives two marks, the encoded surrogate of three bytes gives three.
  struct Case {
    std::string in, expected;  // expected: the text a JSON parser reads back
  } cases[] = {
      {"plain", "plain"},
      {"quote \" and \\", "quote \" and \\"},
      {"line\nbreak\ttab\r", "line\nbreak\ttab\r"},
      {std::string("nul\0bell\x07", 9), std::string("nul\0bell\x07", 9)},
      {"例子 and ✓ and 😀", "例子 and ✓ and 😀"},
      {"bad \xC0\xFD byte", "bad \xEF\xBF\xBD\xEF\xBF\xBD byte"},
      {"cut \xE4\xBE", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
      {"surrogate \xED\xA0\x80", "surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    const std::string text = Written(false, [&](JsonWriter& j) { j.String(c.in); });
    nlohmann::json parsed;
    ASSERT_NO_THROW(parsed = nlohmann::json::parse(text)) << text;
    EXPECT_EQ(parsed.get<std::string>(), c.expected) << text;
  }
}

TEST(JsonWriterTest, DocumentsReadBackPrettyAndCompact) {
  auto document = [](JsonWriter& j) {
    j.BeginObject();
    j.Key("file").String("a.swf");
    j.Key("rate").Double(12);
    j.Key("half").Double(0.5);
    j.Key("empty").BeginArray().EndArray();
    j.Key("rows").BeginArray();
    for (int i = 1; i <= 2; ++i) j.BeginObject().Key("index").Int(i).Key("ok").Bool(i == 1).EndObject();
    j.EndArray();
    j.EndObject().EndDocument();
  };
  // The ordered variant keeps the keys in sequence, so the comparisons also fail if members are
  // written in another order.
  const auto expected = nlohmann::ordered_json::parse(
      R"({"file":"a.swf","rate":12.0,"half":0.5,"empty":[],"rows":[{"index":1,"ok":true},{"index":2,"ok":false}]})");
  const std::string compact = Written(false, document), pretty = Written(true, document);
  EXPECT_EQ(nlohmann::ordered_json::parse(compact), expected);
  EXPECT_EQ(nlohmann::ordered_json::parse(pretty), expected);
  // The first line break found is the last character, so there is no other.
  EXPECT_EQ(compact.find('\n'), compact.size() - 1) << "one line a document";
  // Comparing the text is stricter than comparing parsed values: 12 and 12.0 are equal as numbers,
  // but here the rate must be written as 12.0.
  EXPECT_EQ(pretty, expected.dump(2) + "\n") << "the same layout as the common two-space form";
}

}  // namespace
}  // namespace lf
