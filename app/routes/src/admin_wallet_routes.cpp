// What the community administration, creation and wallet routes do beyond
// their rows: titled and web pages, the wizard's actions, the key view's gate
// and the collectible detail dialog.
#include <QtCore/QUrl>

#include "app/routes/generated/app_routes.h"
#include "app/routes/src/route_pages.h"
#include "business_layer/src/l10n/app_localizations.h"

namespace korvella::routes {

namespace {

// Frames the collectible detail when it opens as a dialog.
const QUrl kGeneralDialog(QStringLiteral("qrc:/qt-project.org/imports/Korvella/Components/GeneralDialog.qml"));
// Stands in for the collectible detail when builtScreens has no page of that name.
const QUrl kPlaceholder(QStringLiteral("qrc:/qt-project.org/imports/Korvella/Router/qml/PlaceholderPage.qml"));
// The larger of the standard dialog widths.
constexpr double kLargerDialogWidth = 480;

}  // namespace

router::PageSpec browseChannelsPage(const router::RouteState&, const std::any&) {
  router::PageSpec page;
  // Landscape returns before any screen argument is set, so the dialog form carries no title.
  if (router::platform().isLandscape()) {
    page.kind = router::PageKind::dialog;
    return page;
  }
  page.screenArguments = {{QStringLiteral("title"), l10n::tr().cmChannelVisibility()}};
  return page;
}

QString walletAgreementUrl() { return productWebSite() + QStringLiteral("/docs/wallet"); }

router::PageSpec web3ServiceAgreementPage(const router::RouteState&, const std::any&) {
  router::PageSpec page;
  page.screenArguments = {{QStringLiteral("title"), l10n::tr().agreementWord()},
                          {QStringLiteral("url"), walletAgreementUrl()}};
  return page;
}

// ---- claim roles ----------------------------------------------------------------

ClaimRolesSetQuestionRoute ClaimRolesSetQuestionRoute::forNewQuestion(const QString& communityId,
                                                                      models::QuestionType type,
                                                                      const ClaimRoleQuestions& questions) {
  // The new question sorts after the last one: a list ending in sort 4 gives 5, and an empty list
  // gives 0. This counts on the list being in ascending sort order, since only its last element is
  // looked at.
  ClaimRolesSetQuestionRoute r;
  r.communityId = communityId;
  r.type = type;
  r.maxSort = questions.empty() ? 0 : questions.back().sort + 1;
  return r;
}

ClaimRolesSetQuestionRoute ClaimRolesSetQuestionRoute::forEdit(const QString& communityId,
                                                               const models::QuestionModel& question) {
  // Only the community and the question are filled in; type and maxSort keep their defaults, as
  // the question in the extra value brings its own.
  ClaimRolesSetQuestionRoute r;
  r.communityId = communityId;
  r.extra = question;
  return r;
}

// ---- community creation ---------------------------------------------------------

void CreateCommunityWizardRoute::onTemplateChosen(router::Router& router, const QString& friendTemplate,
                                                  const QString& clubTemplate) {
  CommunitySizeRoute size;
  size.fTemplate = friendTemplate;
  size.cTemplate = clubTemplate;
  // Replaces the wizard instead of stacking on it, so going back from the size page does not
  // return there.
  size.pushReplacement(router);
}

void CreateCommunityWizardRoute::onJoin(router::Router& router) {
  JoinExistingCommunityRoute{}.pushReplacement(router);
}

void CommunitySizeRoute::onSizeChosen(router::Router& router, const QString& templateId) {
  CreateYouOwnCommunityRoute create;
  create.templateId = templateId;
  // Pushed on top, unlike the wizard's steps, so the size page stays beneath and another size can
  // be chosen.
  router.pushLocation(create.location(), create.extraValue());
}

void CreateYouOwnCommunityRoute::onCommunityCreated(router::Router& router, const models::CommunityStruct& community) {
  InitializeInvitationPageRoute invite;
  // Without a welcome channel the invitation's channelId keeps its default.
  if (community.welcomeChannel) invite.channelId = QString::fromStdString(*community.welcomeChannel);
  invite.extra = community;
  router.pushLocation(invite.location(), invite.extraValue());
}

// ---- wallet secrets -------------------------------------------------------------

struct WalletSecretProof::State {
  QString walletId;
  // A steady clock, so changing the system time neither extends nor shortens a proof's life.
  std::chrono::steady_clock::time_point issuedAt;
  bool used = false;
};

const QString& WalletSecretProof::walletId() const {
  // A default-constructed proof has no state; the static gives the returned reference something
  // lasting to point at.
  static const QString none;
  return state_ ? state_->walletId : none;
}

WalletSecretProof WalletSecretGate::issue(const QString& walletId) {
  WalletSecretProof proof;
  proof.state_ = std::make_shared<WalletSecretProof::State>();
  proof.state_->walletId = walletId;
  proof.state_->issuedAt = std::chrono::steady_clock::now();
  return proof;
}

bool WalletSecretGate::redeem(const WalletSecretProof& proof, const QString& walletId) {
  // The proof is const, but its state is reached through the shared pointer and can still be
  // marked as used.
  auto* s = proof.state_.get();
  // These refusals leave the proof unspent: asking with the wrong wallet id returns false, and the
  // right wallet can still redeem it afterwards. An empty id is refused even if the proof was
  // issued for one.
  if (!s || s->used || walletId.isEmpty() || s->walletId != walletId) return false;
  // Spent even when stale: a proof never counts twice.
  s->used = true;
  // The limit is inclusive: a first redemption after exactly 120 seconds succeeds, while one after
  // 121 seconds fails and still uses the proof up.
  return std::chrono::steady_clock::now() - s->issuedAt <= kFreshness;
}

// Asking spends the proof, so a second call returns false and the caller has to keep the first
// answer. If the proof or the wallet id is missing, the gate is not reached and nothing is spent.
bool ViewMnemonicPrivateKeyPageRoute::redeemSecretView() const {
  return extra && walletId && WalletSecretGate::redeem(*extra, *walletId);
}

// ---- collectibles ---------------------------------------------------------------

QCoro::Task<std::optional<QVariant>> NftCollectionDetailPageRoute::open(router::Router& router) const {
  if (!router::platform().isLandscape()) co_return co_await push(router);
  // The detail screen, or the router's placeholder until it lands, inside the larger standard dialog.
  const auto& screens = builtScreens();
  const auto built = screens.find(QStringLiteral("NftCollectionDetailPage"));
  // The properties for the real detail screen; optional ones are left out when unset, so the
  // screen's own defaults apply.
  QVariantMap child{{QStringLiteral("showSendButton"), showSendButton}};
  if (identifier) child.insert(QStringLiteral("identifier"), *identifier);
  if (extra) child.insert(QStringLiteral("nftIdentifier"), QString::fromStdString(extra->identifier));
  // The dialog's page has no route entry to read the record from: it travels as its JSON text.
  if (extra) child.insert(QStringLiteral("nftRecord"), QString::fromStdString(extra->toJson().dump()));
  QUrl source = kPlaceholder;
  if (built != screens.end()) {
    source = built.value();
  } else {
    QStringList parameters{QStringLiteral("show-send-button=") + (showSendButton ? "true" : "false")};
    if (identifier) parameters << QStringLiteral("identifier=") + *identifier;
    // The placeholder takes other properties, so the map is replaced, not extended. The parameters
    // go in as one text with a line each, for example "show-send-button=true" and then
    // "identifier=" with its value.
    child = {{QStringLiteral("routeName"), QStringLiteral("NftCollectionDetailPageRoute")},
             {QStringLiteral("fullPath"), path()},
             {QStringLiteral("parameters"), parameters.join(QLatin1Char('\n'))},
             {QStringLiteral("canPop"), false}};
  }
  DialogRoute dialog;
  dialog.barrierDismissible = true;
  dialog.hideWhenCovered = false;
  // The view description travels as the dialog route's extra value, outside its location. The
  // inner page's URL and properties are nested in it for GeneralDialog to pass on.
  dialog.extra.view = QmlView{kGeneralDialog,
                              {{QStringLiteral("childSource"), source},
                               {QStringLiteral("childProperties"), child},
                               {QStringLiteral("width"), kLargerDialogWidth},
                               {QStringLiteral("maxHeight"), 800},
                               {QStringLiteral("padding"), QVariantMap{{QStringLiteral("left"), 0},
                                                                       {QStringLiteral("top"), 0},
                                                                       {QStringLiteral("right"), 0},
                                                                       {QStringLiteral("bottom"), 0}}},
                               {QStringLiteral("showDialogClose"), true},
                               {QStringLiteral("clipBehavior"), QStringLiteral("none")}}};
  auto pending = router.pushLocation(dialog.location(), dialog.extraValue());
  const QVariant value = co_await pending->wait();
  // A dialog dismissed without a result, or closed with a null one, is reported as no value.
  if (!value.isValid() || value.isNull()) co_return std::nullopt;
  co_return value;
}

}  // namespace korvella::routes
