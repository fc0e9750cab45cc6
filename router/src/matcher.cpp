#include "router/src/matcher.h"

namespace korvella::router {

QStringList patternSegments(const QString& path) {
  QStringView view(path);
  if (view.startsWith(QLatin1Char('/'))) view = view.mid(1);
  if (view.isEmpty()) return {};
  return view.toString().split(QLatin1Char('/'));
}

namespace {

struct Step {
  const RouteNode* node;
  const RouteNode* shell;
  qsizetype endSegment;  // segments consumed up to and including this entry
  QStringList pattern;   // full pattern up to this entry
};

bool matchNode(const RouteNode& node, const RouteNode* shell, const QStringList& segments, qsizetype offset,
               const QStringList& parentPattern, QHash<QString, QString>& params, std::vector<Step>& chain) {
  if (node.shell) {
    for (const auto& child : node.children)
      if (matchNode(child, &node, segments, offset, parentPattern, params, chain)) return true;
    return false;
  }
  const QStringList own = patternSegments(node.path);
  if (offset + own.size() > segments.size()) return false;
  QHash<QString, QString> added;
  for (qsizetype i = 0; i < own.size(); ++i) {
    const QString& p = own[i];
    const QString& s = segments[offset + i];
    if (p.startsWith(QLatin1Char(':')))
      added.insert(p.mid(1), s);
    else if (p != s)
      return false;
  }
  const qsizetype end = offset + own.size();
  const QStringList pattern = parentPattern + own;
  const auto saved = params;
  for (auto it = added.cbegin(); it != added.cend(); ++it) params.insert(it.key(), it.value());
  chain.push_back({&node, shell, end, pattern});
  if (end == segments.size()) return true;
  for (const auto& child : node.children)
    if (matchNode(child, shell, segments, end, pattern, params, chain)) return true;
  chain.pop_back();
  params = saved;
  return false;
}

QString joinPath(const QStringList& segments) { return QLatin1Char('/') + segments.join(QLatin1Char('/')); }

}  // namespace

MatchResult matchLocation(const std::vector<RouteNode>& routes, const QString& location, const std::any& extra) {
  MatchResult result;
  const auto [path, query] = splitLocation(location);
  const QStringList segments = splitPath(path);
  QHash<QString, QString> params;
  std::vector<Step> chain;
  bool found = false;
  for (const auto& node : routes) {
    if (matchNode(node, nullptr, segments, 0, {}, params, chain)) {
      found = true;
      break;
    }
  }
  if (!found) {
    result.status = MatchStatus::unknown;
    result.error = QStringLiteral("Page not found: %1").arg(path.isEmpty() ? QStringLiteral("/") : path);
    return result;
  }
  const QueryPairs queryPairs = parseQuery(query);
  const QStringList rawSegments =
      QStringView(path).mid(path.startsWith(QLatin1Char('/')) ? 1 : 0).toString().split(QLatin1Char('/'));
  for (const auto& step : chain) {
    RouteMatch m;
    m.node = step.node;
    m.shell = step.shell;
    m.state.uri = location;
    // The matched location keeps the location's own (encoded) segments.
    m.state.matchedLocation =
        step.endSegment == 0 ? QStringLiteral("/") : joinPath(rawSegments.mid(0, step.endSegment));
    m.state.fullPath = joinPath(step.pattern);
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
