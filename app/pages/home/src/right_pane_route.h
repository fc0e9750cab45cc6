// What the desktop home window's right pane shows: the page of the topmost route of the home shell. The
// channel, conversation, notification and explore routes are drawn by the home's own chat panes; any other
// route of the shell shows its built screen, or the placeholder page while that screen is not built.
#pragma once

#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtQml/qqmlregistration.h>

namespace korvella::home {

enum class RightPaneView { chatPanes, routePage };

// `routeName` is the topmost in-shell route ("" when none is on the stack); the selection is the home's
// (community id, conversation id chosen in the conversation list). The friends route keeps a chosen conversation
// beside it.
RightPaneView rightPaneView(const QString& routeName, const QString& selectedCommunityId,
                            const QString& selectedChannelId);

class HomeRightPaneRoute : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString selectedCommunityId MEMBER selectedCommunityId_ NOTIFY changed FINAL)
  Q_PROPERTY(QString selectedChannelId MEMBER selectedChannelId_ NOTIFY changed FINAL)
  Q_PROPERTY(bool routePage READ routePage NOTIFY changed FINAL)
  Q_PROPERTY(QString routeName READ routeName NOTIFY changed FINAL)
  Q_PROPERTY(QString location READ location NOTIFY changed FINAL)
  Q_PROPERTY(QString fullPath READ fullPath NOTIFY changed FINAL)
  Q_PROPERTY(QString parameters READ parameters NOTIFY changed FINAL)
  // Empty while the route's screen is not built.
  Q_PROPERTY(QUrl screen READ screen NOTIFY changed FINAL)

 public:
  explicit HomeRightPaneRoute(QObject* parent = nullptr);

  bool routePage() const {
    return rightPaneView(routeName_, selectedCommunityId_, selectedChannelId_) == RightPaneView::routePage;
  }
  QString routeName() const { return routeName_; }
  QString location() const { return location_; }
  QString fullPath() const { return fullPath_; }
  QString parameters() const { return parameters_; }
  QUrl screen() const { return screen_; }

 signals:
  void changed();

 private:
  void read();

  QString selectedCommunityId_;
  QString selectedChannelId_;
  QString routeName_;
  QString location_;
  QString fullPath_;
  QString parameters_;
  QUrl screen_;
  QMetaObject::Connection watch_;
};

}  // namespace korvella::home
