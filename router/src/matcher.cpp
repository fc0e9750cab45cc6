/*
 * Matches a location against a tree of routes and returns the chain of entries, outermost first,
 * that together consume the whole path. prepareRoutes stores split patterns and a sibling index in
 * the tree; matchLocation uses them where present and otherwise works from the plain paths. The
 * search is depth-first with backtracking in list order, so the order of siblings decides which of
 * several fitting routes wins. Only after a full match are the states built and the readers run.
 */
#include "router/src/matcher.h"

namespace korvella::router {

// Unlike splitPath, this decodes nothing: patterns are compared as written with decoded location
// segments. "/" gives no segments, so such a route consumes nothing.
QStringList patternSegments(const QString& path) {
  QStringView view(path);
  if (view.startsWith(QLatin1Char('/'))) view = view.mid(1);
  if (view.isEmpty()) return {};
  return view.toString().split(QLatin1Char('/'));
}

namespace {
bool isParam(const QString& segment) { return segment.startsWith(QLatin1Char(':')); }

// Groups siblings by their literal first segment. Open ones (shells, empty paths, a parameter
// first) could match whatever comes next, so they go into every group at their own position, which
// keeps list order. For "/a", "/:id", "/b" the groups are a: 0, 1 and b: 1, 2, with 1 alone as
// open.
void indexSiblings(std::vector<RouteNode>& routes) {
  if (routes.empty()) return;
  auto index = std::make_shared<SiblingIndex>();
  index->size = routes.size();
  // All literals are gathered first, because an open route must also enter the groups of literals
  // that come after it.
  QStringList literals;
  for (const auto& n : routes) {
    const bool open = n.shell || n.segments->isEmpty() || n.paramAt.front();
    if (!open && !literals.contains(n.segments->front())) literals << n.segments->front();
  }
  for (int i = 0; i < int(routes.size()); ++i) {
    const RouteNode& n = routes[std::size_t(i)];
    const bool open = n.shell || n.segments->isEmpty() || n.paramAt.front();
    if (open) {
      index->open.push_back(i);
      for (const auto& l : literals) index->byFirstSegment[l].push_back(i);
    } else {
      index->byFirstSegment[n.segments->front()].push_back(i);
    }
  }
  routes.front().siblings = std::move(index);
}

void prepareUnder(std::vector<RouteNode>& routes, const QStringList& parent) {
  for (auto& n : routes) {
    n.segments = patternSegments(n.path);
    n.paramAt.clear();
    for (const auto& seg : *n.segments) n.paramAt.push_back(isParam(seg));
    // A shell adds no segments of its own; its children continue from the shell's parent.
    const QStringList full = n.shell ? parent : parent + *n.segments;
    n.fullPattern = QLatin1Char('/') + full.join(QLatin1Char('/'));
    prepareUnder(n.children, full);
  }
  // The index reads segments and paramAt of each sibling, so it is built after the loop has filled
  // them.
  indexSiblings(routes);
}
}  // namespace

void prepareRoutes(std::vector<RouteNode>& routes) { prepareUnder(routes, {}); }

namespace {

struct Step {
  const RouteNode* node;
  const RouteNode* shell;
  qsizetype endSegment;  // segments consumed up to and including this entry
};

struct MatchWork {
  const QStringList& segments;
  std::vector<std::pair<QString, QString>> params;  // truncated on backtracking
  std::vector<Step> chain;
};

bool matchNode(const RouteNode& node, const RouteNode* shell, qsizetype offset, MatchWork& w);

// The first entry of the list, in list order, that matches from the offset.
bool matchList(const std::vector<RouteNode>& list, const RouteNode* shell, qsizetype offset, MatchWork& w) {
  const SiblingIndex* index = list.empty() ? nullptr : list.front().siblings.get();
  // Without an index, or when the list has changed size since, each sibling is tried in turn. A
  // reordering at the same size is not noticed, so prepareRoutes must run again after one.
  if (!index || index->size != list.size()) {
    for (const auto& n : list)
      if (matchNode(n, shell, offset, w)) return true;
    return false;
  }
  // With no segment left, or one that no literal starts with, only the open routes can match.
  const std::vector<int>* candidates = &index->open;
  if (offset < w.segments.size())
    if (const auto it = index->byFirstSegment.find(w.segments[offset]); it != index->byFirstSegment.end())
      candidates = &it->second;
  for (const int i : *candidates)
    if (matchNode(list[std::size_t(i)], shell, offset, w)) return true;
  return false;
}

bool matchNode(const RouteNode& node, const RouteNode* shell, qsizetype offset, MatchWork& w) {
  // A shell consumes nothing and gets no chain entry; the entries below it point to it, and a
  // nested shell replaces the outer one.
  if (node.shell) return matchList(node.children, &node, offset, w);
  QStringList splitHere;
  // splitHere keeps a freshly split pattern alive while own refers to it.
  const QStringList& own = node.segments ? *node.segments : (splitHere = patternSegments(node.path));
  if (offset + own.size() > w.segments.size()) return false;
  const bool prepared = node.paramAt.size() == std::size_t(own.size());
  auto param = [&](qsizetype i) { return prepared ? bool(node.paramAt[std::size_t(i)]) : isParam(own[i]); };
  // Literals are checked before parameters are recorded, so a mismatch leaves the shared work
  // untouched.
  for (qsizetype i = 0; i < own.size(); ++i)
    if (!param(i) && own[i] != w.segments[offset + i]) return false;
  const std::size_t paramMark = w.params.size();
  for (qsizetype i = 0; i < own.size(); ++i)
    if (param(i)) w.params.emplace_back(own[i].mid(1), w.segments[offset + i]);
  const qsizetype end = offset + own.size();
  w.chain.push_back({&node, shell, end});
  // The path is used up, so the match ends here and children are not tried, not even one with an
  // empty path.
  if (end == w.segments.size()) return true;
  if (matchList(node.children, shell, end, w)) return true;
  // Undo this entry before the next sibling is tried. With ":x" over "b" and ":y" over "c", the
  // path "/1/c" first binds x to 1, fails below it, and must then leave only y bound to 1.
  w.chain.pop_back();
  w.params.resize(paramMark);
  return false;
}

QString joinPath(const QStringList& segments) { return QLatin1Char('/') + segments.join(QLatin1Char('/')); }

}  // namespace

MatchResult matchLocation(const std::vector<RouteNode>& routes, const QString& location, const std::any& extra) {
  MatchResult result;
  const auto [path, query] = splitLocation(location);
  const QStringList segments = splitPath(path);
  MatchWork work{segments, {}, {}};
  if (!matchList(routes, nullptr, 0, work)) {
    result.status = MatchStatus::unknown;
    result.error = path.isEmpty() ? QStringLiteral("/") : path;
    return result;
  }
  QHash<QString, QString> params;
  // A name used twice along the chain keeps the deepest value, as insert overwrites.
  for (const auto& [k, v] : work.params) params.insert(k, v);
  const QueryPairs queryPairs = parseQuery(query);
  // Only a parent entry's matched location needs the location's own segments.
  QStringList rawSegments;
  auto raw = [&rawSegments, &path = path]() -> const QStringList& {
    // Split by the same rule as the decoded segments, so endSegment counts correctly in both, but
    // with the percent escapes kept.
    if (rawSegments.isEmpty())
      rawSegments = QStringView(path).mid(path.startsWith(QLatin1Char('/')) ? 1 : 0).toString().split(QLatin1Char('/'));
    return rawSegments;
  };
  QStringList pattern;
  for (const auto& step : work.chain) {
    const bool prepared = step.node->segments.has_value();
    if (!prepared) pattern += patternSegments(step.node->path);
    RouteMatch m;
    m.node = step.node;
    m.shell = step.shell;
    m.state.uri = location;
    // The matched location keeps the location's own (encoded) segments.
    if (step.endSegment == 0)
      m.state.matchedLocation = QStringLiteral("/");
    else if (step.endSegment == segments.size() && path.startsWith(QLatin1Char('/')))
      m.state.matchedLocation = path;
    else
      m.state.matchedLocation = joinPath(raw().mid(0, step.endSegment));
    m.state.fullPath = prepared ? step.node->fullPattern : joinPath(pattern);
    // Each entry gets the parameters of the whole chain, including those bound further down.
    m.state.pathParameters = params;
    m.state.queryParameters = queryPairs;
    m.state.extra = extra;
    // The reader runs last because it is given the finished state. One failure discards the whole
    // chain, entries already read included.
    if (step.node->reader) {
      auto route = step.node->reader(m.state);
      if (!route.isOk()) {
        result.status = MatchStatus::parseFailure;
        result.error = route.error();
        result.matches.clear();
        return result;
      }
      m.route = std::move(route.value());
    }
    result.matches.push_back(std::move(m));
  }
  result.status = MatchStatus::ok;
  return result;
}

}  // namespace korvella::router
