/*
 * Turns a documents host, the installed version and an optional upgrade record into the rows,
 * texts and tap targets of the about page and the help centre. The free functions hold no state.
 * AboutUsModel keeps the two inputs that arrive late, the record from a provider subscription and
 * the version from the coroutine begun by start(), and raises one signal for both. HelpCenterModel
 * fixes its sections when constructed and afterwards changes only which of them are open.
 * Documents leave through the system browser or as a route on the root router.
 */
#include "app/pages/settings/src/about_help_models.h"

#include <QtCore/QPointer>
#include <QtCore/QVariantMap>

#include <exception>

#include "app/components/design/src/form_rules.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "app/utils/src/downloads.h"
#include "app/utils/src/version_utils.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/user/persisted_state.h"
#include "data_access_layer/src/http/env.h"
#include "kvl_design/src/components/toast/toast.h"
#include "router/src/page_kind.h"

namespace korvella::settings {

namespace {

QVariantMap documentEntry(const DocumentStruct& d) {
  return {{QStringLiteral("title"), helpRowTitle(d)}, {QStringLiteral("url"), d.url}};
}

// Takes the address by value because the coroutine can outlive the caller's string. Errors are
// caught here since openDocumentOutside drops the task and nobody else would see them.
QCoro::Task<> launchOrToast(QString url) {
  try {
    co_await utils::launchURL(url);
  } catch (const std::exception& e) {
    design::Toast::instance()->error(QString::fromUtf8(e.what()));
  }
}

}  // namespace

// The host is joined as it stands, so one ending in a slash would give a double slash before
// "docs".
std::vector<DocumentStruct> aboutDocuments(const QString& host) {
  const auto& t = l10n::tr();
  return {{t.aboutAgreement(), host + QStringLiteral("/docs/agreement")},
          {t.aboutPrivacy(), host + QStringLiteral("/docs/privacy")},
          {t.aboutGuidelines(), host + QStringLiteral("/docs/guidelines")},
          {t.aboutCancellation(), host + QStringLiteral("/docs/cancellation")}};
}

std::vector<HelpSection> getUrls(const QString& host) {
  const auto& t = l10n::tr();
  const auto doc = [&host](QString title, const char* path) {
    return DocumentStruct{std::move(title), host + QLatin1String(path)};
  };
  // The order matters beyond display: toggle() and the expanded flags address a section by its
  // position here.
  return {
      {t.helpSectionOverall(),
       {doc(t.helpDocIntroduction(), "/docs/introduction"), doc(t.helpDocNewbies(), "/docs/newbies")}},
      {t.helpSectionCommunity(),
       {doc(t.helpDocIntroOps(), "/docs/intro-ops"), doc(t.helpDocInviteFriend(), "/docs/invite-friend"),
        doc(t.helpDocNotifySet(), "/docs/notify-set"), doc(t.helpDocPermission(), "/docs/permission"),
        doc(t.helpDocRoleManage(), "/docs/role-manage")}},
      {t.helpSectionFriend(),
       {doc(t.helpDocAddFriend(), "/docs/add-friend"), doc(t.helpDocFriendList(), "/docs/friend-list")}},
      {t.helpSectionConversation(),
       {doc(t.helpDocAttachment(), "/docs/attarchment"), doc(t.helpDocEditMessage(), "/docs/edit-message"),
        doc(t.helpDocPrivacyClose(), "/docs/privacy-close"), doc(t.helpDocPrivacyDeny(), "/docs/privacy-deny"),
        doc(t.helpDocStrangerChat(), "/docs/stranger-chat")}},
      {t.helpSectionMe(),
       {doc(t.helpDocAccount(), "/docs/account"), doc(t.helpDocAccountSecurity(), "/docs/account-security"),
        doc(t.helpDocProfile(), "/docs/profile")}},
  };
}

// Trimming serves only the test: "  " gives the address, while " Help " comes back with its
// spaces.
QString helpRowTitle(const DocumentStruct& document) {
  return document.title.trimmed().isEmpty() ? document.url : document.title;
}

// The functions below read the record's fields only after this has returned true, which also
// proves that the record exists.
bool updateOffered(const std::optional<models::Upgrade>& upgrade) { return upgrade && upgrade->isUpgrade; }

QString versionRowTrailing(const std::optional<models::Upgrade>& upgrade, const QString& installedVersion) {
  const auto& t = l10n::tr();
  if (updateOffered(upgrade)) return t.aboutUpdateTo() + t.aboutVersionWord() + QString::fromStdString(upgrade->version);
  return t.aboutVersionWord() + installedVersion;
}

QString updateTarget(const std::optional<models::Upgrade>& upgrade, const QString& webHost) {
  if (!updateOffered(upgrade)) return {};
  // A download address that is present but empty is treated like a missing one.
  if (upgrade->download && !upgrade->download->empty()) return QString::fromStdString(*upgrade->download);
  return webHost + QStringLiteral("/download");
}

// Worked out on each call, but the models expose it as a constant property, so bindings are not
// told of a later change.
bool desktopLayout() { return components::FormRules::desktopForm() && router::platform().isLandscape(); }

void openDocumentOutside(const QString& url) {
  if (url.isEmpty()) return;
  launchOrToast(url);
}

AboutUsModel::AboutUsModel(QObject* parent) : QObject(parent) {
  auto* container = provider::Container::root();
  // Without a container the record stays empty and the page shows no update.
  if (!container) return;
  subscription_ = container->listen(
      bl::commonSettingProvider,
      [this](const models::CommonSettingsInfo*, const models::CommonSettingsInfo& next) {
        // The settings carry more than the upgrade record; a change elsewhere in them must not
        // make the page read its rows again.
        if (next.upgrade == upgrade_) return;
        upgrade_ = next.upgrade;
        emit changed();
      },
      true);
}

QVariantList AboutUsModel::documents() const {
  QVariantList out;
  for (const auto& d : aboutDocuments(utils::signInPorts().documentsHost)) out.push_back(documentEntry(d));
  return out;
}

// The model goes in as a parameter, not a capture: the lambda object dies at the end of the
// statement, while parameters live in the coroutine's own frame.
void AboutUsModel::start() {
  [](QPointer<AboutUsModel> self) -> QCoro::Task<> {
    try {
      auto [info, label] = co_await app::utils::VersionUtils::getVersionName();
      // The page may have closed during the wait, which leaves the pointer null.
      if (!self) co_return;
      self->installedVersion_ = info.version;
      self->versionText_ = label;
      emit self->changed();
    } catch (const std::exception&) {
      // an unreadable version leaves the text empty
    }
  }(this);
  // Does not wait for the version read above; the new record arrives through the constructor's
  // listener.
  if (auto* container = provider::Container::root()) container->invalidate(bl::commonSettingProvider);
}

void AboutUsModel::tapVersion() const {
  const QString target = updateTarget(upgrade_, utils::signInPorts().documentsHost);
  if (target.isEmpty()) {
    design::Toast::instance()->warning(l10n::tr().aboutAlreadyLatest());
    return;
  }
  openDocumentOutside(target);
}

// sections_ is declared before expanded_ in the class, so its size is known when the flags are
// made. Swapping the declarations would break this.
HelpCenterModel::HelpCenterModel(QObject* parent)
    : QObject(parent), sections_(getUrls(utils::signInPorts().documentsHost)), expanded_(sections_.size(), false) {}

QVariantList HelpCenterModel::sections() const {
  QVariantList out;
  for (const auto& s : sections_) {
    QVariantList docs;
    for (const auto& d : s.documents) docs.push_back(documentEntry(d));
    out.push_back(QVariantMap{{QStringLiteral("name"), s.name}, {QStringLiteral("documents"), docs}});
  }
  return out;
}

QVariantList HelpCenterModel::expanded() const {
  QVariantList out;
  for (bool e : expanded_) out.push_back(e);
  return out;
}

void HelpCenterModel::toggle(int section) {
  // With five sections 0 to 4 are accepted; -1 or 5 changes nothing and sends no signal.
  if (section < 0 || section >= int(expanded_.size())) return;
  expanded_[section] = !expanded_[section];
  emit expandedChanged();
}

bool HelpCenterModel::openInApp(const QString& title, const QString& url) const {
  if (url.isEmpty()) return false;
  auto* router = utils::rootRouter();
  // A missing router gives the same false as an empty address.
  if (!router) return false;
  routes::WebViewPageRoute route;
  route.webUrl = url;
  route.pageTitle = title;
  router->pushLocation(route.location());
  return true;
}

void SettingsPagesOpener::openHelpCenter() const {
  if (auto* router = utils::rootRouter()) router->pushLocation(routes::HelpCenterPageRoute{}.location());
}

void SettingsPagesOpener::openAboutUs() const {
  if (auto* router = utils::rootRouter()) router->pushLocation(routes::AboutUsPageRoute{}.location());
}

}  // namespace korvella::settings
