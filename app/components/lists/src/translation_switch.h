// The automatic translation switch of a channel: its first value read once from the channel's preferences;
// on its own each flip is saved at once, in a form nothing is saved until the form is.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

namespace korvella::components {

class TranslationSwitch : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY channelIdChanged FINAL)
  Q_PROPERTY(bool value READ value NOTIFY valueChanged FINAL)
  // The form value: {auto, lang}, lang kept from the preferences.
  Q_PROPERTY(QVariantMap prefs READ prefs NOTIFY channelIdChanged FINAL)
 public:
  using QObject::QObject;
  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  bool value() const { return value_; }
  QVariantMap prefs() const { return prefs_; }
  // Stand-alone: sets the value and saves it.
  Q_INVOKABLE void flip(bool on);
  // Back to `value` after a refused save.
  void restore(bool value);
  // In a form: the new form value with `auto` set and the old `lang`.
  Q_INVOKABLE QVariantMap withAuto(const QVariant& current, bool on) const;

 signals:
  void channelIdChanged();
  void valueChanged();

 private:
  QString channelId_;
  bool value_ = false;
  QVariantMap prefs_;
};

}  // namespace korvella::components
