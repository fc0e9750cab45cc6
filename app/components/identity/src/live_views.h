// What the live identity views show, each watching the narrowest slice of the state: a user's shown name,
// (bot, official) pair and role colour; an avatar's record; one role; one channel's name.
#pragma once

#include <QtCore/QObject>
#include <QtGui/QColor>
#include <QtQml/QQmlParserStatus>
#include <QtQml/qqml.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "business_layer/src/providers/user/user_remarks.h"
#include "provider/src/provider.h"

namespace korvella::components {

inline constexpr const char* kReservedUserId = "1";
inline constexpr const char* kReservedUserName = "Zadovad";

// The remark of one user when there is a non-empty one.
struct UserRemarkSelector {
  static std::optional<QString> name(const bl::RemarkMap& remarks, const std::string& userId);
};

// Common to the live views: subscribes once every property is set, again when a key changes. A view whose state
// is read while it is still being made (its item's bindings run before it completes) subscribes at that first read,
// quietly, with the keys as they stand: the bindings then run once against the state, not once against nothing
// and again when the view completes. A key set after that read subscribes afresh at completion.
class LiveBase : public QObject, public QQmlParserStatus {
  Q_OBJECT
  // Known to the QML compiler as the views' base, so that bindings reading a view compile.
  QML_ANONYMOUS
  Q_INTERFACES(QQmlParserStatus)
  // Grows by one whenever what the view shows changes: rows rebuild only then.
  Q_PROPERTY(int revision READ revision NOTIFY changed FINAL)
 public:
  using QObject::QObject;
  int revision() const { return read(revision_); }
  void classBegin() override { begun_ = true; }
  void componentComplete() override;

 signals:
  void changed();

 protected:
  virtual void subscribe(provider::Container& c) = 0;
  void resubscribe();
  bool complete() const { return complete_; }
  // The early subscription, at the first read before completion.
  void ensure() const {
    if (begun_ && !complete_ && !early_) const_cast<LiveBase*>(this)->subscribeEarly();
  }
  // A field of what the view shows: every getter reads through here.
  template <class T>
  const T& read(const T& field) const {
    ensure();
    return field;
  }
  // A change that the early subscription does not show yet.
  void markStale() {
    if (early_) stale_ = true;
  }
  void publish() {
    ++revision_;
    if (!quiet_) emit changed();
  }
  std::vector<provider::Subscription> subscriptions_;

 private:
  void subscribeEarly();

  bool begun_ = false, complete_ = false;
  // Subscribed at a read before completion; stale when a key changed after it.
  bool early_ = false, stale_ = false;
  // Nothing has read the view before its first state: that state is no change to report.
  bool quiet_ = false;
  int revision_ = 0;
};

class LiveNickname : public korvella::components::LiveBase {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString userId MEMBER userId_ WRITE setUserId NOTIFY keyChanged FINAL)
  // The surrounding community and channel; empty in a direct message.
  Q_PROPERTY(QString communityId MEMBER communityId_ WRITE setCommunityId NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString channelId MEMBER channelId_ WRITE setChannelId NOTIFY keyChanged FINAL)
  Q_PROPERTY(bool allowRequest MEMBER allowRequest_ WRITE setAllowRequest NOTIFY keyChanged FINAL)
  Q_PROPERTY(bool colorByRole MEMBER colorByRole_ WRITE setColorByRole NOTIFY keyChanged FINAL)
  // From a record the caller holds: the name while the state has none, and its bot flag.
  Q_PROPERTY(QString fallbackName MEMBER fallbackName_ WRITE setFallbackName NOTIFY keyChanged FINAL)
  Q_PROPERTY(bool fallbackBot MEMBER fallbackBot_ WRITE setFallbackBot NOTIFY keyChanged FINAL)
  Q_PROPERTY(bool reserved READ reserved NOTIFY changed FINAL)
  Q_PROPERTY(QString name READ name NOTIFY changed FINAL)
  Q_PROPERTY(bool hasName READ hasName NOTIFY changed FINAL)
  Q_PROPERTY(bool isBot READ isBot NOTIFY changed FINAL)
  Q_PROPERTY(bool isOfficial READ isOfficial NOTIFY changed FINAL)
  // The highest role's colour; invalid when there is none (the style's own colour stays).
  Q_PROPERTY(QColor roleColor READ roleColor NOTIFY changed FINAL)
 public:
  using LiveBase::LiveBase;
  void setUserId(const QString& v) { set(userId_, v); }
  void setCommunityId(const QString& v) { set(communityId_, v); }
  void setChannelId(const QString& v) { set(channelId_, v); }
  void setAllowRequest(bool v) { set(allowRequest_, v); }
  void setColorByRole(bool v) { set(colorByRole_, v); }
  // The fallback is no key of what the view watches: a change rebuilds the name from what it holds.
  void setFallbackName(const QString& v) { setFallback(fallbackName_, v); }
  void setFallbackBot(bool v) { setFallback(fallbackBot_, v); }
  QString communityId() const { return communityId_; }
  QString channelId() const { return channelId_; }
  bool allowRequest() const { return allowRequest_; }
  bool colorByRole() const { return colorByRole_; }
  QString fallbackName() const { return fallbackName_; }
  bool fallbackBot() const { return fallbackBot_; }
  bool reserved() const { return userId_ == QLatin1String(kReservedUserId); }
  QString name() const { return read(name_).value_or(QString()); }
  bool hasName() const { return read(name_).has_value(); }
  bool isBot() const { return read(bot_) || fallbackBot_; }
  bool isOfficial() const { return read(official_); }
  QColor roleColor() const { return read(roleColor_); }

 signals:
  void keyChanged();

 protected:
  void subscribe(provider::Container& c) override;

 private:
  // Sets a field and says so; true when it changed.
  template <class T>
  bool change(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    emit keyChanged();
    return true;
  }
  template <class T>
  void set(T& field, const T& value) {
    if (change(field, value)) resubscribe();
  }
  template <class T>
  void setFallback(T& field, const T& value) {
    if (change(field, value)) refreshFallback();
  }
  void refreshFallback();
  void rebuild(provider::Container& c);

  QString userId_, communityId_, channelId_, fallbackName_;
  bool allowRequest_ = false, colorByRole_ = true, fallbackBot_ = false;
  // Set while the watches are made: each answers at once, and the name is built once after the last.
  bool subscribing_ = false;
  // A new key publishes its first build whatever was published before: the fixed and empty names in between
  // are not kept in `published_`.
  bool fresh_ = false;
  std::optional<QString> stateName_;
  std::optional<QString> name_;
  bool bot_ = false, official_ = false;
  QColor roleColor_;
  std::tuple<std::optional<QString>, bool, bool, QColor> published_;
};

class LiveAvatar : public korvella::components::LiveBase {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString userId MEMBER userId_ WRITE setUserId NOTIFY keyChanged FINAL)
  Q_PROPERTY(bool reserved READ reserved NOTIFY changed FINAL)
  Q_PROPERTY(bool loaded READ loaded NOTIFY changed FINAL)
  Q_PROPERTY(bool deleted READ deleted NOTIFY changed FINAL)
  Q_PROPERTY(QString url READ url NOTIFY changed FINAL)
  Q_PROPERTY(bool isNft READ isNft NOTIFY changed FINAL)
  // The address the picture is asked at: the first of an NFT's list.
  Q_PROPERTY(QString address READ address NOTIFY changed FINAL)
  // The first letter of the name, upper-cased, for a circle without a picture; empty while the user is unknown.
  Q_PROPERTY(QString initial READ initial NOTIFY changed FINAL)
 public:
  using LiveBase::LiveBase;
  void setUserId(const QString& v) {
    if (v == userId_) return;
    userId_ = v;
    emit keyChanged();
    resubscribe();
  }
  bool reserved() const { return userId_ == QLatin1String(kReservedUserId); }
  bool loaded() const { return read(shown_.loaded); }
  bool deleted() const { return read(shown_.deleted); }
  QString url() const { return read(shown_.url); }
  bool isNft() const { return read(shown_.isNft); }
  QString initial() const { return read(shown_.initial); }
  QString address() const;

  struct Shown {
    bool loaded = false, deleted = false, isNft = false;
    QString url, initial;
    bool operator==(const Shown&) const = default;
  };

 signals:
  void keyChanged();

 protected:
  void subscribe(provider::Container& c) override;

 private:
  QString userId_;
  Shown shown_;
};

class LiveRoleName : public korvella::components::LiveBase {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString roleId MEMBER roleId_ WRITE setRoleId NOTIFY keyChanged FINAL)
  Q_PROPERTY(bool exists READ exists NOTIFY changed FINAL)
  Q_PROPERTY(QString name READ name NOTIFY changed FINAL)
  Q_PROPERTY(bool isEveryone READ isEveryone NOTIFY changed FINAL)
  // The role's own colour; invalid when it has none.
  Q_PROPERTY(QColor roleColor READ roleColor NOTIFY changed FINAL)
 public:
  using LiveBase::LiveBase;
  void setRoleId(const QString& v) {
    if (v == roleId_) return;
    roleId_ = v;
    emit keyChanged();
    resubscribe();
  }
  bool exists() const { return read(exists_); }
  QString name() const { return read(name_); }
  bool isEveryone() const { return read(everyone_); }
  QColor roleColor() const { return read(color_); }

 signals:
  void keyChanged();

 protected:
  void subscribe(provider::Container& c) override;

 private:
  QString roleId_, name_;
  bool exists_ = false, everyone_ = false;
  QColor color_;
};

class LiveChannelName : public korvella::components::LiveBase {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId MEMBER channelId_ WRITE setChannelId NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString name READ name NOTIFY changed FINAL)
  Q_PROPERTY(QString description READ description NOTIFY changed FINAL)
  Q_PROPERTY(int type READ type NOTIFY changed FINAL)
  // Whether everyone may view the channel.
  Q_PROPERTY(bool isPublic READ isPublic NOTIFY changed FINAL)
 public:
  using LiveBase::LiveBase;
  void setChannelId(const QString& v) {
    if (v == channelId_) return;
    channelId_ = v;
    emit keyChanged();
    resubscribe();
  }
  QString name() const { return read(title_.name); }
  QString description() const { return read(title_.description); }
  int type() const { return read(title_.type); }
  bool isPublic() const { return read(isPublic_); }

  struct Title {
    QString name, description;
    int type = 0;
    bool operator==(const Title&) const = default;
  };

 signals:
  void keyChanged();

 protected:
  void subscribe(provider::Container& c) override;

 private:
  QString channelId_;
  Title title_;
  bool isPublic_ = true;
};

// The account name (not the nickname) of a user.
class LiveUsername : public korvella::components::LiveBase {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString userId MEMBER userId_ WRITE setUserId NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString name READ name NOTIFY changed FINAL)
 public:
  using LiveBase::LiveBase;
  void setUserId(const QString& v) {
    if (v == userId_) return;
    userId_ = v;
    emit keyChanged();
    resubscribe();
  }
  QString name() const { return read(name_); }

 signals:
  void keyChanged();

 protected:
  void subscribe(provider::Container& c) override;

 private:
  QString userId_, name_;
};

// Whether the everyone role of the channel's community may not see it, read once.
bool channelIsPrivate(provider::Container& c, const std::string& channelId);
// A role colour worth showing: 0 is the service's "no colour".
std::optional<QColor> shownRoleColor(const Color& color);

}  // namespace korvella::components
