// The public-community search: its keyword history (kept under "communityKey" in the search box, shared with
// the desktop explore box), the "<h>" tags the service puts around matching words, and the result grid's
// geometry.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

namespace korvella::home::search {

// Newest first, no length limit.
std::vector<std::string> exploreHistoryAfterSet(const std::vector<std::string>& stored, const std::string& keyword);
std::vector<std::string> exploreHistoryAfterDelete(const std::vector<std::string>& stored, const std::string& keyword);

// The text without any "<h>" or "</h>".
QString stripHighlightTags(const QString& text);
// Rich text for a Text item: the tagged parts in `color`, everything else escaped, so markup in a community's
// name shows as typed.
QString highlightedRichText(const QString& text, const QString& color);

// The entries that contain `text` (plain, case-sensitive), in history order; all of them for an empty text.
QStringList filterExploreHistory(const QStringList& history, const QString& text);

// Each side of the results grid: 24, plus half of what the screen has beyond the rail, panes and 1392.
double exploreSidePadding(double screenWidth);

// The history and its operations, for QML.
class CommunityExploreHistory : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QStringList history READ history NOTIFY historyChanged FINAL)
 public:
  static constexpr const char* kKey = "communityKey";
  explicit CommunityExploreHistory(QObject* parent = nullptr);
  QStringList history() const { return history_; }

  // A blank keyword is not recorded.
  Q_INVOKABLE void setHistory(const QString& keyword);
  Q_INVOKABLE void deleteHistory(const QString& keyword);
  Q_INVOKABLE void clearHistory();
  Q_INVOKABLE QStringList filtered(const QString& text) const { return filterExploreHistory(history_, text); }
  // The results of `keyword` in the explore view: the selection carries it, then the results page opens.
  Q_INVOKABLE void jumpToResultPage(const QString& keyword) const;
  // The stored list, or an empty one.
  static std::vector<std::string> stored();

 signals:
  void historyChanged();

 private:
  void publish(std::vector<std::string> keys);
  QStringList history_;
};

}  // namespace korvella::home::search
