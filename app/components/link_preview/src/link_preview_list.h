// The cards of one message's links, in link order: one watch per link; a preview that arrives or goes inserts or
// removes its own row, so cards already shown are never rebuilt.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QtCore/QAbstractListModel>
#include <QtCore/QStringList>
#include <QtQml/qqmlregistration.h>

#include "business_layer/src/models/link_preview/link_preview_data.h"

namespace korvella::components::link_preview {

// One preview's card as QML lays it out: "kind" (web, invite, post, question, answer, bot, circleHome, activity)
// and the texts, image and button the card shows.
QVariantMap cardFields(const bl::LinkPreviewData& preview, const QString& ownUserId, bool ownMessage = false);

class LinkPreviewList : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QStringList links READ links WRITE setLinks NOTIFY linksChanged FINAL)
  // Bit 2 of a message's flags: its links show no card and are never fetched.
  Q_PROPERTY(qint64 messageFlags READ messageFlags WRITE setMessageFlags NOTIFY messageFlagsChanged FINAL)
  Q_PROPERTY(QString ownUserId READ ownUserId WRITE setOwnUserId NOTIFY ownUserIdChanged FINAL)
  // The signed-in user wrote the message: its invitations read as sent.
  Q_PROPERTY(bool ownMessage READ ownMessage WRITE setOwnMessage NOTIFY ownMessageChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

 public:
  enum Role { UrlRole = Qt::UserRole + 1, KindRole, CardRole };
  explicit LinkPreviewList(QObject* parent = nullptr);
  ~LinkPreviewList() override;

  const QStringList& links() const { return links_; }
  void setLinks(const QStringList& v);
  qint64 messageFlags() const { return flags_; }
  void setMessageFlags(qint64 v);
  const QString& ownUserId() const { return ownUserId_; }
  void setOwnUserId(const QString& v);
  bool ownMessage() const { return ownMessage_; }
  void setOwnMessage(bool v);
  int count() const { return rowCount(); }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  // A card whose content cannot show (an image-only web card whose image failed) leaves the list.
  Q_INVOKABLE void drop(const QString& url);
  // Whether a card may open this address; otherwise the card shows a warning instead.
  Q_INVOKABLE static bool mayOpen(const QString& uri);
  // Whether the user only visits `communityId` (no community: a conversation, never visited).
  Q_INVOKABLE static bool visiting(const QString& communityId);

  // Sets a link's preview as its watch would; tests drive arrivals through it.
  void place(int linkIndex, std::optional<bl::LinkPreviewData> preview);

  static constexpr qint64 kNoPreviewFlag = 2;

 signals:
  void linksChanged();
  void messageFlagsChanged();
  void ownUserIdChanged();
  void ownMessageChanged();
  void countChanged();

 private:
  struct Slot;
  void rewatch();
  int rowOf(int linkIndex) const;  // the row a shown link sits at, or would be inserted at

  QStringList links_;
  qint64 flags_ = 0;
  QString ownUserId_;
  bool ownMessage_ = false;
  std::vector<std::unique_ptr<Slot>> slots_;
};

// The web card's shape for QML: { title, description, image, gone }.
class LinkCardRules : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  Q_INVOKABLE static QVariantMap webCardShape(const QString& title, const QString& description, const QString& image,
                                              bool imageFailed);
};

}  // namespace korvella::components::link_preview
