// A user's live picture and live name as items: the state, and what a view decides from it, are worked out here
// and written to the items of the view's QML file (the circle and the picture; the name's text; the profile
// opener), which hold no bindings of their own. These views are in most rows: a row then makes its few objects
// and evaluates next to nothing.
#pragma once

#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtQml/QJSValue>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

#include <optional>
#include <tuple>

#include "app/components/identity/src/live_views.h"
#include "kvl_design/src/theme/theme_follow.h"

namespace korvella::design {
class AppImage;
}

class QQmlComponent;

namespace korvella::components {

class LiveAvatarItem : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY userIdChanged REQUIRED FINAL)
  Q_PROPERTY(qreal size READ avatarSize WRITE setAvatarSize NOTIFY sizeChanged REQUIRED FINAL)
  Q_PROPERTY(bool showUserInfoOnTap READ showUserInfoOnTap WRITE setShowUserInfoOnTap NOTIFY showUserInfoOnTapChanged
                 REQUIRED FINAL)
  Q_PROPERTY(bool showNftTag READ showNftTag WRITE setShowNftTag NOTIFY showNftTagChanged FINAL)
  // A third of the size unless set.
  Q_PROPERTY(qreal nftTagSize READ nftTagSize WRITE setNftTagSize RESET resetNftTagSize NOTIFY nftTagSizeChanged FINAL)
  // The nearest theme's fill01 unless set.
  Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY backgroundColorChanged FINAL)
  Q_PROPERTY(qreal borderWidth READ borderWidth WRITE setBorderWidth NOTIFY borderWidthChanged FINAL)
  Q_PROPERTY(bool innerBorder READ innerBorder WRITE setInnerBorder NOTIFY innerBorderChanged FINAL)
  // Half the size (a circle) unless set.
  Q_PROPERTY(qreal radius READ radius WRITE setRadius RESET resetRadius NOTIFY radiusChanged FINAL)
  Q_PROPERTY(korvella::components::LiveAvatar* live READ live CONSTANT FINAL)
  // The service's own picture or a deleted account's: a fixed picture, no circle.
  Q_PROPERTY(bool fixed READ fixed NOTIFY viewChanged FINAL)
  // The user's own picture over the circle.
  Q_PROPERTY(bool shown READ shown NOTIFY viewChanged FINAL)
  Q_PROPERTY(qreal inset READ inset NOTIFY viewChanged FINAL)
  Q_PROPERTY(bool ring READ ring NOTIFY viewChanged FINAL)
  Q_PROPERTY(bool tag READ tag NOTIFY viewChanged FINAL)
  // The ring and the badge, made only while one of them shows: most rows have neither.
  Q_PROPERTY(QQuickItem* decor READ decor NOTIFY decorChanged FINAL)

 public:
  explicit LiveAvatarItem(QQuickItem* parent = nullptr);

  QString userId() const { return userId_; }
  void setUserId(const QString& v);
  qreal avatarSize() const { return size_; }
  void setAvatarSize(qreal v);
  bool showUserInfoOnTap() const { return showUserInfoOnTap_; }
  void setShowUserInfoOnTap(bool v);
  bool showNftTag() const { return showNftTag_; }
  void setShowNftTag(bool v);
  qreal nftTagSize() const { return nftTagSize_.value_or(size_ / 3); }
  void setNftTagSize(qreal v);
  void resetNftTagSize();
  QColor backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(const QColor& v);
  qreal borderWidth() const { return borderWidth_; }
  void setBorderWidth(qreal v);
  bool innerBorder() const { return innerBorder_; }
  void setInnerBorder(bool v);
  qreal radius() const { return radius_.value_or(size_ / 2); }
  void setRadius(qreal v);
  void resetRadius();
  LiveAvatar* live() { return &live_; }

  bool fixed() const { return live_.reserved() || (live_.loaded() && live_.deleted()); }
  bool shown() const { return !live_.reserved() && live_.loaded() && !live_.deleted(); }
  qreal inset() const { return fixed() || innerBorder_ ? 0 : borderWidth_; }
  bool ring() const { return shown() && borderWidth_ > 0; }
  bool tag() const { return shown() && showNftTag_ && live_.isNft(); }
  QQuickItem* decor() const { return decor_; }

  void classBegin() override;
  void componentComplete() override;

 signals:
  void userIdChanged();
  void sizeChanged();
  void showUserInfoOnTapChanged();
  void showNftTagChanged();
  void nftTagSizeChanged();
  void backgroundColorChanged();
  void borderWidthChanged();
  void innerBorderChanged();
  void radiusChanged();
  void viewChanged();
  void decorChanged();

 private slots:
  void openUserInfo();

 private:
  // Writes what the state and the properties decide to the items; only after completion.
  void refresh();
  void placeDecor();
  // Finds the theme followed again, and takes its colour.
  void rethemed();
  void takeThemeColor();

  LiveAvatar live_;
  QString userId_;
  qreal size_ = 0, borderWidth_ = 0;
  std::optional<qreal> nftTagSize_, radius_;
  QColor backgroundColor_;
  bool showUserInfoOnTap_ = false, showNftTag_ = true, innerBorder_ = false, backgroundSet_ = false;
  design::ThemeSource theme_;
  QQuickItem* circle_ = nullptr;
  design::AppImage* image_ = nullptr;
  QObject* opener_ = nullptr;
  bool openerConnected_ = false;
  QPointer<QQuickItem> decor_;
  // What viewChanged last told: fixed, shown, inset, ring, tag.
  std::tuple<bool, bool, qreal, bool, bool> told_{false, false, 0, false, false};
};

class LiveNameItem : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY userIdChanged REQUIRED FINAL)
  Q_PROPERTY(bool showUserInfoOnTap READ showUserInfoOnTap WRITE setShowUserInfoOnTap NOTIFY showUserInfoOnTapChanged
                 REQUIRED FINAL)
  // The surrounding community and channel; empty in a direct message.
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY keysChanged FINAL)
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY keysChanged FINAL)
  Q_PROPERTY(bool colorByRole READ colorByRole WRITE setColorByRole NOTIFY keysChanged FINAL)
  Q_PROPERTY(bool allowRequest READ allowRequest WRITE setAllowRequest NOTIFY keysChanged FINAL)
  // A record the caller holds: its name while the state has none, and its bot flag.
  Q_PROPERTY(QString userName READ userName WRITE setUserName NOTIFY keysChanged FINAL)
  Q_PROPERTY(bool userIsBot READ userIsBot WRITE setUserIsBot NOTIFY keysChanged FINAL)
  Q_PROPERTY(bool showBotTag READ showBotTag WRITE setShowBotTag NOTIFY showBotTagChanged FINAL)
  Q_PROPERTY(qreal tagSpacing READ tagSpacing WRITE setTagSpacing NOTIFY tagSpacingChanged FINAL)
  // A function of the name to the shown text; null for the name itself.
  Q_PROPERTY(QJSValue nameTransform READ nameTransform WRITE setNameTransform NOTIFY nameTransformChanged FINAL)
  // What the transform makes of the name, kept by a binding made only while there is a transform.
  Q_PROPERTY(QString transformedName READ transformedName WRITE setTransformedName NOTIFY transformedNameChanged FINAL)
  Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged FINAL)
  // The nearest theme's text01 unless set.
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged FINAL)
  Q_PROPERTY(QQmlComponent* leading READ leading WRITE setLeading NOTIFY leadingChanged FINAL)
  // Replaces the whole layout; gets `name` and `color` as required properties.
  Q_PROPERTY(QQmlComponent* builder READ builder WRITE setBuilder NOTIFY builderChanged FINAL)
  Q_PROPERTY(korvella::components::LiveNickname* live READ live CONSTANT FINAL)
  Q_PROPERTY(QString shownName READ shownName NOTIFY viewChanged FINAL)
  Q_PROPERTY(QColor shownColor READ shownColor NOTIFY viewChanged FINAL)
  Q_PROPERTY(QQuickItem* label READ label NOTIFY labelChanged FINAL)
  Q_PROPERTY(QQuickItem* front READ front NOTIFY frontChanged FINAL)
  Q_PROPERTY(QQuickItem* tag READ tag NOTIFY tagChanged FINAL)

 public:
  explicit LiveNameItem(QQuickItem* parent = nullptr);

  QString userId() const { return userId_; }
  void setUserId(const QString& v);
  bool showUserInfoOnTap() const { return showUserInfoOnTap_; }
  void setShowUserInfoOnTap(bool v);
  QString communityId() const { return live_.communityId(); }
  void setCommunityId(const QString& v) { live_.setCommunityId(v); }
  QString channelId() const { return live_.channelId(); }
  void setChannelId(const QString& v) { live_.setChannelId(v); }
  bool colorByRole() const { return live_.colorByRole(); }
  void setColorByRole(bool v) { live_.setColorByRole(v); }
  bool allowRequest() const { return live_.allowRequest(); }
  void setAllowRequest(bool v) { live_.setAllowRequest(v); }
  QString userName() const { return live_.fallbackName(); }
  void setUserName(const QString& v) { live_.setFallbackName(v); }
  bool userIsBot() const { return live_.fallbackBot(); }
  void setUserIsBot(bool v) { live_.setFallbackBot(v); }
  bool showBotTag() const { return showBotTag_; }
  void setShowBotTag(bool v);
  qreal tagSpacing() const { return tagSpacing_; }
  void setTagSpacing(qreal v);
  QJSValue nameTransform() const { return nameTransform_; }
  void setNameTransform(const QJSValue& v);
  QString transformedName() const { return transformedName_; }
  void setTransformedName(const QString& v);
  QFont font() const { return font_; }
  void setFont(const QFont& v);
  QColor color() const;
  void setColor(const QColor& v);
  QQmlComponent* leading() const { return leading_; }
  void setLeading(QQmlComponent* v);
  QQmlComponent* builder() const { return builder_; }
  void setBuilder(QQmlComponent* v);
  LiveNickname* live() { return &live_; }
  QString shownName() const;
  QColor shownColor() const;
  QQuickItem* label() const { return label_; }
  QQuickItem* front() const { return front_; }
  QQuickItem* tag() const { return tag_; }

  void classBegin() override;
  void componentComplete() override;

 protected:
  void itemChange(ItemChange change, const ItemChangeData& value) override;

 signals:
  void userIdChanged();
  void showUserInfoOnTapChanged();
  void keysChanged();
  void showBotTagChanged();
  void tagSpacingChanged();
  void nameTransformChanged();
  void transformedNameChanged();
  void fontChanged();
  void colorChanged();
  void leadingChanged();
  void builderChanged();
  void viewChanged();
  void labelChanged();
  void frontChanged();
  void tagChanged();

 private slots:
  void openUserInfo();
  void layout();

 private:
  bool hasTransform() const { return nameTransform_.isCallable(); }
  // Writes the name's text and the profile opener, makes or drops the leading, built and tag views, then places
  // the run; only after completion.
  void refresh();
  void placeFront();
  void placeTag();
  void bindTransform();
  void rethemed();
  void takeThemeColor();

  LiveNickname live_;
  QString userId_, transformedName_;
  bool showUserInfoOnTap_ = false, showBotTag_ = true;
  qreal tagSpacing_ = 4;
  QJSValue nameTransform_;
  QFont font_;
  QColor color_;
  QPointer<QQmlComponent> leading_, builder_;
  QQuickItem* label_ = nullptr;
  QObject* opener_ = nullptr;
  bool openerConnected_ = false, transformBound_ = false, refreshing_ = false, colorSet_ = false;
  design::ThemeSource theme_;
  // The view made in front: the builder's or the leading one, and which component made it.
  QPointer<QQuickItem> front_;
  QQmlComponent* frontMadeBy_ = nullptr;
  // 0: no tag; 1: the bot label; 2: the service's own label.
  QPointer<QQuickItem> tag_;
  int tagKind_ = 0;
  std::tuple<QString, QColor> told_;
};

}  // namespace korvella::components
