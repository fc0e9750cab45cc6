// What a small picture that takes "either a web address or a local path" may load. The text can come from
// the service, so a local path is honoured only inside the program's own folders (its caches, its temporary
// and data folders); anything else shows nothing.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

namespace korvella::components {

// An address beginning with "http" as it stands; an existing file under one of `roots` (after resolving
// "..", "." and links) as a file URL; otherwise an empty URL.
QUrl loadImageSource(const QString& text, const QStringList& roots);
// The program's own folders.
QStringList loadImageRoots();

class LoadImageRules : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  Q_INVOKABLE QUrl source(const QString& text) const { return loadImageSource(text, loadImageRoots()); }
};

}  // namespace korvella::components
