// The root of the screen tree: the router with the application's route table and the sign-in redirect, and
// what the QML root needs to show its pages.
#pragma once

#include <QtCore/QObject>

#include <memory>

#include "router/src/page_kind.h"
#include "router/src/router.h"
#include "router/src/router_host.h"

namespace korvella::shell {

class RootShell : public QObject {
  Q_OBJECT
  Q_PROPERTY(QObject* routerHost READ routerHost CONSTANT)
 public:
  explicit RootShell(QObject* parent = nullptr);
  ~RootShell() override;

  QObject* routerHost() { return host_.get(); }
  router::Router& router() { return *router_; }

  // The matched location of the current page, or empty before the first navigation.
  static QString currentRoute();

  // The desktop layout opens on the friends page; the redirect decides where the user really lands.
  static QString initialLocation() { return QStringLiteral("/friend"); }

  // The layout the routes choose by, from the value of KORVELLA_LAYOUT: "phone" leaves the desktop, "mobile-browser"
  // leaves it for a mobile browser; anything else keeps the desktop.
  static router::Platform layoutPlatform(const QString& value);
  // Read once at start-up, before the first route opens.
  static void applyLayoutSwitch();

 private:
  router::RouteLogger logger_;
  std::unique_ptr<router::Router> router_;
  std::unique_ptr<router::RouterHost> host_;
};

}  // namespace korvella::shell
