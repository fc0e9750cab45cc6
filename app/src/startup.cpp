#include "app/src/startup.h"

#include "app/src/call_configuration.h"
#include "app/src/scheme_links.h"
#include "app/utils/src/scheme_registration.h"
#include "app/utils/src/window_state_persistence.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QLocale>
#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtCore/QUrl>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/utils/src/desktop_window_controller.h"
#include "boxes/src/boxes.h"
#include "boxes/src/identity_config.h"
#include "boxes/src/secure_store.h"
#include "business_layer/dio_interceptors/relogin_interceptor.h"
#include "business_layer/src/extensions/content_extension.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/im/send_gate.h"
#include "business_layer/src/native/native_lib.h"
#include "business_layer/src/offline/offline_utils.h"
#include "business_layer/src/providers/badges/badges.h"
#include "business_layer/src/providers/badges/channel_lists.h"
#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/providers/call/video_room_state.h"
#include "business_layer/src/providers/community/periphery_support.h"
#include "business_layer/src/providers/im/channel/channel_feature_links.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/send/attachment_send.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/message_text/message_text.h"
#include "business_layer/src/providers/online_handler/hangup_helpers.h"
#include "business_layer/src/providers/preferences/user_prefs.h"
#include "business_layer/src/providers/socket/socket_provider.h"
#include "business_layer/src/providers/user/login_state.h"
#include "business_layer/src/repositories/link_preview_repository.h"
#include "business_layer/src/storage/file_uploader.h"
#include "business_layer/src/storage/object_storage.h"
#include "business_layer/src/utils/http_header_utils.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/migration/version14_migration.h"
#include "data_access_layer/src/http/connectivity_service.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"
#include "data_access_layer/src/http/http_types.h"
#include "data_access_layer/src/models/system_time.h"
#include "extensions/src/logger.h"
#include "provider/src/provider.h"
#include "report_sdk/src/report_sdk.h"
#include "tray/src/app_lifecycle.h"
#include "tray/src/tray.h"
#include "web3_wallet/src/config/wallet_endpoints.h"
#include "web3_wallet/src/legacy_secret_service_store.h"
#include "web3_wallet/src/web3_wallet_sdk.h"
#include "ws/src/network_flag.h"

namespace korvella::app {
namespace {

// An origin the client may talk to: scheme, host, optional port, nothing else.
std::optional<QString> origin(const QString& text, std::initializer_list<const char*> schemes) {
  const QUrl url(text.trimmed(), QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) return std::nullopt;
  if (!url.path().isEmpty() && url.path() != QStringLiteral("/")) return std::nullopt;
  if (url.hasQuery() || url.hasFragment()) return std::nullopt;
  for (const char* scheme : schemes) {
    if (url.scheme() != QLatin1String(scheme)) continue;
    QString text = url.scheme() + QStringLiteral("://") + url.host(QUrl::FullyEncoded);
    if (url.port() != -1) text += QLatin1Char(':') + QString::number(url.port());
    return text;
  }
  return std::nullopt;
}

// An http(s) address with a path but no user, query or fragment.
std::optional<std::string> serviceAddress(const QString& text) {
  const QUrl url(text.trimmed(), QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) return std::nullopt;
  if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) return std::nullopt;
  if (url.hasQuery() || url.hasFragment()) return std::nullopt;
  QString out = url.toString(QUrl::FullyEncoded);
  while (out.endsWith(QLatin1Char('/'))) out.chop(1);
  return out.toStdString();
}

dal::HeaderMap& commonHeaders() {
  static dal::HeaderMap headers;
  return headers;
}

std::unique_ptr<provider::Container>& rootContainer() {
  static std::unique_ptr<provider::Container> root;
  return root;
}

}  // namespace

void releaseRootContainer() {
  provider::Container::setRoot(nullptr);
  rootContainer().reset();
}

const dal::HeaderMap& sharedHeaders() { return commonHeaders(); }

std::optional<dal::HostConfig> hostConfigFromEnvironment(const QProcessEnvironment& environment, dal::HostConfig base) {
  const auto api = origin(environment.value(QStringLiteral("KORVELLA_API")), {"http", "https"});
  if (!api) return std::nullopt;
  const auto socket = origin(environment.value(QStringLiteral("KORVELLA_SOCKET")), {"ws", "wss"});
  const auto openApi = origin(environment.value(QStringLiteral("KORVELLA_OPEN_API")), {"http", "https"});
  const auto wallet = origin(environment.value(QStringLiteral("KORVELLA_WALLET_API")), {"http", "https"});
  // The desktop overrides would replace the socket host and drop its port.
  base.desktop = false;
  base.desktopApiOrigin = *api;
  base.healthCheckOrigin = *api;
  for (auto& row : base.tables) {
    row.apiHost = *api;
    if (socket) row.wsUrl = *socket;
    if (openApi) row.openPlatformOrigin = *openApi;
    if (wallet) row.walletHost = *wallet;
  }
  return base;
}

std::optional<WalletHosts> walletHostsFromEnvironment(const QProcessEnvironment& environment,
                                                      web3::ChainSettings base) {
  const auto chainOrigin = origin(environment.value(QStringLiteral("KORVELLA_CHAIN_API")), {"http", "https"});
  if (!chainOrigin) return std::nullopt;
  const std::string host = chainOrigin->toStdString();
  WalletHosts out{std::move(base), serviceAddress(environment.value(QStringLiteral("KORVELLA_SOLANA_RPC")))};
  auto& s = out.settings;
  s.tokenDataApiHost = s.evmDataApiHost = s.assetRpcHost = s.evmProviderHost = host;
  s.evmProviderWsHost = (host.starts_with("https") ? "wss" : "ws") + host.substr(host.find(':'));
  s.ethGasStationHost = s.polygonGasStationHost = host;
  s.explorerBaseUrl = serviceAddress(environment.value(QStringLiteral("KORVELLA_EXPLORER"))).value_or(host + "/api");
  for (auto& [chainId, node] : s.evmNodes) node = host;
  if (const auto evm = serviceAddress(environment.value(QStringLiteral("KORVELLA_EVM_RPC")))) s.evmNodes[1] = *evm;
  return out;
}

std::optional<StorageOverride> storageFromEnvironment(const QProcessEnvironment& environment) {
  const auto endpoint = origin(environment.value(QStringLiteral("KORVELLA_STORAGE")), {"http", "https"});
  if (!endpoint) return std::nullopt;
  StorageOverride out;
  out.settings = bl::S3StorageSettings::fromIdentitySettings();
  out.settings.endpoint = QUrl(*endpoint);
  out.settings.identityEndpoint = QUrl(*endpoint + "/");
  out.cdnUrl = *endpoint + "/" + out.settings.bucket + "/" + out.settings.keyPrefix;
  return out;
}

std::optional<std::chrono::milliseconds> retryDelay(int retryCount, std::exception_ptr error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const dal::HttpBusinessError&) {
    return std::nullopt;
  } catch (const dal::HttpError& e) {
    switch (e.type) {
      case dal::HttpErrorType::connectionError:
      case dal::HttpErrorType::connectionTimeout:
      case dal::HttpErrorType::sendTimeout:
      case dal::HttpErrorType::receiveTimeout:
        return std::nullopt;
      default:
        break;
    }
  } catch (...) {
  }
  const int exponent = std::clamp(retryCount, 0, 5);
  return std::chrono::milliseconds(1000LL << exponent);
}

QCoro::Task<> closeStoresBeforeQuit() {
  // A send's bookkeeping still waiting for its frame writes to these stores.
  bl::runWaitingSendJobs();
  if (boxes::Boxes::opened) co_await boxes::Boxes::close();
  if (auto db = db::currentDatabasePointer()) co_await db->close();
}

// The wallet core: its chain services once, with the prod endpoints whatever the environment (all three hold the
// same providers) unless the run command points them at loopback; the signed-in user's wallet file opens with the
// user's stores and closes with the home.
namespace {
void initWallet() {
  try {
    const auto hosts = walletHostsFromEnvironment(QProcessEnvironment::systemEnvironment());
    if (hosts) web3::chainSettings() = hosts->settings;
    auto endpoints = web3::walletApi().at(dal::Env::prod);
    if (hosts && hosts->solanaNode) endpoints[models::BlockchainNetwork::solana].nodeApi = *hosts->solanaNode;
    web3::Web3WalletSdk::instance().init(endpoints);
    // Older versions left their wallets where the platform keeps secrets; the folder stands in only without one.
    if (secure_store::KeychainSecureStore::available())
      web3::Web3WalletSdk::instance().setLegacyStore(std::make_shared<web3::SecretServiceLegacyWalletStore>());
    if (hosts) log::info("Wallet chains at " + hosts->settings.tokenDataApiHost);
  } catch (const std::exception& e) {
    log::error(std::string("The wallet could not start: ") + e.what());
  }
  bl::accountHooks().openWalletDatabase = [](const std::string& userId) {
    [](std::string id) -> QCoro::Task<> {
      try {
        co_await web3::Web3WalletSdk::instance().web3DataBase(std::move(id));
      } catch (const std::exception& e) {
        log::error(std::string("The wallet database did not open: ") + e.what());
      }
    }(userId);
  };
  bl::accountHooks().closeWalletDatabase = [] { return web3::Web3WalletSdk::instance().web3DataBaseClose(); };
}
}  // namespace

QCoro::Task<> initApp() {
  // What belongs to the process is set up once; a second start in the same process (tests) repeats only the
  // account's part: the remembered user, its stores and a fresh root container.
  static bool processReady = false;
  if (!processReady) {
    // The native library ciphers and compresses for everything after it: without it nothing else may start.
    co_await native::NativeLib::instance().init();
    utils::registerKorvellaProtocol();
    l10n::setLanguage(l10n::systemLanguage());

    if (auto hosts = hostConfigFromEnvironment(QProcessEnvironment::systemEnvironment())) {
      dal::setHostConfig(*hosts);
      log::info("Service at " + hosts->desktopApiOrigin.toStdString());
    }
    // A local service's own pages ("host:port", comma-separated) may be previewed despite their private address.
    if (const QString hosts = QProcessEnvironment::systemEnvironment().value(QStringLiteral("KORVELLA_PREVIEW_HOSTS"));
        !hosts.isEmpty())
      bl::linkPreviewFetchSettings().allowedHosts = hosts.split(QLatin1Char(','), Qt::SkipEmptyParts);

    // Old per-user files move on first open; entries an upgrade step drops are deleted on the UI thread,
    // since the database worker must never wait for it.
    boxes::boxesSettings().migrateFromVersion14 = [](std::string userId) {
      return db::migrateBoxesFromVersion14(std::move(userId));
    };
    db::databaseSettings().deleteBoxEntry = [](const std::string& box, const std::string& key) {
      QMetaObject::invokeMethod(QCoreApplication::instance(), [box, key] {
        auto* store = boxes::Boxes::store();
        if (!store) return;
        if (auto target = store->box(box)) {
          [](std::shared_ptr<boxes::Box> b, std::string k) -> QCoro::Task<> {
            try {
              co_await b->remove(k);
            } catch (const std::exception& e) {
              log::warning(std::string("Could not delete a box entry: ") + e.what());
            }
          }(target, key);
        }
      });
    };

    bl::registerProtocolBufferParsers();
    dal::setLocaleName(QLocale::system().name());
    commonHeaders() = co_await bl::HttpHeaderUtils::headers();
    co_await dal::initializeDataAccessLayer(commonHeaders());
    dal::addRequestLogging();
    bl::installReLoginInterceptor();

    // The socket waits on this flag; the connectivity service is its one source.
    auto& connectivity = dal::ConnectivityService::instance();
    ws::NetworkFlag::instance().setConnected(connectivity.connected());
    QObject::connect(&connectivity, &dal::ConnectivityService::connectedChanged, &ws::NetworkFlag::instance(),
                     [](bool connected) { ws::NetworkFlag::instance().setConnected(connected); });

    lifecycle::AppLifecycleService::instance();
    tray::configureTray();
    // The tray's quit ends the process at once: writes nobody awaited land first.
    utils::WindowsDesktopWindowController::setDefaultStoreCloser(closeStoresBeforeQuit);
    // The window (with the splash) shows before the account's part: deriving the database key, the preload and
    // the screen tree take far longer than a bare window's first frame.
    co_await utils::setupMainDesktopWindow();
    initWallet();
  }
  co_await bl::retrieveLoggedInUser();

  if (!processReady) {
    report::ReportSdkConfig reporting;
    reporting.url = QUrl(dal::apiHost() + QStringLiteral("/v1/mp/collect"));
    reporting.clock = [] { return models::SystemTime::instance().now(); };
    reporting.extraHeaders = [] { return commonHeaders(); };
    report::ReportSdk::init(std::move(reporting));
  }

  // A user remembered from an earlier run gets the stores before the screen tree exists; the reporter's
  // requests carry the account from here on (the HTTP clients get it when the home screen sets its headers).
  dal::removeHeader(commonHeaders(), "authorization");
  if (const std::string userId = bl::loggedInUserId(); !userId.empty()) {
    QElapsedTimer opening;
    opening.start();
    co_await bl::openUserStores(userId);
    // Start-up measurement: the part of a signed-in start that opens the database and preloads it.
    if (qEnvironmentVariableIsSet("KORVELLA_FIRST_FRAME_STAMP")) {
      std::fprintf(stderr, "stores opened in %lld\n", static_cast<long long>(opening.elapsed()));
      std::fflush(stderr);
    }
    commonHeaders().append({"authorization", QByteArray::fromStdString(bl::loggedInUser().value().user->token)});
  }
  if (!processReady) {
    // A renewed token replaces the one the reporter sends.
    bl::loggedInUser().addListener([] {
      const auto& user = bl::loggedInUser().value().user;
      if (user && dal::hasHeader(commonHeaders(), "authorization"))
        dal::setHeader(commonHeaders(), "authorization", QByteArray::fromStdString(user->token));
    });
    co_await identity::configureIdentityServices();
    callConfiguration() = buildCallConfiguration(
        dal::envAssigned() ? dal::env() : dal::Env::prod, dal::hostConfig(),
        TurnSettings::fromEnvironment(QProcessEnvironment::systemEnvironment()), co_await bl::getDeviceId(), false);
    installGatewayConfiguration(*callConfiguration());
    if (auto storage = storageFromEnvironment(QProcessEnvironment::systemEnvironment())) {
      bl::setObjectStorage(std::make_shared<bl::S3ObjectStorage>(storage->settings));
      bl::FileUploader::setCdnUrl(storage->cdnUrl);
      log::info("Object storage at " + storage->settings.endpoint.toString().toStdString());
    }
    bl::installAttachmentSend();
  }
  if (!bl::loggedInUserId().empty()) initOpenInstall();

  // The root container of the screen tree, which code outside the tree reads providers through.
  auto& root = rootContainer();
  root = std::make_unique<provider::Container>();
  root->setRetryRule(retryDelay);
  provider::Container::setRoot(root.get());
  bl::installImStoreLinks(*root);
  bl::installCircleStoreLinks();
  bl::installChannelFeatureLinks(*root);
  bl::installMessageTextLink(*root);
  bl::installUserPrefsLinks();
  bl::installCommunityChannelsLink();
  bl::installCommunityPeripheryLinks();
  bl::installEventHandlerLinks();
  bl::installOfflineLinks(*root);
  bl::installCallStateLinks(*root);
  bl::installCallRoomWatch(*root);
  // Badge counts and draft marks reach the screens' channel rows through the provider bridge.
  bl::exposeBadgesToQml();
  processReady = true;
}

}  // namespace korvella::app
