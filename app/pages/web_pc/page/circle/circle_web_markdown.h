// Whether a post body written in markdown has no markdown in it: such a body reads and lays out as its plain text,
// so a painted row can draw it in place of a markdown Text item. The test is strict: whatever could start or
// close markup, a link, an entity or a block, or lay out differently from one plain paragraph (a line break,
// spaces markdown folds, letters outside ASCII that may come from other fonts), goes to the markdown item.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/qqml.h>

namespace korvella::circle {

class CircleWebMarkdown : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;
  Q_INVOKABLE static bool isPlain(const QString& text);
};

}  // namespace korvella::circle
