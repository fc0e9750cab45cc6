// The application library's entry point: brings the process-wide services up, then builds the root of the
// screen tree in the host's view.
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonObject>
#include <QtCore/QPluginLoader>
#include <QtCore/QPointer>
#include <QtCore/QTextStream>
#include <QtCore/QVariantMap>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

#include <cstdio>

#include <QtQml/QQmlExtensionPlugin>

#include "app/asset_picker/src/photo_library.h"
#include "app/components/im/message_items/im_items.h"
#include "app/components/media/src/media_gallery.h"
#include "app/global_events/src/service_checks.h"
#include "app/global_events/src/session_processors.h"
#include "app/link_handler/link_handlers.h"
#include "app/shell/src/root_shell.h"
#include "app/sign_in/src/account_email_pages.h"
#include "app/sign_in/src/email_verification_tips.h"
#include "app/global_events/src/call_processors.h"
#include "app/pages/video_room/views/voice_room_displaced.h"
#include "app/pages/settings/src/app_settings_models.h"
#include "app/pages/web_pc/components/src/top_tips.h"
#include "app/routes/generated/app_routes.h"
#include "business_layer/src/providers/call/current_call.h"
#include "provider/src/provider.h"
#include "router/src/page_kind.h"
#include "router/src/router.h"
#include "app/src/app_main_hooks.h"
#include "app/src/crash_report.h"
#include "app/src/screen_plugins.h"
#include "app/src/scheme_links.h"
#include "app/src/startup.h"
#include "app/utils/opening/channel_opener.h"
#include "app/utils/sign_in_ports.h"
#include "app/utils/src/desktop_tray.h"
#include "app/utils/src/desktop_window.h"
#include "app/utils/src/desktop_window_controller.h"
#include "app/utils/src/url_launcher.h"
#include "business_layer/src/providers/message_text/message_text.h"
#include "business_layer/src/storage/file_cache_manager.h"
#include "business_layer/src/storage/file_uploader.h"
#include "business_layer/src/utils/api_future.h"
#include "engine/src/app_entry.h"
#include "engine/src/method_channel.h"
#include "kvl_design/src/components/image/app_image.h"
#include "kvl_design/src/components/image/media_image_cache.h"
#include "kvl_design/src/components/toast/toast.h"

// The modules the sign-in screen imports; the other screens' plugins register when the first of them opens.
Q_IMPORT_QML_PLUGIN(Korvella_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_RouterPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_RoutesPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_SignInPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_OpeningPlugin)

namespace {

using korvella::engine::Messenger;
using korvella::engine::MethodChannel;

// KORVELLA_APP_TRACE=1 prints what reaches the application, for diagnosing the host hand-over.
bool tracing() { return qEnvironmentVariableIntValue("KORVELLA_APP_TRACE") == 1; }

void trace(const QString& line) {
  if (!tracing()) return;
  std::fprintf(stderr, "app: %s\n", line.toUtf8().constData());
  std::fflush(stderr);
}

// Registers the other screens' plugins as the first page outside the sign-in screen's modules opens.
class ScreenPluginsOnFirstScreen : public korvella::router::RouteObserver {
 public:
  void didPush(const korvella::router::StackEntry& route) override { opened(route); }
  void didReplace(const korvella::router::StackEntry& route, const korvella::router::StackEntry&) override {
    opened(route);
  }

 private:
  void opened(const korvella::router::StackEntry& route) {
    if (done_ || !route.match.node) return;
    const QUrl screen = korvella::routes::builtScreens().value(korvella::router::screenOf(*route.match.node));
    if (korvella::app::isSignInScreen(screen.toString())) return;
    done_ = true;
    const QStringList classes = korvella::app::registerScreenPlugins();
    trace(QStringLiteral("screen plugins registered: ") + classes.join(QLatin1Char(' ')));
  }
  bool done_ = false;
};

struct Application {
  QQmlEngine* engine = nullptr;
  QQuickItem* root = nullptr;
  QQuickItem* view = nullptr;
  korvella::shell::RootShell* shell = nullptr;
  std::unique_ptr<korvella::app::utils::WindowsDesktopWindowController> windowController;
  std::unique_ptr<MethodChannel> appLinks;
  std::unique_ptr<MethodChannel> windowManager;
  std::vector<std::unique_ptr<MethodChannel>> probes;
  ScreenPluginsOnFirstScreen screenPlugins;
};

Application& application() {
  static Application app;
  return app;
}

// Fills the host's view with a QML item made from `source`.
QQuickItem* attach(const QByteArray& source, const QVariantMap& properties) {
  auto& app = application();
  QQmlComponent component(app.engine);
  component.setData(source, QUrl());
  QObject* object = component.createWithInitialProperties(properties);
  auto* item = qobject_cast<QQuickItem*>(object);
  if (!item) {
    std::fprintf(stderr, "app: %s\n", component.errorString().toUtf8().constData());
    delete object;
    return nullptr;
  }
  item->setParentItem(app.root);
  item->setParent(app.root);
  item->setSize(app.root->size());
  QObject::connect(app.root, &QQuickItem::widthChanged, item, [item] { item->setWidth(item->parentItem()->width()); });
  QObject::connect(app.root, &QQuickItem::heightChanged, item,
                   [item] { item->setHeight(item->parentItem()->height()); });
  return item;
}

// Brings the process-wide services up, then the root of the screen tree in place of the splash. The host keeps the
// window hidden until start-up shows it, before the account's stores open. A failed step leaves a plain page with
// the error and a way out.
QCoro::Task<> start() {
  auto& app = application();
  // The window shows during start-up, long before the screen tree exists: it shows the tree's background.
  QPointer<QQuickItem> splash =
      attach("import QtQuick\nimport Korvella.Design\n"
             "Rectangle { objectName: \"startupSplash\"; color: Theme.tokens.colors.background01 }\n",
             {});
  QString failure;
  try {
    co_await korvella::app::CrashReporter::instance().run(korvella::app::initApp);
  } catch (const std::exception& e) {
    failure = QString::fromUtf8(e.what());
  }
  if (failure.isEmpty()) {
    // Images address the file service the uploader writes to, and keep their downloads in the media cache.
    korvella::design::AppImage::setCdnUrl(korvella::bl::FileUploader::kCDNUrl());
    const QString secondCdn =
        qEnvironmentVariable("KORVELLA_SECOND_CDN_URL", QStringLiteral("https://files2.korvella.com/public/"));
    korvella::design::AppImage::setSecondCdnUrl(secondCdn);
    static korvella::design::MediaImageCache imageCache(korvella::bl::imageCacher());
    korvella::design::AppImage::setImageCacher(&imageCache);
    // Service refusals the stores do not handle themselves show as warnings.
    korvella::bl::toastFunc() = [](const std::optional<QString>& text) {
      if (text && !text->trimmed().isEmpty()) korvella::design::Toast::instance()->warning(*text);
    };
    korvella::bl::successToastFunc() = [](const QString& text) { korvella::design::Toast::instance()->success(text); };
    app.shell = new korvella::shell::RootShell(app.root);
    // Once per run of the root view: closing hides to the tray, the tray brings the window back or quits.
    app.windowController = std::make_unique<korvella::app::utils::WindowsDesktopWindowController>();
    [](korvella::app::utils::WindowsDesktopWindowController* controller) -> QCoro::Task<> {
      try {
        co_await controller->initialize();
      } catch (const std::exception& e) {
        std::fprintf(stderr, "app: the tray could not be set up: %s\n", e.what());
      }
    }(app.windowController.get());
    korvella::utils::setRootRouter(&app.shell->router());
    app.shell->router().addObserver(&app.screenPlugins);
    // The e-mail reminder of the home window's tips strip (the blocking layer in a mobile browser): asked for by
    // the home start's check and by HomePageNeedEmailVerifyEvent, removed at sign-out.
    using korvella::sign_in::EmailVerificationStrip;
    korvella::global_events::checkPorts().showEmailVerifyTips = [] { korvella::sign_in::askForEmailVerification(); };
    korvella::global_events::sessionPorts().showEmailVerifyDialog = [] {
      korvella::sign_in::askForEmailVerification();
    };
    korvella::global_events::checkPorts().openIpChangeVerification = [] {
      korvella::sign_in::openIpChangeVerification();
    };
    // The tips strip holds the reminder and the displaced-voice notice, one at a time.
    using korvella::webpc::TopTipsWidgetNotifier;
    EmailVerificationStrip::onPressOutside() = [] {
      // One "Need verification" at a time: presses on it are outside the strip too.
      static bool open = false;
      if (open) return;
      auto* router = korvella::utils::rootRouter();
      if (!router) return;
      open = true;
      [](korvella::router::Router* r) -> QCoro::Task<> {
        co_await r->push<QVariant>(korvella::routes::VerifyEmailAddressPageRoute{}.location());
        open = false;
      }(router);
    };
    korvella::global_events::sessionPorts().clearTips = [] {
      EmailVerificationStrip::clear();
      TopTipsWidgetNotifier::clearTips();
    };
    korvella::global_events::callPorts().showDisplacedCallTips = [](std::function<void()> rejoin) {
      // Off the desktop the phone's prompt tells it.
      if (!korvella::router::platform().isLandscape()) {
        korvella::call::showVoiceRoomDisplacedDialog(std::move(rejoin));
        return;
      }
      // Joining any call again removes the notice.
      static korvella::provider::Subscription room;
      if (auto* c = korvella::provider::Container::root()) {
        room = c->listen(korvella::bl::currentRoomIdProvider, [](const auto*, const auto& id) {
          TopTipsWidgetNotifier::instance()->callCurrentChanged(id.has_value());
        });
        TopTipsWidgetNotifier::instance()->callCurrentChanged(c->read(korvella::bl::currentRoomIdProvider).has_value());
      }
      TopTipsWidgetNotifier::showVoiceRoomDisplacedTips(std::move(rejoin));
    };
    korvella::app::installApplicationHooks();
    // The saved theme mode (or the platform's brightness) before the first frame.
    korvella::settings::ThemeModeStore::instance()->start();
    if (attach("import Korvella.Shell\nMyApp {}\n",
               {{QStringLiteral("shell"), QVariant::fromValue<QObject*>(app.shell)}})) {
      korvella::shell::RootShell::applyLayoutSwitch();
      // The media picker's library: the run's demo folder when one is set, else the user's Pictures folder.
      if (const QString pictures = qEnvironmentVariable("KORVELLA_PICTURES"); !pictures.isEmpty())
        korvella::app::asset_picker::PhotoLibrary::setDefaultRoot(pictures);
      // A demo run's files stand for ones the user has opened, so the file cache has something to measure.
      if (const QString files = qEnvironmentVariable("KORVELLA_DEMO_FILES"); !files.isEmpty())
        for (const QFileInfo& file : QDir(files).entryInfoList(QDir::Files))
          korvella::bl::fileCacher().putFileStream(QUrl::fromLocalFile(file.absoluteFilePath()).toString(),
                                                   file.absoluteFilePath());
      app.shell->router().go(korvella::shell::RootShell::initialLocation());
      // Once per start: a published maintenance notice holds the application on the sign-in page.
      korvella::global_events::checkSystemNewAnnouncement();
    } else
      failure = QStringLiteral("The screens could not be loaded.");
  }
  if (!failure.isEmpty()) {
    std::fprintf(stderr, "app: start-up failed: %s\n", failure.toUtf8().constData());
    attach("import Korvella.Shell\nStartupFailedPage {}\n", {{QStringLiteral("errorText"), failure}});
  }
  delete splash.data();
  app.windowManager->invokeMethod(QStringLiteral("show"));
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int korvella_app_main(const KorvellaAppContext* context, int argc,
                                                                        const char* const* argv) {
  if (!context || context->version != KORVELLA_APP_CONTEXT_VERSION || !context->messenger || !context->view) return 2;
  auto* messenger = static_cast<Messenger*>(context->messenger);
  auto* view = static_cast<QQuickItem*>(context->view);
  auto& app = application();

  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromUtf8(argv[i]);
  trace(QStringLiteral("started with %1 arguments").arg(arguments.size()));
  if (tracing()) {
    QStringList plugins;
    for (const QStaticPlugin& plugin : QPluginLoader::staticPlugins())
      plugins << plugin.metaData().value(QLatin1String("className")).toString();
    trace(QStringLiteral("static plugins at start: ") + plugins.join(QLatin1Char(' ')));
  }

  app.engine = new QQmlEngine(view);
  QQmlComponent component(app.engine);
  component.setData("import QtQuick\nItem { objectName: \"root\" }\n", QUrl());
  app.root = qobject_cast<QQuickItem*>(component.create());
  if (!app.root) return 3;
  app.root->setParentItem(view);
  app.root->setParent(view);
  app.root->setSize(view->size());
  QObject::connect(view, &QQuickItem::widthChanged, app.root, [view] { application().root->setWidth(view->width()); });
  QObject::connect(view, &QQuickItem::heightChanged, app.root,
                   [view] { application().root->setHeight(view->height()); });

  app.appLinks = std::make_unique<MethodChannel>(messenger, QStringLiteral("korvella/app_links"), Messenger::Side::app);
  app.appLinks->setMethodCallHandler(
      [](const korvella::engine::MethodCall& call, std::unique_ptr<korvella::engine::MethodResult> result) {
        if (call.method != QStringLiteral("onAppLink")) return result->notImplemented();
        if (const auto* link = call.arguments.get<QString>()) {
          trace(QStringLiteral("app link: ") + *link);
          korvella::app::SchemeLinks::instance().onIncomingLink(*link);
        }
        result->success();
      });

  // KORVELLA_APP_PROBE="<channel> <method>;..." makes these calls at start and prints how each was answered.
  if (tracing()) {
    for (const QString& entry :
         qEnvironmentVariable("KORVELLA_APP_PROBE").split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      const QStringList probe = entry.split(QLatin1Char(' '), Qt::SkipEmptyParts);
      if (probe.size() != 2) continue;
      auto& channel =
          app.probes.emplace_back(std::make_unique<MethodChannel>(messenger, probe[0], Messenger::Side::app));
      channel->invokeMethod(probe[1], {}, [probe](const korvella::engine::MethodReply& reply) {
        using Kind = korvella::engine::MethodReply::Kind;
        const QString kind = reply.kind == Kind::success ? QStringLiteral("success ") + reply.value.debugText()
                             : reply.kind == Kind::error ? QStringLiteral("error ") + reply.code
                                                         : QStringLiteral("notImplemented");
        trace(QStringLiteral("probe %1 %2: %3").arg(probe[0], probe[1], kind));
      });
    }
  }
  app.windowManager =
      std::make_unique<MethodChannel>(messenger, QStringLiteral("korvella/window_manager"), Messenger::Side::app);
  korvella::utils::setUrlLauncher(korvella::utils::makeChannelUrlLauncher(messenger));
  // Before anything asks the chain: links tapped in messages and scheme links go along the full chain.
  korvella::links::installLinkChain(messenger);
  korvella::app::utils::DesktopWindow::install(messenger);
  korvella::app::utils::DesktopTray::install(messenger);
  korvella::app::CrashReporter::instance().start(
      korvella::app::CrashReportSettings::fromEnvironment(QProcessEnvironment::systemEnvironment()));
  start();
  return 0;
}
