// The short card about a community (icon, name, member count) that a message from another community opens.
// Joined is fixed when the card opens; the service's copy of the community and then its member count replace
// what the card shows once they arrive. A failed load ends it quietly and the card keeps what it had.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

#include <memory>
#include <optional>

namespace korvella::components {

// "N members", or nothing while the count has not arrived.
QString communityCardMembersText(std::optional<int64_t> count);

class CommunityInfoSheetModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY changed FINAL)
  // The caller's partial record ({name, icon}), shown when the community is not held here.
  Q_PROPERTY(QVariantMap record READ record WRITE setRecord NOTIFY changed FINAL)
  Q_PROPERTY(bool joined READ joined NOTIFY changed FINAL)
  Q_PROPERTY(QString name READ name NOTIFY changed FINAL)
  Q_PROPERTY(QString icon READ icon NOTIFY changed FINAL)
  Q_PROPERTY(QString membersText READ membersText NOTIFY changed FINAL)
  Q_PROPERTY(int cardHeight READ cardHeight NOTIFY changed FINAL)
 public:
  using QObject::QObject;
  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QVariantMap record() const { return record_; }
  void setRecord(const QVariantMap& record);
  bool joined() const { return joined_; }
  QString name() const { return name_; }
  QString icon() const { return icon_; }
  QString membersText() const { return communityCardMembersText(count_); }
  int cardHeight() const { return joined_ ? 255 : 210; }
  // "View community": switches home to the community; the card closes itself.
  Q_INVOKABLE void viewCommunity() const;

 signals:
  void changed();

 private:
  void load();
  QString communityId_;
  QVariantMap record_;
  bool joined_ = false;
  QString name_;
  QString icon_;
  std::optional<int64_t> count_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::components
