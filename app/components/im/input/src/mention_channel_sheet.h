// The channel sheet of touch layouts: the community's channels (no
// categories or events) filtered by the search as it is typed, each ticked on
// and off; "Done" hands over the ticked channels in the order ticked.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QStringList>

#include <vector>

#include "app/components/search/src/search_page_scaffold.h"

namespace korvella::im {

struct SheetChannel {
  QString id, name;
  int type = 0;
  bool operator==(const SheetChannel&) const = default;
};

// The ticked list after a tap: appended when absent, else left out (a new list either way).
std::vector<SheetChannel> toggleSheetChannel(const std::vector<SheetChannel>& ticked, const SheetChannel& channel);

// The page loader of the sheet's search scaffold, and the ticks. The community's channels are in the store: the
// whole filtered list is one page.
class MentionChannelSheetModel : public components::SearchPageLoader {
  Q_OBJECT
  QML_ELEMENT
  // The conversation the field belongs to; its community's channels are listed.
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY channelIdChanged FINAL)
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY communityIdChanged FINAL)
  Q_PROPERTY(QStringList tickedIds READ tickedIds NOTIFY tickedChanged FINAL)
  Q_PROPERTY(int tickedCount READ tickedCount NOTIFY tickedChanged FINAL)

 public:
  explicit MentionChannelSheetModel(QObject* parent = nullptr);

  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QStringList tickedIds() const;
  int tickedCount() const { return int(ticked_.size()); }

  // The channels offered for `keyword`, in the community's order (no categories or events).
  std::vector<SheetChannel> matches(const QString& keyword) const;
  QCoro::Task<QVariantList> fetchPage(QVariantList current, QString keyword,
                                      components::SearchPagination page) override;

  // A listed row ({channelId, name, channelType}) ticked on or off.
  Q_INVOKABLE void toggle(const QVariantMap& row);
  // The ticked channels as [{shown, markup}], in the order ticked.
  Q_INVOKABLE QVariantList mentions() const;
  // No ticks.
  Q_INVOKABLE void reset();

 signals:
  void channelIdChanged();
  void communityIdChanged();
  void tickedChanged();
  // The conversation or community changed: the list starts again.
  void restarted();

 private:
  QString community() const;

  QString channelId_, communityId_;
  std::vector<SheetChannel> ticked_;
};

}  // namespace korvella::im
