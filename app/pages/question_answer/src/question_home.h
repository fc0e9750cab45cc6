// The question channel's home: its name and who may do what, the tabs a viewer sees, the tab shown (a question
// published here moves to "All"), and the filter panel's working copy of one list's order and resolution.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <QtQml/qqml.h>

#include <optional>
#include <vector>

#include "app/pages/question_answer/src/question_rules.h"
#include "business_layer/src/global_events/global_events.h"
#include "kvl_design/src/components/button/pending.h"

namespace korvella::qa {

class QuestionHomeState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString communityId READ communityId NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString channelName READ channelName NOTIFY keyChanged FINAL)
  // The channel is known: without it the page shows nothing.
  Q_PROPERTY(bool known READ known NOTIFY keyChanged FINAL)
  // Fixed when the page starts, as its tabs are.
  Q_PROPERTY(bool member READ member NOTIFY keyChanged FINAL)
  // [{listType, title}].
  Q_PROPERTY(QVariantList tabs READ tabs NOTIFY keyChanged FINAL)
  Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged FINAL)
  // A member allowed to send content: the ask button.
  Q_PROPERTY(bool canAsk READ canAsk NOTIFY keyChanged FINAL)
  // A member managing channels: the title opens the channel's settings.
  Q_PROPERTY(bool canManage READ canManage NOTIFY keyChanged FINAL)
  Q_PROPERTY(bool mobileBrowser READ mobileBrowser CONSTANT FINAL)
 public:
  explicit QuestionHomeState(QObject* parent = nullptr);

  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  QString communityId() const { return communityId_; }
  QString channelName() const { return channelName_; }
  bool known() const { return known_; }
  bool member() const { return member_; }
  QVariantList tabs() const;
  int currentIndex() const { return currentIndex_; }
  void setCurrentIndex(int index);
  bool canAsk() const { return canAsk_; }
  bool canManage() const { return canManage_; }
  bool mobileBrowser() const;
  // The list type of the tab shown.
  Q_INVOKABLE int currentListType() const;
  Q_INVOKABLE void openSettings() const;
  // The channel of the route page with this key, when it is the question channel's route; empty otherwise.
  Q_INVOKABLE QString routeChannelId(const QString& pageKey) const;
  // The join bar's button, for a visitor.
  Q_INVOKABLE korvella::design::Pending* join();

 signals:
  void keyChanged();
  void currentIndexChanged();

 private:
  QString channelId_, communityId_, channelName_;
  bool known_ = false, member_ = false, canAsk_ = false, canManage_ = false;
  std::vector<QuestionListType> tabs_ = visibleQuestionTabs(false);
  int currentIndex_ = 0;
  GlobalEventSubscription publishSub_;
};

// The filter panel of one list: a working copy until "OK" reloads the list with it.
class QuestionFilterState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId MEMBER channelId_ NOTIFY keyChanged FINAL)
  Q_PROPERTY(int listType MEMBER listType_ NOTIFY keyChanged FINAL)
  Q_PROPERTY(int orderChip READ orderChip NOTIFY chipsChanged FINAL)
  Q_PROPERTY(int resolveChip READ resolveChip NOTIFY chipsChanged FINAL)
  Q_PROPERTY(QStringList orderTitles READ orderTitles CONSTANT FINAL)
  Q_PROPERTY(QStringList resolveTitles READ resolveTitles CONSTANT FINAL)
 public:
  explicit QuestionFilterState(QObject* parent = nullptr);

  int orderChip() const { return draft_.orderChip(); }
  int resolveChip() const { return draft_.resolveChip(); }
  QStringList orderTitles() const;
  QStringList resolveTitles() const;

  // A fresh working copy from the list as it is now (none before it loaded).
  Q_INVOKABLE void open();
  Q_INVOKABLE void selectOrder(int position);
  Q_INVOKABLE void selectResolve(int position);
  Q_INVOKABLE void reset();
  // Reloads the list with the working values.
  Q_INVOKABLE void confirm();

 signals:
  void keyChanged();
  void chipsChanged();

 private:
  QString channelId_;
  int listType_ = 0;
  QuestionFilterDraft draft_{nullptr};
};

}  // namespace korvella::qa
