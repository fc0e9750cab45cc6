// The bare baseline of the message list benchmarks: plain text rows in a ListView laid out as the message list is.
#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QString>
#include <QtCore/QVector>

namespace korvella::bench {

// A bottom-to-top ListView of wrapped text over the context property `model`, `height` high.
inline QString bareMessageListQml(const QString& model, int height) {
  return QStringLiteral(R"(
import QtQuick
ListView {
  objectName: "messageListView"
  width: 900; height: %2
  verticalLayoutDirection: ListView.BottomToTop
  reuseItems: true
  cacheBuffer: height
  clip: true
  model: %1
  delegate: Text {
    required property string display
    width: 900
    padding: 8
    wrapMode: Text.Wrap
    font.pixelSize: 14
    text: display
  }
}
)")
      .arg(model)
      .arg(height);
}

// Plain text rows newest first, as the message list has them: a new row is an append to the QVector and row 0.
class BareModel : public QAbstractListModel {
 public:
  int rowCount(const QModelIndex& = {}) const override { return int(rows.size()); }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole) return {};
    return rows[rows.size() - 1 - index.row()];
  }
  QHash<int, QByteArray> roleNames() const override { return {{Qt::DisplayRole, "display"}}; }
  void append(const QString& text) {
    beginInsertRows({}, 0, 0);
    rows.append(text);
    endInsertRows();
  }
  void takeLast() {
    beginRemoveRows({}, 0, 0);
    rows.removeLast();
    endRemoveRows();
  }
  QVector<QString> rows;
};

inline QString textOf(int i) {
  return QStringLiteral("Message number %1 with a line of ordinary words in it").arg(i);
}

}  // namespace korvella::bench
