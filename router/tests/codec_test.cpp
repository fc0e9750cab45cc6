/*
 * Pins how locations are split, decoded, written and read back, and how a route table is matched
 * against them. The codec tests call the string helpers directly, then send a whole parameter list
 * through writeLocation and readParams, with stateFor building the state the reader needs. The
 * matcher tests build route trees with node and look at the chain of matches that matchLocation
 * returns. Parameter specs and value lists are joined by index alone, so a spec added or moved in
 * sampleSpecs shifts the value lists and the numbered checks too.
 */
#include <gtest/gtest.h>

#include "router/src/codec.h"
#include "router/src/matcher.h"

namespace {

using namespace korvella::router;

// The separators are found before percent decoding, so an encoded slash stays inside its segment:
// "/a%2Fb/c" gives "a/b" and "c", where decoding first would give three segments. A trailing slash
// leaves an empty last segment, which the matcher can bind to a parameter, while "/" alone gives
// no segment at all.
TEST(RouterCodec, SplitsBeforeDecoding) {
  EXPECT_EQ(splitPath("/"), QStringList());
  EXPECT_EQ(splitPath("/a%2Fb/c"), (QStringList{"a/b", "c"}));
  EXPECT_EQ(splitPath("/channels/12/"), (QStringList{"channels", "12", ""}));
  EXPECT_EQ(splitPath("/x%20y"), QStringList{"x y"});
}

// A query writes a space as "+", a path segment writes it as "%20". A real plus in a query
// therefore has to travel as "%2B", or it would come back as a space.
TEST(RouterCodec, QueryIsFormEncoded) {
  EXPECT_EQ(encodeQueryComponent("a b&c=d+e"), "a+b%26c%3Dd%2Be");
  const auto pairs = parseQuery("title=a+b&x=%2B1&empty=&flag");
  // Stops the test here on a wrong count, because the lines below index the pairs. "flag" has no
  // "=" and still counts as a pair of its own.
  ASSERT_EQ(pairs.size(), 4);
  EXPECT_EQ(pairs[0].second, "a b");
  EXPECT_EQ(pairs[1].second, "+1");
  EXPECT_EQ(pairs[2].second, "");
  EXPECT_EQ(pairs[3].first, "flag");
  EXPECT_EQ(encodePathComponent("a b/c?"), "a%20b%2Fc%3F");
}

TEST(RouterCodec, NamesAndNumbers) {
  EXPECT_EQ(kebabCase("barrierDismissible"), "barrier-dismissible");
  EXPECT_EQ(kebabCase("isBindEmail"), "is-bind-email");
  EXPECT_EQ(kebabCase("code"), "code");
  // A real keeps a fraction even when it is whole, and carries enough digits to read back as the
  // very same double: 0.1 + 0.2 is not the double nearest to 0.3, so the short text would lose it.
  const std::pair<double, const char*> reals[] = {
      {0.6, "0.6"}, {1.0, "1.0"}, {820.0, "820.0"}, {-2.0, "-2.0"}, {0.1 + 0.2, "0.30000000000000004"}};
  for (const auto& [v, text] : reals) {
    EXPECT_EQ(formatReal(v), text);
    EXPECT_EQ(parseLenientReal(formatReal(v)), v);
  }
  EXPECT_EQ(parseStrictInt("86"), 86);
  EXPECT_EQ(parseStrictInt("-3"), -3);
  EXPECT_FALSE(parseStrictInt("x"));
  EXPECT_FALSE(parseStrictInt("8 6"));
  EXPECT_FALSE(parseStrictInt(""));
  // Twenty nines exceed 64 bits, and the strict parser reports failure instead of a clamped or
  // wrapped number.
  EXPECT_FALSE(parseStrictInt("99999999999999999999"));
  // This check is about the form, not the range: surrounding spaces, hexadecimal and a
  // thirty-digit number pass, though a number too long for parseStrictInt is among them.
  EXPECT_TRUE(isWholeNumber(" 12 "));
  EXPECT_TRUE(isWholeNumber("0x1F"));
  EXPECT_TRUE(isWholeNumber("123456789012345678901234567890"));
  EXPECT_FALSE(isWholeNumber("1.5"));
  EXPECT_FALSE(isWholeNumber(""));
}

TEST(RouterCodec, BoolConverter) {
  EXPECT_TRUE(convertBool("true").value());
  EXPECT_FALSE(convertBool("false").value());
  // Only the exact lowercase words convert. An empty text is an error as well and does not count
  // as false, and the message quotes the text as it was given.
  for (const char* bad : {"True", "1", "", "FALSE"}) {
    auto r = convertBool(bad);
    ASSERT_FALSE(r.isOk()) << bad;
    EXPECT_EQ(r.error(), QStringLiteral("Cannot convert \"%1\" into a bool.").arg(bad));
  }
}

// A route with one parameter of every kind.
std::vector<ParamSpec> sampleSpecs() {
  // The order here is the order of the value lists below. An enumeration value is an index into
  // its list of names, so EnumValue{1} is written as "scan-qr-code" and the default EnumValue{0}
  // stands for "unknown".
  return {
      {"id", ParamRole::path, ParamType::text, Presence::required},
      {"title", ParamRole::query, ParamType::text, Presence::required},
      {"subTitle", ParamRole::query, ParamType::text, Presence::optional},
      {"count", ParamRole::query, ParamType::integer, Presence::withDefault, false, std::int64_t{0}},
      {"areaCode", ParamRole::query, ParamType::integer, Presence::optional, true},
      {"position", ParamRole::query, ParamType::real, Presence::withDefault, false, 0.6},
      {"showCancel", ParamRole::query, ParamType::boolean, Presence::withDefault, false, true},
      {"kind",
       ParamRole::query,
       ParamType::enumeration,
       Presence::withDefault,
       false,
       EnumValue{0},
       {"unknown", "scan-qr-code"}},
  };
}

// No matcher runs here, so the caller hands over the path values already decoded; only the query
// is taken from the location. The other fields of the state keep their initial values.
RouteState stateFor(const QString& location, const QHash<QString, QString>& path) {
  RouteState s;
  s.uri = location;
  s.pathParameters = path;
  s.queryParameters = parseQuery(splitLocation(location).query);
  return s;
}

TEST(RouterCodec, WritesOnlyWhatDiffersAndReadsBack) {
  const auto specs = sampleSpecs();
  // One value per spec, in the same order; std::monostate means that an optional parameter is
  // absent.
  const std::vector<ParamValue> defaults = {
      QString("a b/c"), QString(""), std::monostate{}, std::int64_t{0}, std::monostate{}, 0.6, true, EnumValue{0}};
  const QString bare = writeLocation("/thing/:id", specs, defaults);
  // Values equal to their default and absent optional ones leave no trace in the location. "title"
  // is required, so it is written even when empty; without it the location could not be read back.
  EXPECT_EQ(bare, "/thing/a%20b%2Fc?title=");
  const std::vector<ParamValue> set = {QString("x"), QString("t t"), QString("s"), std::int64_t{3}, std::int64_t{86},
                                       1.0,          false,          EnumValue{1}};
  const QString full = writeLocation("/thing/:id", specs, set);
  // Each parameter now differs from its default. Names turn into kebab case for the query, and 1.0
  // keeps its fraction.
  EXPECT_EQ(full,
            "/thing/x?title=t+t&sub-title=s&count=3&area-code=86&position=1.0&show-cancel=false&kind=scan-qr-code");
  auto read = readParams(specs, stateFor(full, {{"id", "x"}}));
  ASSERT_TRUE(read.isOk()) << read.error().toStdString();
  // Compares the kind of each value as well as its content, so a count that came back as a real
  // would not be equal to std::int64_t{3}.
  EXPECT_EQ(read.value(), set);
  auto readBare = readParams(specs, stateFor(bare, {{"id", "a b/c"}}));
  ASSERT_TRUE(readBare.isOk());
  EXPECT_EQ(readBare.value(), defaults);
}

TEST(RouterCodec, ReadFailuresAndLeniency) {
  const auto specs = sampleSpecs();
  const QHash<QString, QString> path{{"id", "1"}};
  struct Case {
    const char* location;
    const char* error;  // empty: reads
  };
  // Apart from the first case, each location carries an empty "title", so that the required
  // parameter is satisfied and the value under test decides the outcome. A bad "count" or
  // "show-cancel" fails the whole read; a bad "area-code", "position" or "kind" is dropped in
  // favour of the absent or default value.
  const Case cases[] = {
      {"/t/1", "Missing query parameter \"title\"."},
      {"/t/1?title=&count=x", "Invalid integer \"x\" for \"count\"."},
      {"/t/1?title=&show-cancel=True", "Cannot convert \"True\" into a bool."},
      {"/t/1?title=&area-code=x", ""},
      {"/t/1?title=&position=x", ""},
      {"/t/1?title=&kind=nope", ""},
  };
  for (const auto& c : cases) {
    auto r = readParams(specs, stateFor(c.location, path));
    if (*c.error) {
      ASSERT_FALSE(r.isOk()) << c.location;
      EXPECT_EQ(r.error().toStdString(), c.error);
    } else {
      ASSERT_TRUE(r.isOk()) << c.location;
      // Indexes 4, 5 and 7 are areaCode, position and kind. All three can be checked in each case
      // that reads, because the ones not named in the location fall back in the same way.
      EXPECT_EQ(r.value()[4], ParamValue{});
      EXPECT_EQ(r.value()[5], ParamValue{0.6});
      EXPECT_EQ(r.value()[7], ParamValue{EnumValue{0}});
    }
  }
  // The query is complete, so the failure can only come from the path parameter "id".
  auto noPath = readParams(specs, stateFor("/t?title=", {}));
  EXPECT_FALSE(noPath.isOk());
}

RouteNode node(const QString& name, const QString& path, std::vector<RouteNode> children = {}) {
  RouteNode n;
  n.name = name;
  n.path = path;
  // The name is captured by value because the reader is kept in the node and runs after this call
  // has returned.
  n.reader = [name](const RouteState&) { return Parsed<std::any>::ok(name); };
  n.children = std::move(children);
  return n;
}

TEST(RouterMatcher, OrderedWholeSegmentsChildrenAndShell) {
  // The shell has no path of its own: its children carry full paths, and it shows up in a match as
  // the shell pointer, not as a link of the chain.
  RouteNode shell;
  shell.shell = true;
  shell.children = {node("Home", "/"), node("Community", "/channels/:communityId"),
                    node("Channel", "/channels/:communityId/:channelId")};
  std::vector<RouteNode> routes = {
      shell,
      node("Dm", "/dm/:channelId"),
      node("Group", "/dm/group/:channelId"),
      node("Settings", "/settings",
           {node("About", "about-us"), node("Auth", "authorization-management", {node("AuthDetail", ":appId")})}),
      node("Explore", "/community/explore"),
      // An entry starting with a parameter still wins over a later literal one.
      node("Slug", "/:slug/page"),
      node("Late", "/community/page"),
  };
  struct Case {
    const char* location;
    QStringList chain;
    QHash<QString, QString> params;
  };
  // Entries are tried in table order and must use up all segments. "/dm/group" therefore lands in
  // Dm with channelId "group", since Group needs a third segment, while
  // "/community/explore/result" has one segment too many and is unknown. Letter case counts, and
  // "about" is not accepted as the start of "about-us".
  const Case cases[] = {
      {"/", {"Home"}, {}},
      {"/channels/12", {"Community"}, {{"communityId", "12"}}},
      {"/channels/12/", {"Channel"}, {{"communityId", "12"}, {"channelId", ""}}},
      {"/channels/12/34?visitor=true", {"Channel"}, {{"communityId", "12"}, {"channelId", "34"}}},
      {"/dm/group", {"Dm"}, {{"channelId", "group"}}},
      {"/dm/group/5", {"Group"}, {{"channelId", "5"}}},
      {"/settings/about-us", {"Settings", "About"}, {}},
      {"/settings/authorization-management/a%20b%2Fc", {"Settings", "Auth", "AuthDetail"}, {{"appId", "a b/c"}}},
      {"/community/explore/result", {}, {}},
      {"/Settings/about-us", {}, {}},
      {"/settings/about", {}, {}},
      {"/community/page", {"Slug"}, {{"slug", "community"}}},
  };
  // As written, then split and indexed once as the router does: the same answers.
  for (const bool prepared : {false, true}) {
    SCOPED_TRACE(prepared ? "prepared" : "as written");
    // Changes the table in place, which is why the unprepared pass has to come first.
    if (prepared) prepareRoutes(routes);
    for (const auto& c : cases) {
      const auto m = matchLocation(routes, c.location, {});
      QStringList chain;
      for (const auto& x : m.matches) chain << x.node->name;
      EXPECT_EQ(chain, c.chain) << c.location;
      if (c.chain.isEmpty()) {
        EXPECT_EQ(m.status, MatchStatus::unknown);
        // An unknown location has no matches, so the back() calls below must not be reached.
        continue;
      }
      EXPECT_EQ(m.matches.back().state.pathParameters, c.params) << c.location;
      EXPECT_EQ(m.matches.back().shell != nullptr,
                QString(c.location).startsWith("/channels") || QString(c.location) == "/");
    }
  }
  // An entry added after the index was built is still found.
  routes.push_back(node("Added", "/added"));
  EXPECT_EQ(matchLocation(routes, "/added", {}).status, MatchStatus::ok);
  const auto nested = matchLocation(routes, "/settings/authorization-management/x?y=1", {});
  // Each match of the chain knows only the part of the location used up to its own level: the
  // first has "/settings", the third the whole path with "x" filled in. The query is in neither,
  // and fullPath joins the patterns, not the values.
  EXPECT_EQ(nested.matches[0].state.matchedLocation, "/settings");
  EXPECT_EQ(nested.matches[2].state.matchedLocation, "/settings/authorization-management/x");
  EXPECT_EQ(nested.matches[2].state.fullPath, "/settings/authorization-management/:appId");
}

// The readers of the whole chain run, not only the last one. "/p/c" fits the table, so the result
// is a parse failure and not an unknown location, and the parent finds its "k" in the query of the
// child's location.
TEST(RouterMatcher, ParentReaderFailureFailsTheChild) {
  auto parent = node("P", "/p", {node("C", "c")});
  parent.reader = [](const RouteState& s) {
    if (!s.query("k")) return Parsed<std::any>::fail("no k");
    return Parsed<std::any>::ok(1);
  };
  const std::vector<RouteNode> routes = {parent};
  EXPECT_EQ(matchLocation(routes, "/p/c", {}).status, MatchStatus::parseFailure);
  EXPECT_EQ(matchLocation(routes, "/p/c?k=1", {}).status, MatchStatus::ok);
}

}  // namespace
