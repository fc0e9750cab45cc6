// The add-friend page's look-up: a user name asked of the service; a user found is stored and its verification
// page opens, unless the page has gone meanwhile. The service's refusal becomes the field's error until the text
// changes; other failures leave no error. The desktop pane trims the name and opens the verification above
// itself; the portrait page sends the name as typed and is replaced by the verification page.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>

#include <memory>

namespace korvella::app::web_pc {

class AddFriendLookup : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed FINAL)
  Q_PROPERTY(QString error READ error NOTIFY changed FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
  // The button: any character, blanks too.
  Q_PROPERTY(bool canSend READ canSend NOTIFY changed FINAL)
  Q_PROPERTY(bool portrait MEMBER portrait_ NOTIFY changed FINAL)
  // The signed-in user's own user name, for the portrait page's reminder line.
  Q_PROPERTY(QString ownUsername READ ownUsername NOTIFY changed FINAL)

 public:
  explicit AddFriendLookup(QObject* parent = nullptr);
  ~AddFriendLookup() override;
  QString text() const { return text_; }
  void setText(const QString& text);
  QString error() const { return error_; }
  bool busy() const { return busy_; }
  bool canSend() const { return !text_.isEmpty() && !busy_; }
  QString ownUsername() const;

  Q_INVOKABLE void send();

 signals:
  void changed();

 private:
  QString text_, error_;
  bool busy_ = false;
  bool portrait_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::app::web_pc
