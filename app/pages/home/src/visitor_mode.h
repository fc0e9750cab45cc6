// Previewing a community the user has not joined, on the desktop: loading it into the community state,
// the channel a visitor lands on, joining it from the preview and leaving the preview.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QString>

#include <memory>
#include <string>

#include <qcoro/qcorotask.h>

#include "kvl_design/src/components/button/pending.h"

namespace korvella::home {

// Fetches the community, adds it to the community state and selects the channel a visitor lands on. Every
// failure is logged and leaves no visitor selection behind.
QCoro::Task<> openLandscapeVisitorCommunity(std::string communityId);
// Forgets the visited community (its local data and its place in the community state) and the visitor
// selection.
void closeVisitorCommunity();
// Leaves the preview and closes the current page when one can be closed.
void exitLandscapeVisitorMode();

class VisitorController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // True while the home shows a preview.
  Q_PROPERTY(bool active READ active NOTIFY changed FINAL)
  Q_PROPERTY(QString communityId READ communityId NOTIFY changed FINAL)
  Q_PROPERTY(QString channelId READ channelId NOTIFY changed FINAL)
  Q_PROPERTY(QString name READ name NOTIFY changed FINAL)
  Q_PROPERTY(QString icon READ icon NOTIFY changed FINAL)
 public:
  explicit VisitorController(QObject* parent = nullptr);
  ~VisitorController() override;

  bool active() const;
  QString communityId() const;
  QString channelId() const;
  QString name() const;
  QString icon() const;

  Q_INVOKABLE korvella::design::Pending* join();
  Q_INVOKABLE void exit();
  // A tap on the visited community's rail entry: its visitor channel again.
  Q_INVOKABLE void reopenChannel();

 signals:
  void changed();

 private:
  void update();

  struct Links;
  std::unique_ptr<Links> links_;
};

}  // namespace korvella::home
