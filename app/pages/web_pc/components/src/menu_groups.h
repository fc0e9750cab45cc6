// The entries of a right-click menu from its groups: the groups in order, empty ones skipped, one divider
// between two non-empty ones and never first or last.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QVariantList>

namespace korvella::webpc {

QVariantList joinMenuGroups(const QVariantList& groups);

class MenuGroups : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  Q_INVOKABLE QVariantList join(const QVariantList& groups) const { return joinMenuGroups(groups); }
};

}  // namespace korvella::webpc
