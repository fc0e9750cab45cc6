// A list model of the full length of a range-paged list: loaded rows read from the mixin's entries map,
// the others as placeholders; reading a row is what asks for its page.
#pragma once

#include <cstdint>

#include <QtCore/QAbstractListModel>

namespace korvella::mixins {

class NewPaginationMixin;

class VirtualChunkedList : public QAbstractListModel {
  Q_OBJECT
  Q_PROPERTY(int length READ length WRITE setLength NOTIFY lengthChanged FINAL)
 public:
  enum Role { KindRole = Qt::UserRole + 1, UserIdRole, NameRole, CountRole };
  Q_ENUM(Role)

  explicit VirtualChunkedList(NewPaginationMixin* mixin, QObject* parent = nullptr);

  int length() const;
  void setLength(int length);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  // From the mixin: the length went from oldTotal to its current value and [first, last] changed.
  void entriesChanged(int64_t oldTotal, int64_t first, int64_t last);

 signals:
  void lengthChanged();

 private:
  NewPaginationMixin* mixin_;
  int shown_ = 0;  // the length the view was last told
};

}  // namespace korvella::mixins
