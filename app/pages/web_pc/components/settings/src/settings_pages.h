// The two small pages of the user settings: desktop notifications, bound to the system's permission and the
// "openNotificationFlag" preference, and the voice page over the user's media preferences. Both take effect
// at once; neither keeps a setting of its own.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>

#include <memory>

namespace korvella::webpc::settings {

class NotificationSettingsModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool on READ on NOTIFY onChanged FINAL)
 public:
  explicit NotificationSettingsModel(QObject* parent = nullptr) : QObject(parent) {}
  ~NotificationSettingsModel() override { *alive_ = false; }

  bool on() const { return on_; }
  // The first check when the page is shown: a refusal turns the switch off, a permanent one leaves it.
  Q_INVOKABLE void start();
  // The switch: turning it on asks for the permission again; turning it off asks nothing.
  Q_INVOKABLE void toggle(bool on);

 signals:
  void onChanged();
  void warning(const QString& text);

 private:
  void store(bool on);
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool on_ = false;
};

class VoiceSettingsModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // AudioInputMethod's wire value: 0 voice-activated, 1 while a key is held.
  Q_PROPERTY(int inputMode READ inputMode NOTIFY mediaChanged FINAL)
  Q_PROPERTY(bool muteHeadphone READ muteHeadphone NOTIFY mediaChanged FINAL)
 public:
  explicit VoiceSettingsModel(QObject* parent = nullptr);
  ~VoiceSettingsModel() override;

  int inputMode() const;
  bool muteHeadphone() const;
  // Sends the whole media record with the new mode; the stored mode again sends nothing.
  Q_INVOKABLE void chooseInputMode(int mode);
  Q_INVOKABLE void setDeafen(bool deafen);

 signals:
  void mediaChanged();

 private:
  struct Watch;
  std::unique_ptr<Watch> watch_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::webpc::settings
