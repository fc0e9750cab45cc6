#include "quill_editor/mapping/trigger_match.h"

#include <algorithm>

namespace korvella::quill {
namespace {

bool endsTriggerScan(QChar c) {
  const char16_t u = c.unicode();
  return c.isSpace() || u == 0xFEFF || u == 0xFFFC || (u >= 0xE000 && u <= 0xF8FF);
}

bool isAsciiAlnum(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
}

int spanOf(const Json& op) {
  const Json& insert = op["insert"];
  return insert.is_string() ? int(QString::fromStdString(insert.get<std::string>()).size()) : 1;
}

}  // namespace

std::optional<ActiveTriggerMatch> findActiveTriggerMatchInText(const QString& textBeforeCaret, int caret,
                                                               const QStringList& triggers) {
  for (qsizetype i = textBeforeCaret.size() - 1; i >= 0; --i) {
    const QChar c = textBeforeCaret[i];
    if (endsTriggerScan(c)) return std::nullopt;
    if (!triggers.contains(QString(c))) continue;
    if (i > 0 && isAsciiAlnum(textBeforeCaret[i - 1])) return std::nullopt;
    return ActiveTriggerMatch{QString(c), textBeforeCaret.mid(i + 1), int(i), caret};
  }
  return std::nullopt;
}

QString plainTextOfOperations(const Json& operations) {
  QString text;
  for (const Json& op : operations) {
    if (!op.is_object() || !op.contains("insert")) continue;
    const Json& insert = op["insert"];
    if (insert.is_string())
      text += QString::fromStdString(insert.get<std::string>());
    else
      text += QChar(0xFFFC);
  }
  return text;
}

RichTextSnapshot insertPlainTextInSnapshot(const RichTextSnapshot& snapshot, int replaceLength, int position,
                                           const QString& text) {
  const Json& content = snapshot.content();
  if (content.empty())
    return RichTextSnapshot(Json{{"content", Json::array({{{"insert", (text + "\n").toStdString()}}})}});
  const int end = position + replaceLength;
  Json result = Json::array();
  bool placed = text.isEmpty();
  const auto place = [&] {
    if (placed) return;
    result.push_back(Json{{"insert", text.toStdString()}});
    placed = true;
  };
  const auto piece = [&result](const Json& op, const QString& part) {
    if (part.isEmpty()) return;
    Json copy{{"insert", part.toStdString()}};
    if (op.contains("attributes")) copy["attributes"] = op["attributes"];
    result.push_back(std::move(copy));
  };
  int p = 0;
  for (const Json& op : content) {
    if (!op.is_object() || !op.contains("insert")) {
      result.push_back(op);
      continue;
    }
    const int q = p + spanOf(op);
    if (op["insert"].is_string()) {
      if (position >= q) {
        result.push_back(op);
      } else if (p < end) {
        const QString whole = QString::fromStdString(op["insert"].get<std::string>());
        piece(op, whole.left(std::max(0, position - p)));
        place();
        piece(op, whole.mid(std::max(0, end - p)));
      } else {
        place();
        result.push_back(op);
      }
    } else if (p < position) {
      result.push_back(op);
    } else if (p >= end) {
      place();
      result.push_back(op);
    }
    p = q;
  }
  place();
  if (result.empty()) result.push_back(Json{{"insert", "\n"}});
  return RichTextSnapshot(Json{{"content", std::move(result)}});
}

void WebTriggerEventTracker::seedSnapshot(const QString& text) {
  text_ = text;
  ++version_;
  pending_ = false;
}

bool isSingleTriggerInsertion(const QString& before, const QString& after) {
  const qsizetype shorter = std::min(before.size(), after.size());
  qsizetype prefix = 0;
  while (prefix < shorter && before[prefix] == after[prefix]) ++prefix;
  qsizetype suffix = 0;
  while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) ++suffix;
  if (after.size() - suffix - prefix != 1) return false;
  const QChar typed = after[prefix];
  return typed == u'@' || typed == u'#';
}

bool WebTriggerEventTracker::updateSnapshot(const QString& text) {
  pending_ = isSingleTriggerInsertion(text_, text);
  text_ = text;
  ++version_;
  return pending_;
}

void WebTriggerEventTracker::updateSelection(const std::optional<ProtocolSelection>& selection) {
  selection_ = selection;
  selectionVersion_ = version_;
}

std::optional<ProtocolSelection> WebTriggerEventTracker::currentSelection() const {
  if (selectionVersion_ == version_) return selection_;
  return std::nullopt;
}

}  // namespace korvella::quill
