// A community's open settings for QML: privacy, direct messages, public community and circles, the small
// community embed, the exclusive code and the guest channels count. Each switch saves at once; saves of
// one page run one after the other, each from the flags the previous one left.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <cstdint>
#include <deque>
#include <memory>
#include <utility>

#include "provider/src/provider.h"

namespace korvella::app::community_overview {

class PublicSettingsForm : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY changed FINAL)
  Q_PROPERTY(bool found READ found NOTIFY changed FINAL)
  Q_PROPERTY(bool privacy READ privacy NOTIFY changed FINAL)
  Q_PROPERTY(bool directMessages READ directMessages NOTIFY changed FINAL)
  Q_PROPERTY(bool isPublic READ isPublic NOTIFY changed FINAL)
  Q_PROPERTY(bool circles READ circles NOTIFY changed FINAL)
  Q_PROPERTY(bool embed READ embed NOTIFY changed FINAL)
  Q_PROPERTY(bool verified READ verified NOTIFY changed FINAL)
  Q_PROPERTY(bool exclusiveInvite READ exclusiveInvite NOTIFY changed FINAL)
  Q_PROPERTY(QString savedCode READ savedCode NOTIFY changed FINAL)
  Q_PROPERTY(QString embedUrl READ embedUrl NOTIFY changed FINAL)
  Q_PROPERTY(int publicChannels READ publicChannels NOTIFY changed FINAL)
  Q_PROPERTY(bool fetched READ fetched NOTIFY changed FINAL)
  Q_PROPERTY(bool saving READ saving NOTIFY changed FINAL)

 public:
  explicit PublicSettingsForm(QObject* parent = nullptr);
  ~PublicSettingsForm() override;

  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  bool found() const { return found_; }
  bool privacy() const;
  bool directMessages() const;
  bool isPublic() const;
  bool circles() const;
  bool embed() const;
  bool verified() const;
  bool exclusiveInvite() const;
  QString savedCode() const { return savedCode_; }
  QString embedUrl() const;
  int publicChannels() const { return publicChannels_; }
  bool fetched() const { return fetched_; }
  bool saving() const { return saving_; }

  // The community id of the router's current location ("/community/<id>/settings/embed").
  Q_INVOKABLE void openLocation();
  Q_INVOKABLE void setPrivacy(bool on);
  Q_INVOKABLE void setDirectMessages(bool on);
  Q_INVOKABLE void setPublic(bool on);
  Q_INVOKABLE void setCircles(bool on);
  Q_INVOKABLE void setEmbed(bool on);
  Q_INVOKABLE void setExclusiveInvite(bool on);
  // {canSave, showError} of the typed code.
  Q_INVOKABLE QVariantMap codeState(const QString& typed) const;
  Q_INVOKABLE QString normalizeCode(const QString& typed) const;
  Q_INVOKABLE void saveCode(const QString& typed);
  Q_INVOKABLE void copyEmbedUrl() const;
  Q_INVOKABLE void openChannels() const;

 signals:
  void changed();
  void codeSaved();

 private:
  void watch();
  void rebuild();
  void queueFlags(int64_t bits, bool on);

  QString communityId_;
  bool found_ = false, fetched_ = false, saving_ = false, running_ = false;
  int64_t flags_ = 0;
  QString savedCode_;
  int publicChannels_ = 0;
  std::deque<std::pair<int64_t, bool>> pending_;
  provider::Subscription subscription_, channelsWatch_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::app::community_overview
