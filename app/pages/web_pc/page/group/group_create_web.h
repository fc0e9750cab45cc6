// The desktop dialog that creates a group chat from friends: the shared picker's selection and privacy switch,
// plus the group's optional name and picture. The picture is uploaded before the group is created; a failure
// keeps the dialog with everything chosen, for another try.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <memory>
#include <string>
#include <vector>

#include "data_access_layer/src/api/dm_api.h"

namespace korvella::chat {
class GroupCreatePicker;
}

namespace korvella::app::friends {

// What is sent: the members in their order, "private" only when on, the trimmed name and the picture's address
// only when not empty.
api::CreateGroupBody groupCreateWebBody(const std::vector<std::string>& selection, bool isPrivate, const QString& name,
                                        const QString& icon);

class GroupCreateWebForm : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QObject* picker READ picker WRITE setPicker NOTIFY changed FINAL)
  // Opened through its route: the users ticked at the start come from the route's entry.
  Q_PROPERTY(QString pageKey READ pageKey WRITE setPageKey NOTIFY changed FINAL)
  Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed FINAL)
  Q_PROPERTY(QString avatarFile READ avatarFile WRITE setAvatarFile NOTIFY changed FINAL)
  Q_PROPERTY(bool submitting READ submitting NOTIFY changed FINAL)

 public:
  explicit GroupCreateWebForm(QObject* parent = nullptr);
  ~GroupCreateWebForm() override;

  QObject* picker() const;
  void setPicker(QObject* picker);
  QString pageKey() const { return pageKey_; }
  void setPageKey(const QString& key);
  QString name() const { return name_; }
  void setName(const QString& name);
  QString avatarFile() const { return avatarFile_; }
  void setAvatarFile(const QString& file);
  bool submitting() const { return submitting_; }

  // Picks a square picture; a cancelled pick changes nothing.
  Q_INVOKABLE void pickAvatar();
  Q_INVOKABLE void submit();

 signals:
  void changed();

 private:
  void setSubmitting(bool on);
  QPointer<chat::GroupCreatePicker> picker_;
  QString pageKey_, name_, avatarFile_;
  bool submitting_ = false, created_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::app::friends
