// The signed-in user's own profile pieces: the header over the own profile panels (banner, avatar, names, the
// owner's "Edit information") and the avatar page (pick and crop, stop using the NFT avatar, save).
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

#include <memory>
#include <optional>
#include <string>

#include "business_layer/src/utils/small_utils.h"
#include "data_access_layer/src/models/user.h"
#include "provider/src/provider.h"

namespace korvella::home::profile {

// The mobile banner's fill: {"image": address} for a non-empty picture, else {"color": "#AARRGGBB"} for the
// user's colour, else {"token": "blueQuaternary"} for a bot, else {"token": "primary03"}.
QVariantMap mineBannerFill(const std::optional<std::string>& bannerImage, const std::optional<Color>& bannerColor,
                           bool bot);
// Only the profile's owner gets the edit button.
bool showsEditButton(const std::string& userId, const std::string& signedInUserId);
// The avatar preview's side: the shorter side of the space, kept within 120 ... 480.
double avatarPreviewSide(double width, double height);
// The NFT avatar value's picture: its first comma-separated part ("" when none).
QString nftAvatarImage(const QString& value);

// The header's user: a live record of `userId`; empty texts while there is none.
class MineHeaderModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY changed FINAL)
  Q_PROPERTY(QString nickname READ nickname NOTIFY changed FINAL)
  Q_PROPERTY(QString username READ username NOTIFY changed FINAL)
  Q_PROPERTY(QVariantMap banner READ banner NOTIFY changed FINAL)
  Q_PROPERTY(bool owner READ owner NOTIFY changed FINAL)
 public:
  explicit MineHeaderModel(QObject* parent = nullptr);
  QString userId() const { return userId_; }
  void setUserId(const QString& id);
  QString nickname() const;
  QString username() const;
  QVariantMap banner() const;
  bool owner() const;
  // The profile editing page.
  Q_INVOKABLE void openEdit() const;
  // The mobile layout's button outside a browser: the mobile application's download dialog.
  Q_INVOKABLE void openQrDownload() const;

 signals:
  void changed();

 private:
  QString userId_;
  std::optional<models::UserStruct> user_;
  provider::Subscription sub_;
};

// The avatar page's form: "avatar" (the current address or a picked file) and "avatar_nft".
class ModifyAvatarForm : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // The "avatar" field: an address, or the picked file's path.
  Q_PROPERTY(QString avatar READ avatar NOTIFY changed FINAL)
  Q_PROPERTY(bool avatarPicked READ avatarPicked NOTIFY changed FINAL)
  Q_PROPERTY(QString nftAvatar READ nftAvatar NOTIFY changed FINAL)
  // What the preview shows: the NFT's picture while the field holds one, else the avatar.
  Q_PROPERTY(QString preview READ preview NOTIFY changed FINAL)
  Q_PROPERTY(bool previewIsNft READ previewIsNft NOTIFY changed FINAL)
  Q_PROPERTY(bool nftRow READ nftRow NOTIFY changed FINAL)
  Q_PROPERTY(bool dirty READ dirty NOTIFY changed FINAL)
  Q_PROPERTY(bool saving READ saving NOTIFY savingChanged FINAL)
 public:
  explicit ModifyAvatarForm(QObject* parent = nullptr);
  ~ModifyAvatarForm() override;

  QString avatar() const { return avatar_; }
  bool avatarPicked() const { return picked_; }
  QString nftAvatar() const { return nft_; }
  QString preview() const;
  bool previewIsNft() const { return !nftAvatarImage(nft_).isEmpty(); }
  bool nftRow() const { return !nft_.isEmpty(); }
  bool dirty() const { return picked_ || nft_ != initialNft_; }
  bool saving() const { return saving_; }

  // Starts from the avatar route's values.
  Q_INVOKABLE void readRoute();
  // Starts from given values (the route's when not called).
  Q_INVOKABLE void start(const QString& avatar, const QString& nftAvatar);
  // Square pick and crop; a cancelled pick changes nothing.
  Q_INVOKABLE void pickAvatar();
  Q_INVOKABLE void choosePicked(const QString& file);
  // After the confirmation: the NFT avatar is no longer used (sent with "Save").
  Q_INVOKABLE void clearNft();
  Q_INVOKABLE void save();
  Q_INVOKABLE static double previewSide(double width, double height) { return avatarPreviewSide(width, height); }

 signals:
  void changed();
  // For the back button: whether the form differs from its start.
  void dataChanged(bool changed);
  void savingChanged();
  void saved();

 private:
  QString initialAvatar_, avatar_, initialNft_, nft_;
  bool picked_ = false;
  bool saving_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::home::profile
