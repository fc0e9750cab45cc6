// The expandable text's measurements for QML: whether a text exceeds its line limit and where to cut it.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QVariantMap>
#include <QtGui/QFont>

namespace korvella::components {

class TextCutter : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  // {exceeds, cut, shortened}: the shortened text is the kept part followed by `ending`.
  Q_INVOKABLE QVariantMap cut(const QString& text, const QFont& font, qreal width, int maxLines, qreal lineHeight,
                              const QString& ending) const;
  // The segments of parseText as {text, name, isHashtag, isMention, isUrl} maps.
  Q_INVOKABLE QVariantList parse(const QString& text) const;
};

}  // namespace korvella::components
