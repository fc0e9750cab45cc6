// The grid of the built-in emoji: rows of seven in their fixed order, the
// last row filled up with blanks so its emoji stay in their columns.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

namespace korvella::im {

// Each row holds `columns` names; "" is a blank place.
std::vector<QStringList> emojiRows(const QStringList& names, int columns);

class EmojiKeyboardModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QVariantList rows READ rows CONSTANT)

 public:
  static constexpr int kColumns = 7;
  explicit EmojiKeyboardModel(QObject* parent = nullptr) : QObject(parent) {}
  QVariantList rows() const;
  Q_INVOKABLE QString url(const QString& name) const;
};

}  // namespace korvella::im
