// The shared-element tags of the phone galleries: a thumbnail names itself with `PhotoHero.tag` (the opening
// screen's hero prefix and the attachment id), and the gallery opened from it asks where it lies on screen, so the
// picture flies from there into its page and back when the gallery closes.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QRectF>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

namespace korvella::components {

class PhotoHero : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("PhotoHero is an attached property")
  QML_ATTACHED(PhotoHero)
  // Empty: no flight.
  Q_PROPERTY(QString tag READ tag WRITE setTag NOTIFY tagChanged FINAL)

 public:
  explicit PhotoHero(QObject* attachee);
  ~PhotoHero() override;
  static PhotoHero* qmlAttachedProperties(QObject* object) { return new PhotoHero(object); }

  QString tag() const { return tag_; }
  void setTag(const QString& tag);

  // The shown item tagged `tag` (the latest tagged when several are), or none.
  static QQuickItem* find(const QString& tag);

 signals:
  void tagChanged();

 private:
  QPointer<QQuickItem> item_;
  QString tag_;
};

class PhotoHeroes : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;
  // Where the thumbnail tagged `tag` lies in `into`'s coordinates; an empty rectangle when none is shown in the
  // same window.
  Q_INVOKABLE QRectF rectOf(const QString& tag, QQuickItem* into) const;
};

// A rich-text message's media have no stored ids (its attachments are read from the document afresh each time):
// the gallery and the message's thumbnails both name the `index`-th medium by this.
QString richTextMediaId(const QString& messageId, int index);

}  // namespace korvella::components
