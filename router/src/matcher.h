// Route entries and the ordered, whole-segment matching of a location.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "router/src/codec.h"
#include "router/src/page_kind.h"

namespace korvella::router {

struct RouteNode {
  QString name;  // the typed route's class name
  QString path;  // absolute for a top-level entry, relative for a child, empty for the shell
  bool shell = false;
  // Builds the typed route (held in std::any) from the state, or fails.
  std::function<Parsed<std::any>(const RouteState&)> reader;
  // The entry's own redirect, if it has one.
  std::function<std::optional<QString>(const RouteState&)> redirect;
  // The page kind for the current platform and the route read from the state.
  std::function<PageSpec(const RouteState&, const std::any& route)> page;
  // The QML screen that shows the route; empty while the screen is not built.
  QString screen;
  // Set on an entry whose screen differs by platform and is read each time the route is shown, so a platform set
  // later (a layout switched while running) shows the screen that matches the page kind `page` gives. `screen`
  // holds the first read.
  std::function<QString()> platformScreen;
  std::vector<RouteNode> children;
  // The path split into segments; filled by prepareRoutes, else split on each match.
  std::optional<QStringList> segments;
  std::vector<bool> paramAt;  // which of those segments are ":" parameters, filled with them
  QString fullPattern;        // the full path pattern, filled by prepareRoutes
  // Set on the first entry of a prepared list: which entries of that list can match a given next segment.
  std::shared_ptr<const struct SiblingIndex> siblings;
};

// The screen of an entry on the current platform.
inline QString screenOf(const RouteNode& node) { return node.platformScreen ? node.platformScreen() : node.screen; }

// The entries of one list, in list order, that can match when the next location segment is a given text:
// those whose first segment is that literal, and those starting with a parameter, no segment or a shell.
struct SiblingIndex {
  // Segments are short: FNV-1a over their UTF-16 units is cheaper than QHash's seeded hash.
  struct SegmentHash {
    std::size_t operator()(const QString& s) const noexcept {
      std::size_t h = 1469598103934665603ull;
      for (const QChar c : s) h = (h ^ c.unicode()) * 1099511628211ull;
      return h;
    }
  };
  std::size_t size = 0;  // the list's length when prepared
  std::unordered_map<QString, std::vector<int>, SegmentHash> byFirstSegment;
  std::vector<int> open;  // for a segment no entry names, and for none
};

// Splits every entry's path once, so matching does not split them again.
void prepareRoutes(std::vector<RouteNode>& routes);

// Why the error page shows: the location matches no entry, an entry could not read it, or the redirects
// did not settle.
enum class RouteErrorKind { unknown, unreadable, redirectLoop };

struct RouteMatch {
  const RouteNode* node = nullptr;   // null for the error page
  const RouteNode* shell = nullptr;  // the shell this match sits in, if any
  RouteState state;
  std::any route;  // the typed route read from the state
  // The error page's detail: the unknown path, the reader's message or the last redirect target.
  QString error;
  RouteErrorKind errorKind = RouteErrorKind::unknown;
  bool isError() const { return node == nullptr; }
};

enum class MatchStatus { ok, unknown, parseFailure };

struct MatchResult {
  MatchStatus status = MatchStatus::unknown;
  std::vector<RouteMatch> matches;  // parent first, leaf last
  QString error;
};

// Matches in list order; an entry matches when its whole segments lead the
// location's and either end it or a child matches the rest. A ":" segment
// accepts any segment, the empty one too. Every matched entry's reader runs.
MatchResult matchLocation(const std::vector<RouteNode>& routes, const QString& location, const std::any& extra);

// The full pattern segments of a relative or absolute entry path.
QStringList patternSegments(const QString& path);

}  // namespace korvella::router
