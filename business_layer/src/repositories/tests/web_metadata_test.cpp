#include <gtest/gtest.h>

#include "business_layer/src/repositories/web_metadata.h"

namespace korvella::bl {
namespace {

std::string page(const std::string& head, const std::string& body = {}) {
  return "<html><head>" + head + "</head><body>" + body + "</body></html>";
}

TEST(WebMetadataTest, PicksEachFieldFromTheFirstSourceThatHasIt) {
  struct Row {
    std::string html;
    WebMetadata expected;
  };
  const std::optional<std::string> none;
  const Row rows[] = {
      // Open Graph anywhere in the document, even in the body, and only its first match.
      {page("<title>T</title>", "<meta property=og:title content='Og'><meta property=og:title content='Second'>"),
       {"Og", none, none}},
      // A blank Open Graph title falls through to Twitter; the first Twitter "name" wins over "property".
      {page("<meta property=og:title content='  '><meta property=twitter:title content=P>"
            "<meta name=twitter:title content=N>"),
       {"N", none, none}},
      {page("<meta property=twitter:description content=P>"), {none, "P", none}},
      // The plain head: the first title, trimmed; the description meta only in the head.
      {page("<title>\n A \n</title><title>B</title><meta name=description content=D>"), {"A", "D", none}},
      {"<html><head></head><body><meta name=description content=D><img src=x.png></body></html>", {}},
      // An image only from Open Graph or Twitter, kept as written.
      {page("<meta name=twitter:image content=' rel/a.png '>"), {none, none, "rel/a.png"}},
      {page("<meta property=og:image content=''><meta name=twitter:image content=b.png>"), {none, none, "b.png"}},
      // Unclosed tags and stray markup still parse as HTML5 does.
      {"<title>Loose<meta property=og:description content=X",
       {"Loose<meta property=og:description content=X", none, none}},
  };
  for (const auto& row : rows) EXPECT_EQ(readWebMetadata(row.html), row.expected) << row.html;
}

}  // namespace
}  // namespace korvella::bl
