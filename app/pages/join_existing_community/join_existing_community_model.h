// The join dialog's state: the field's check, the sample link and the one join that may run at a time.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>

namespace korvella::pages {

class JoinExistingCommunityModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged FINAL)
  Q_PROPERTY(QString sampleLink READ sampleLink CONSTANT FINAL)
  Q_PROPERTY(QString sampleCode READ sampleCode CONSTANT FINAL)
 public:
  using QObject::QObject;

  bool busy() const { return busy_; }
  // The sample code's link on the production invite host, whatever the environment.
  QString sampleLink() const;
  QString sampleCode() const { return QStringLiteral("pWdrQev"); }

  // The field's message for `text`, "" when it may be sent.
  Q_INVOKABLE QString validate(const QString& text) const;
  // Resolves the typed link or code and opens its landing page; ignored while a join runs.
  Q_INVOKABLE void join(const QString& text);
  // "I haven't received an invitation": the creation wizard in place of this page.
  Q_INVOKABLE void createCommunity();
  Q_INVOKABLE void close();

 signals:
  void busyChanged();

 private:
  void setBusy(bool busy);
  bool busy_ = false;
};

}  // namespace korvella::pages
