// The create step: the default name, and one creation at a time from the form's name and icon with the template
// id the earlier steps chose. A picked icon is uploaded first; the new community joins the list and gets its
// owner's guide before `created` is emitted.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>

namespace korvella::pages {

class CreateCommunityModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // Absent ("") is sent as null.
  Q_PROPERTY(QString templateId MEMBER templateId_ NOTIFY templateIdChanged FINAL)
  Q_PROPERTY(QString defaultName READ defaultName CONSTANT FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged FINAL)
  Q_PROPERTY(QString guidelineUrl READ guidelineUrl CONSTANT FINAL)
  // Reached by its own route: the new community's invitation route follows `created`.
  Q_PROPERTY(bool opensInvitation MEMBER opensInvitation_ NOTIFY opensInvitationChanged FINAL)
 public:
  explicit CreateCommunityModel(QObject* parent = nullptr);

  const QString& defaultName() const { return defaultName_; }
  bool busy() const { return busy_; }
  QString guidelineUrl() const;

  // `icon` is the image field's value (a FormResourceValue) or nothing. Ignored while a creation runs.
  Q_INVOKABLE void create(const QString& name, const QVariant& icon);
  Q_INVOKABLE void openGuideline() const;
  // The create step's close: back home, every dialog above it closed.
  Q_INVOKABLE void closeToHome() const;

 signals:
  void templateIdChanged();
  void busyChanged();
  void opensInvitationChanged();
  void created(const QString& communityId, const QString& welcomeChannelId);

 private:
  void setBusy(bool busy);
  QString templateId_;
  QString defaultName_;
  bool busy_ = false;
  bool opensInvitation_ = false;
};

}  // namespace korvella::pages
