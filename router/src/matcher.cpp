#include "router/src/matcher.h"

namespace korvella::router {

QStringList patternSegments(const QString& path) {
  QStringView view(path);
  if (view.startsWith(QLatin1Char('/'))) view = view.mid(1);
  if (view.isEmpty()) return {};
  return view.toString().split(QLatin1Char('/'));
}

namespace {
void prepareUnder(std::vector<RouteNode>& routes, const QStringList& parent) {
  for (auto& n : routes) {
    n.segments = patternSegments(n.path);
    const QStringList full = n.shell ? parent : parent + *n.segments;
    n.fullPattern = QLatin1Char('/') + full.join(QLatin1Char('/'));
    prepareUnder(n.children, full);
  }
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

bool matchNode(const RouteNode& node, const RouteNode* shell, qsizetype offset, MatchWork& w) {
  if (node.shell) {
    for (const auto& child : node.children)
      if (matchNode(child, &node, offset, w)) return true;
    return false;
  }
  QStringList splitHere;
  const QStringList& own = node.segments ? *node.segments : (splitHere = patternSegments(node.path));
  if (offset + own.size() > w.segments.size()) return false;
  for (qsizetype i = 0; i < own.size(); ++i) {
    const QString& p = own[i];
    if (!p.startsWith(QLatin1Char(':')) && p != w.segments[offset + i]) return false;
  }
  const std::size_t paramMark = w.params.size();
  for (qsizetype i = 0; i < own.size(); ++i)
    if (own[i].startsWith(QLatin1Char(':'))) w.params.emplace_back(own[i].mid(1), w.segments[offset + i]);
  const qsizetype end = offset + own.size();
  w.chain.push_back({&node, shell, end});
  if (end == w.segments.size()) return true;
  for (const auto& child : node.children)
    if (matchNode(child, shell, end, w)) return true;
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
  bool found = false;
  for (const auto& node : routes) {
    if (matchNode(node, nullptr, 0, work)) {
      found = true;
      break;
    }
  }
  if (!found) {
    result.status = MatchStatus::unknown;
    result.error = path.isEmpty() ? QStringLiteral("/") : path;
    return result;
  }
  QHash<QString, QString> params;
  for (const auto& [k, v] : work.params) params.insert(k, v);
  const QueryPairs queryPairs = parseQuery(query);
  const QStringList rawSegments =
      QStringView(path).mid(path.startsWith(QLatin1Char('/')) ? 1 : 0).toString().split(QLatin1Char('/'));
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
    else if (step.endSegment == rawSegments.size() && path.startsWith(QLatin1Char('/')))
      m.state.matchedLocation = path;
    else
      m.state.matchedLocation = joinPath(rawSegments.mid(0, step.endSegment));
    m.state.fullPath = prepared ? step.node->fullPattern : joinPath(pattern);
    m.state.pathParameters = params;
    m.state.queryParameters = queryPairs;
    m.state.extra = extra;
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
