/*
 * Small calculations without state for the topic pages, each working only on its arguments, with
 * movedTopics taking its list by value so that the caller's order stays untouched.
 */
#include "app/pages/circle/src/circle_topic_rules.h"

#include <algorithm>
#include <cmath>

namespace korvella::circle {

std::optional<std::string> topicNameToSend(const QString& typed) {
  const QString name = typed.trimmed();
  if (name.isEmpty()) return std::nullopt;
  return name.toStdString();
}

std::vector<models::TopicModel> movedTopics(std::vector<models::TopicModel> topics, int from, int to) {
  const int n = int(topics.size());
  if (from >= 0 && from < n && to >= 0 && to < n && from != to) {
    models::TopicModel moving = std::move(topics[size_t(from)]);
    // Erasing first makes `to` the final index: moving 0 to 2 in A, B, C gives B, C, A.
    topics.erase(topics.begin() + from);
    topics.insert(topics.begin() + to, std::move(moving));
  }
  for (size_t i = 0; i < topics.size(); ++i) topics[i].position = int64_t(i);
  return topics;
}

QString topicCountText(size_t count, bool mobile) {
  const QString text = QString::number(count) + QLatin1Char('/') + QString::number(kCircleTopicLimit);
  return mobile ? text : QLatin1Char('(') + text + QLatin1Char(')');
}

std::optional<std::string> filterAfterSheet(const std::optional<std::string>& current, const CommunityChoice& choice) {
  return choice ? *choice : current;
}

int columnsForMaxWidth(double width, double maxColumn, double spacing) {
  if (width <= 0 || maxColumn <= 0) return 1;
  // Each column takes its width plus one spacing, except the last, hence the added spacing. With
  // maxColumn 300 and spacing 10, a width of 610 gives 620 / 310 = 2 columns and 620 gives 3. The
  // small subtraction keeps rounding noise from turning an exact 2 into 3.
  return std::max(1, int(std::ceil((width + spacing) / (maxColumn + spacing) - 1e-9)));
}

}  // namespace korvella::circle
