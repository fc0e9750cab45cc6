// The desktop wizard's state: which step shows, what each step handed on (a template pair, one template id, the
// new community) and which pages lie in the pager. Values are only ever set while the dialog lives, never cleared.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>

namespace korvella::pages {

struct TemplateRow {
  const char* asset;  // artwork under qrc:/create_community/
  const char* firstId;
  const char* secondId;
};
// "Create My Own", "Game", "Campus Life", "Company", "Artists and Creators".
const std::array<TemplateRow, 5>& templateRows();

// The size step's choices. The club takes the pair's first id, the friend community and the skip link the second.
enum class CommunitySize { club, friendCommunity, skip };
QString templateIdFor(const QString& firstId, const QString& secondId, CommunitySize size);

class CreateCommunityWizardModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int step READ step NOTIFY changed FINAL)
  Q_PROPERTY(int stepHeight READ stepHeight NOTIFY changed FINAL)
  // The pages in pager order: "template", "size" or "join", "create", "invite".
  Q_PROPERTY(QStringList pages READ pages NOTIFY changed FINAL)
  Q_PROPERTY(int pageIndex READ pageIndex NOTIFY changed FINAL)
  Q_PROPERTY(QString firstId READ firstId NOTIFY changed FINAL)
  Q_PROPERTY(QString secondId READ secondId NOTIFY changed FINAL)
  Q_PROPERTY(QString templateId READ templateId NOTIFY changed FINAL)
  Q_PROPERTY(QString communityId READ communityId NOTIFY changed FINAL)
  Q_PROPERTY(QString welcomeChannelId READ welcomeChannelId NOTIFY changed FINAL)
  Q_PROPERTY(bool mobileBrowser READ mobileBrowser CONSTANT FINAL)
 public:
  enum Step { templateSelection, communitySizeSelection, joinCommunity, createYourOwnCommunity, invite };
  Q_ENUM(Step)

  using QObject::QObject;

  static int heightOf(Step step);

  int step() const { return step_; }
  int stepHeight() const { return heightOf(step_); }
  QStringList pages() const;
  int pageIndex() const { return pageIndex_; }
  const QString& firstId() const { return firstId_; }
  const QString& secondId() const { return secondId_; }
  const QString& templateId() const { return templateId_; }
  const QString& communityId() const { return communityId_; }
  const QString& welcomeChannelId() const { return welcomeChannelId_; }

  Q_INVOKABLE void selectTemplate(int row);
  Q_INVOKABLE void joinCommunityStep();
  // 0 club, 1 friend community, 2 skip.
  Q_INVOKABLE void chooseSize(int size);
  Q_INVOKABLE void back();
  Q_INVOKABLE void created(const QString& communityId, const QString& welcomeChannelId);
  // The create step as a route of its own, with `templateId`.
  Q_INVOKABLE void openCreateStep(int templateId) const;
  Q_INVOKABLE void openPreview() const;
  // The first step as a page of its own (a mobile browser): a row leads to the size route, join to the join route.
  Q_INVOKABLE void routeTemplateChosen(int row) const;
  Q_INVOKABLE void routeJoin() const;
  bool mobileBrowser() const;

 signals:
  void changed();

 private:
  void move(Step to, int pageDelta);

  Step step_ = templateSelection;
  int pageIndex_ = 0;
  QString firstId_, secondId_, templateId_, communityId_, welcomeChannelId_;
};

// A step shown by a route of its own (a mobile browser): what the route of the page at `pageKey` carries, and
// where the step leads. Inside the desktop dialog the page is the wizard's route, so `routed` stays false and
// the dialog drives the steps itself.
class CreateCommunityRouteStep : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString pageKey READ pageKey WRITE setPageKey NOTIFY changed FINAL)
  Q_PROPERTY(bool routed READ routed NOTIFY changed FINAL)
  // The size route's pair, the create route's template, the invitation route's community and channel.
  Q_PROPERTY(QString firstId READ firstId NOTIFY changed FINAL)
  Q_PROPERTY(QString secondId READ secondId NOTIFY changed FINAL)
  Q_PROPERTY(QString templateId READ templateId NOTIFY changed FINAL)
  Q_PROPERTY(QString communityId READ communityId NOTIFY changed FINAL)
  Q_PROPERTY(QString channelId READ channelId NOTIFY changed FINAL)
 public:
  using QObject::QObject;

  const QString& pageKey() const { return pageKey_; }
  void setPageKey(const QString& key);
  bool routed() const { return routed_; }
  const QString& firstId() const { return firstId_; }
  const QString& secondId() const { return secondId_; }
  const QString& templateId() const { return templateId_; }
  const QString& communityId() const { return communityId_; }
  const QString& channelId() const { return channelId_; }

  // 0 club, 1 friend community, 2 skip: the create route with the id the pair gives.
  Q_INVOKABLE void chooseSize(int size) const;
  // The invitation's "Finish": the home's first tab and the new community's welcome channel ("" without one).
  Q_INVOKABLE void finish() const;

 signals:
  void changed();

 private:
  QString pageKey_;
  bool routed_ = false;
  QString firstId_, secondId_, templateId_, communityId_, channelId_;
};

}  // namespace korvella::pages
