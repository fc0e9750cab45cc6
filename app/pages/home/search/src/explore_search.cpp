/*
 * Keeps the keyword history of the community search and turns tagged service text into plain or
 * coloured text. Changes to the history start from the stored list, pass through a function that
 * returns a new list, and end in publish(), which updates the property and writes the box. Jumping
 * to the results hands the keyword over through the global selection.
 */
#include "app/pages/home/search/src/explore_search.h"

#include <algorithm>

#include "app/utils/sign_in_ports.h"
#include "boxes/src/boxes.h"
#include "business_layer/src/global/global_selection.h"
#include "extensions/src/logger.h"
#include "router/src/router.h"

namespace korvella::home::search {

std::vector<std::string> exploreHistoryAfterDelete(const std::vector<std::string>& stored, const std::string& keyword) {
  std::vector<std::string> out;
  for (const auto& s : stored)
    if (s != keyword) out.push_back(s);
  return out;
}

std::vector<std::string> exploreHistoryAfterSet(const std::vector<std::string>& stored, const std::string& keyword) {
  // Removing the keyword first moves a repeated one to the front instead of doubling it: a, b, c
  // with c set again gives c, a, b.
  auto out = exploreHistoryAfterDelete(stored, keyword);
  out.insert(out.begin(), keyword);
  return out;
}

namespace {
const QString kOpen = QStringLiteral("<h>");
const QString kClose = QStringLiteral("</h>");
}  // namespace

QString stripHighlightTags(const QString& text) {
  QString out = text;
  out.remove(kOpen);
  out.remove(kClose);
  return out;
}

// Walks from tag to tag and colours a part when the last tag passed was an opening one. There is
// no nesting depth: one closing tag ends the colour, and an opening tag that is never closed
// colours the rest.
QString highlightedRichText(const QString& text, const QString& color) {
  QString out;
  qsizetype at = 0;
  bool inside = false;
  while (at < text.size()) {
    const qsizetype open = text.indexOf(kOpen, at), close = text.indexOf(kClose, at);
    qsizetype next = -1, length = 0;
    bool opens = false;
    if (open >= 0 && (close < 0 || open < close)) {
      next = open, length = kOpen.size(), opens = true;
    } else if (close >= 0) {
      next = close, length = kClose.size();
    }
    // Escaped part by part after the split, because escaping the whole text first would change the
    // tags so that they are no longer found. Without a further tag, -1 takes everything to the
    // end.
    const QString part = text.mid(at, next < 0 ? -1 : next - at).toHtmlEscaped();
    if (!part.isEmpty()) out += inside ? QStringLiteral("<font color=\"%1\">%2</font>").arg(color, part) : part;
    if (next < 0) break;
    inside = opens;
    at = next + length;
  }
  return out;
}

namespace {
// Nobody waits for the box write; a failure ends in the log.
QCoro::Task<> detached(QCoro::Task<> task) {
  // The coroutine owns `task`, which keeps the write alive until it finishes although the caller
  // drops the result.
  try {
    co_await std::move(task);
  } catch (const std::exception& e) {
    log::error(std::string("Failed to store the search history: ") + e.what());
  }
}
}  // namespace

QStringList filterExploreHistory(const QStringList& history, const QString& text) {
  QStringList out;
  for (const auto& entry : history)
    if (entry.contains(text, Qt::CaseSensitive)) out.push_back(entry);
  return out;
}

// A width of 1924 leaves 200 beyond the fixed parts, so each side gets 24 + 100 = 124. A width of
// 1500 would go negative and is held at 24.
double exploreSidePadding(double screenWidth) { return 24 + std::max(0.0, (screenWidth - 332 - 1392) / 2); }

CommunityExploreHistory::CommunityExploreHistory(QObject* parent) : QObject(parent) {
  for (const auto& k : stored()) history_.push_back(QString::fromStdString(k));
}

std::vector<std::string> CommunityExploreHistory::stored() {
  // The box handles outlive a sign-out; a closed box throws on every read.
  if (!boxes::Boxes::opened || !boxes::Boxes::searchKeys) return {};
  const auto model = boxes::Boxes::searchKeys.get(kKey);
  return model ? model->keys : std::vector<std::string>{};
}

// The property changes at once, without waiting for the write. With the box closed it still
// changes, but nothing is stored.
void CommunityExploreHistory::publish(std::vector<std::string> keys) {
  QStringList list;
  for (const auto& k : keys) list.push_back(QString::fromStdString(k));
  if (list != history_) {
    history_ = std::move(list);
    emit historyChanged();
  }
  if (boxes::Boxes::opened && boxes::Boxes::searchKeys) {
    models::SearchKeyModel model;
    // Moved only now, after the loop above has read the keys.
    model.keys = std::move(keys);
    detached(boxes::Boxes::searchKeys.put(kKey, model));
  }
}

void CommunityExploreHistory::setHistory(const QString& keyword) {
  const QString trimmed = keyword.trimmed();
  if (trimmed.isEmpty()) return;
  // Builds on stored() rather than history_, so keywords written to the box elsewhere since this
  // object was created are kept.
  publish(exploreHistoryAfterSet(stored(), trimmed.toStdString()));
}

void CommunityExploreHistory::deleteHistory(const QString& keyword) {
  // Not trimmed: only an entry exactly equal to `keyword` is removed.
  publish(exploreHistoryAfterDelete(stored(), keyword.toStdString()));
}

void CommunityExploreHistory::clearHistory() { publish({}); }

void CommunityExploreHistory::jumpToResultPage(const QString& keyword) const {
  // Set before navigating, so the keyword is already in the selection when searchSelected() reads
  // it.
  bl::selectedCommunityAndChannel().setValue({keyword, QStringLiteral("explore")});
  if (auto* router = utils::rootRouter()) router->go(QStringLiteral("/community/explore/result"));
}

}  // namespace korvella::home::search
