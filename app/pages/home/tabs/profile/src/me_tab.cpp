#include "app/pages/home/tabs/profile/src/me_tab.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>

#include <algorithm>

#include "app/routes/generated/app_routes.h"
#include "app/components/desktop/src/desktop_chrome.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "data_access_layer/src/http/preferences.h"
#include "app/components/format/src/format_widgets.h"
#include "app/components/sheets/share/src/share_sheet.h"
#include "app/utils/permissions/permissions.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/login_state.h"
#include "business_layer/src/providers/user/persisted_state.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/providers/web3/web3_wallet.h"
#include "data_access_layer/src/http/env.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"
#include "kvl_design/src/host/ui_host.h"
#include "router/src/page_kind.h"
#include "router/src/router.h"

namespace korvella::home::profile {

double headerProgress(double outerOffset, double outerMaxExtent) {
  if (outerMaxExtent <= 0) return 0;
  return std::clamp(outerOffset / outerMaxExtent, 0.0, 1.0);
}

double headerExpandedHeight(bool introductionWraps) { return introductionWraps ? 286 : 262; }

double editButtonOpacity(double progress) { return std::clamp(1 - 5 * progress, 0.0, 1.0); }

std::optional<double> headerSnapTarget(double progress, double outerMaxExtent, bool snapping, double innerOffset) {
  if (snapping || innerOffset > 0) return std::nullopt;
  return progress > 0.5 ? outerMaxExtent : 0.0;
}

QString headerIntroduction(const std::optional<std::string>& introduction) {
  if (!introduction || introduction->empty()) return l10n::tr().profileNoIntroduction();
  QString text = QString::fromStdString(*introduction);
  text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  text.replace(QLatin1Char('\r'), QLatin1Char(' '));
  return text;
}

WalletLoadingStep walletLoadingStep(int outcome) {
  switch (outcome) {
    case 1:
      return WalletLoadingStep::openAssets;
    case 0:
      return WalletLoadingStep::closeTop;
    default:
      return WalletLoadingStep::nothing;
  }
}

namespace {

router::Router* router() { return utils::rootRouter(); }

void push(const QString& location, std::any extra = {}) {
  if (auto* r = router()) r->pushLocation(location, std::move(extra));
}

}  // namespace

// ---- the Chat tab ----

QStringList conversationAddMenu(bool mobileBrowser) {
  QStringList out;
  if (!mobileBrowser) out << QStringLiteral("createGroup");
  out << QStringLiteral("addFriend") << QStringLiteral("scan");
  return out;
}

// ---- the bottom tabs ----

int homeTabToRestore(const std::optional<nlohmann::ordered_json>& stored) {
  if (!stored || !stored->is_number_integer()) return 0;
  const auto tab = stored->get<std::int64_t>();
  return homeTabIsStored(int(tab)) && tab == int(tab) ? int(tab) : 0;
}

namespace {
const QString kHomeTabKey = QStringLiteral("homeTab");

void selectHomeTab(int tab) {
  app::desktop::HomeIndexWindow::instance()->setSelectedTab(tab);
  if (homeTabIsStored(tab)) dal::Preferences::instance().set(kHomeTabKey, tab);
}
}  // namespace

HomeTabs::HomeTabs(QObject* parent) : QObject(parent) {
  connect(app::desktop::HomeIndexWindow::instance(), &app::desktop::HomeIndexWindow::selectedTabChanged, this,
          &HomeTabs::selectedChanged);
  if (auto* router = utils::rootRouter())
    connect(router, &korvella::router::Router::configurationChanged, this, &HomeTabs::readLayout);
  readLayout();
  logout_ = GlobalEvents::instance().subscribe<GlobalEventLogout>(this, [](const GlobalEventLogout&) { selectHomeTab(0); });
  // A jump to a community lands on the Community tab once the jump has settled.
  backToCommunity_ = GlobalEvents::instance().subscribe<GlobalEventChangeHomeTab>(this, [this](const auto&) {
    QTimer::singleShot(1000, this, [] { selectHomeTab(0); });
  });
}

int HomeTabs::selected() const { return app::desktop::HomeIndexWindow::instance()->selectedTab(); }

void HomeTabs::select(int tab) {
  if (tab < 0 || tab > 2) return;
  selectHomeTab(tab);
}

void HomeTabs::restore() {
  app::desktop::HomeIndexWindow::instance()->setSelectedTab(homeTabToRestore(dal::Preferences::instance().get(kHomeTabKey)));
}

void HomeTabs::readLayout() {
  const korvella::router::Platform& p = korvella::router::platform();
  const bool phone = !p.desktop && !p.mobileBrowser;
  if (phone == shown_) return;
  shown_ = phone;
  emit shownChanged();
}

void ConversationTabActions::openFriends() { push(routes::FriendRoute{}.location()); }

void ConversationTabActions::addFriend() { push(routes::FriendAddRoute{}.location()); }

void ConversationTabActions::scan() {
  []() -> QCoro::Task<> {
    try {
      co_await app::permissions::SystemPermissionAction::instance().handlePermissionAction(
          []() -> QCoro::Task<> {
            push(routes::ScanQrCodeRoute{}.location());
            co_return;
          },
          app::permissions::Permission::camera);
    } catch (const std::exception& e) {
      log::warning(std::string("scan failed: ") + e.what());
    }
  }();
}

// ---- the header ----

MyProfileHeader::MyProfileHeader(QObject* parent) : QObject(parent) {
  auto* c = provider::Container::root();
  const std::string me = bl::loggedInUserId();
  if (!c || me.empty()) return;
  watch_ = c->listen(
      bl::userProvider(me),
      [this](const auto*, const bl::UserState& user) {
        user_ = user;
        emit changed();
      },
      true);
}

QString MyProfileHeader::userId() const { return user_ ? QString::fromStdString(user_->userId) : QString(); }
QString MyProfileHeader::username() const { return user_ ? QString::fromStdString(user_->username) : QString(); }
QString MyProfileHeader::introduction() const { return user_ ? headerIntroduction(user_->introduction) : QString(); }
QString MyProfileHeader::fullIntroduction() const {
  return user_ && user_->introduction ? QString::fromStdString(*user_->introduction) : QString();
}

void MyProfileHeader::scan() {
  [](QPointer<MyProfileHeader>) -> QCoro::Task<> {
    try {
      co_await app::permissions::CameraPermissionMixin::checkCameraAndHandlePermission();
    } catch (const std::exception& e) {
      log::warning(std::string("scan failed: ") + e.what());
    }
  }(this);
}

void MyProfileHeader::openMyQrCode() { push(routes::MyQrCodeRoute{}.location()); }

void MyProfileHeader::openAvatar() {
  if (!user_) return;
  routes::ModifyAvatarRoute route;
  route.avatar = QString::fromStdString(user_->avatar);
  if (user_->avatarNft) route.nftAvatar = QString::fromStdString(*user_->avatarNft);
  push(route.location());
}

void MyProfileHeader::openEdit() { push(routes::EditProfilePageRoute{}.location()); }

void MyProfileHeader::copyUsername() {
  if (user_) components::CopyText::copy(QString::fromStdString(user_->username));
}

// ---- the settings list ----

MySettingsListModel::Ports& MySettingsListModel::ports() {
  static Ports p{
      [](bool on) { on ? design::UiHost::instance()->showLoading({}) : design::UiHost::instance()->hideLoading(); },
      [] {
        if (auto* r = router()) r->pushReplacement(routes::MyAssetsPageRoute{}.location());
      },
      [] {
        if (auto* r = router()) r->pop();
      }};
  return p;
}

MySettingsListModel::MySettingsListModel(QObject* parent)
    : QAbstractListModel(parent), mobileBrowser_(router::platform().mobileBrowser) {
  if (auto* c = provider::Container::root())
    watch_ = c->listen(
        bl::commonSettingProvider,
        [this](const auto*, const models::CommonSettingsInfo& s) {
          settings_ = s;
          rebuild();
        },
        true);
  rebuild();
  walletEvents_ = GlobalEvents::instance().subscribe<GlobalEventLoadingWallet>(
      this, [](const GlobalEventLoadingWallet& e) {
        const auto& p = ports();
        if (p.loading) p.loading(e.showLoading);
        switch (walletLoadingStep(e.outcome)) {
          case WalletLoadingStep::openAssets:
            if (p.openAssets) p.openAssets();
            break;
          case WalletLoadingStep::closeTop:
            if (p.closeTop) p.closeTop();
            break;
          case WalletLoadingStep::nothing:
            break;
        }
      });
}

MySettingsListModel::~MySettingsListModel() { walletEvents_.cancel(); }

void MySettingsListModel::setMobileBrowser(bool v) {
  if (v == mobileBrowser_) return;
  mobileBrowser_ = v;
  rebuild();
}

bool MySettingsListModel::helpBanner() const { return !mobileBrowser_ && settings_.helpCenterDisplay.value_or(false); }

void MySettingsListModel::rebuild() {
  SettingsConditions c;
  c.mobileBrowser = mobileBrowser_;
  c.walletEnabled = settings_.web3Display && settings_.web3Display->enable;
  c.helpCenterDisplay = false;  // the banner is drawn above the rows
  beginResetModel();
  rows_ = mySettingsEntries(c);
  endResetModel();
  emit changed();
}

int MySettingsListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

namespace {
struct EntryLook {
  const char* key;
  int group;  // 0 assets, 1 account, 2 help, 3 sign-out
  int glyph;
};
EntryLook look(SettingsEntry e) {
  switch (e) {
    case SettingsEntry::helpBanner:
      return {"helpBanner", 0, 0xF1FD};
    case SettingsEntry::myAssets:
      return {"myAssets", 0, 0xF116};
    case SettingsEntry::myDynamics:
      return {"myDynamics", 0, 0xF2A6};
    case SettingsEntry::account:
      return {"account", 1, 0xF2CC};
    case SettingsEntry::settings:
      return {"settings", 1, 0xF2C7};
    case SettingsEntry::feedback:
      return {"feedback", 2, 0xF1C8};
    case SettingsEntry::helpCenter:
      return {"helpCenter", 2, 0xF1FD};
    case SettingsEntry::aboutUs:
      return {"aboutUs", 2, 0xF196};
    case SettingsEntry::shareApp:
      return {"shareApp", 2, 0xF198};
    case SettingsEntry::signOut:
      return {"signOut", 3, 0xF2DD};
  }
  return {"", 0, 0};
}
QString label(SettingsEntry e) {
  const auto& t = l10n::tr();
  switch (e) {
    case SettingsEntry::helpBanner:
      return t.meHelpBanner();
    case SettingsEntry::myAssets:
      return t.meMyAssets();
    case SettingsEntry::myDynamics:
      return t.meMyDynamics();
    case SettingsEntry::account:
      return t.meAccount();
    case SettingsEntry::settings:
      return t.meSettings();
    case SettingsEntry::feedback:
      return t.meFeedback();
    case SettingsEntry::helpCenter:
      return t.meHelpCenter();
    case SettingsEntry::aboutUs:
      return t.meAboutUs();
    case SettingsEntry::shareApp:
      return t.meShareApp();
    case SettingsEntry::signOut:
      return t.homeSignOut();
  }
  return {};
}
}  // namespace

QVariant MySettingsListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  const SettingsEntry e = rows_[size_t(index.row())];
  switch (role) {
    case KeyRole:
      return QString::fromLatin1(look(e).key);
    case LabelRole:
      return label(e);
    case GlyphRole:
      return look(e).glyph;
    case BadgeRole:
      return e == SettingsEntry::aboutUs && settings_.upgrade && settings_.upgrade->isUpgrade;
    case GroupRole:
      return look(e).group;
    case DangerRole:
      return e == SettingsEntry::signOut;
    default:
      return {};
  }
}

QHash<int, QByteArray> MySettingsListModel::roleNames() const {
  return {{KeyRole, "key"},     {LabelRole, "label"}, {GlyphRole, "glyph"},
          {BadgeRole, "badge"}, {GroupRole, "group"}, {DangerRole, "danger"}};
}

void MySettingsListModel::activate(const QString& key) {
  if (key == QLatin1String("myAssets")) {
    (void)openAssets();
  } else if (key == QLatin1String("myDynamics")) {
    routes::CircleMyPageRoute route;  // an empty bean: the user's own posts
    push(route.location(), route.extraValue());
  } else if (key == QLatin1String("account")) {
    push(routes::AccountSettingsPageRoute{}.location());
  } else if (key == QLatin1String("settings")) {
    push(routes::AppSettingsPageRoute{}.location());
  } else if (key == QLatin1String("feedback")) {
    routes::FeedbackTypeSelectRoute route;
    route.feedbackSource = models::FeedbackSource::profilePage;
    push(route.location());
  } else if (key == QLatin1String("helpCenter")) {
    push(routes::HelpCenterPageRoute{}.location());
  } else if (key == QLatin1String("aboutUs")) {
    push(routes::AboutUsPageRoute{}.location());
  } else if (key == QLatin1String("signOut")) {
    (void)signOut();
  }
}

QCoro::Task<> MySettingsListModel::openAssets() {
  // The assets page once the user has a wallet; the welcome page leads to making or importing the first.
  bool any = false;
  if (auto* c = provider::Container::root()) {
    try {
      const bl::WalletState state = co_await provider::futureOf(*c, bl::web3WalletProvider);
      any = !state.walletInfoList.empty();
    } catch (const std::exception& e) {
      log::warning(std::string("reading the wallets failed: ") + e.what());
    }
  }
  push(any ? routes::MyAssetsPageRoute{}.location() : routes::WelcomeWalletPageRoute{}.location());
}

bool MySettingsListModel::assetsShown() const {
  return std::find(rows_.begin(), rows_.end(), SettingsEntry::myAssets) != rows_.end();
}

void MySettingsListModel::openMyAssets() { (void)openAssets(); }

QCoro::Task<> MySettingsListModel::signOut() {
  QPointer<MySettingsListModel> self(this);
  try {
    co_await bl::logout();
  } catch (const std::exception& e) {
    log::warning(std::string("sign-out failed: ") + e.what());
  }
  if (!self) co_return;
  if (auto* r = router()) r->go(routes::LoginSignupRootPageRoute{}.location());
}

void MySettingsListModel::openHelpBanner() {
  routes::WebViewPageRoute route;
  route.webUrl = dal::getWebHelpCenterHost();
  push(route.location());
}

QString MySettingsListModel::shareAddress() const { return dal::getWebHost(); }

void MySettingsListModel::share(int target) {
  const QString link = shareAddress();
  if (target == 0) {
    components::CopyText::copy(link);
    return;
  }
  [](int target, QString link) -> QCoro::Task<> {
    try {
      if (target == 1) co_await share::shareToTelegram(link);
      if (target == 2) co_await share::shareToFacebook(link);
      if (target == 3) co_await share::shareToTwitter(link);
    } catch (const std::exception& e) {
      log::warning(std::string("share failed: ") + e.what());
    }
  }(target, link);
}

}  // namespace korvella::home::profile
