#include "app/mixins/record_extensions.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

#include <algorithm>

#include "app/inlines/emojis.h"
#include "app/utils/sign_in_rules.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/permission_calculator.h"

namespace korvella::mixins {

std::vector<models::ReactionPtr> message_x::showReactions(const models::MessageStruct& message) {
  std::vector<models::ReactionPtr> out;
  if (!message.reactions) return out;
  for (const auto& r : *message.reactions)
    if (r && inlines::Emojis::instance().containName(QString::fromStdString(r->name))) out.push_back(r);
  return out;
}

std::optional<std::string> user_x::avatarNftUrl(const models::UserStruct& user) {
  if (!user.avatarNft) return std::nullopt;
  const auto& v = *user.avatarNft;
  return v.substr(0, v.find(','));
}

bool user_x::isShowNftAvatar(const models::UserStruct& user) {
  return user.nftCardShow && user.avatarNft && !user.avatarNft->empty();
}

bool robot_x::canInstallToCommunity(const models::RobotListResult& bot, const std::string& communityId) {
  if (bot.market) return true;
  if (!bot.applicableCommunities) return false;
  const auto& ids = *bot.applicableCommunities;
  return std::find(ids.begin(), ids.end(), communityId) != ids.end();
}

models::Nft nft_x::toDetailNft(const models::NftCardInfo& card) {
  models::Nft nft;
  nft.identifier = card.identifier;
  nft.walletAddress = card.address;
  nft.blockchain = card.chain;
  nft.name = card.name;
  nft.cloudfrontUrl = card.cloudfrontUrl;
  return nft;
}

QString translation_lang_x::text(models::TranslationLang lang) {
  using L = models::TranslationLang;
  switch (lang) {
    case L::chinese: return QStringLiteral("Chinese");
    case L::english: return QStringLiteral("English");
    case L::french: return QStringLiteral("French");
    case L::german: return QStringLiteral("German");
    case L::italian: return QStringLiteral("Italian");
    case L::japanese: return QStringLiteral("Japanese");
    case L::korean: return QStringLiteral("Korean");
    case L::russian: return QStringLiteral("Russian");
    case L::spanish: return QStringLiteral("Spanish");
    case L::hindi: return QStringLiteral("Hindi");
  }
  return {};
}

bool community_x::hasAdminOrManagePermission(const std::string& communityId) {
  using P = bl::Permission;
  return bl::PermissionCalculator::hasCommunityPermission(communityId,
                                                          {P::administrator, P::manageCommunity, P::manageRoles});
}

bool string_x::isEmail(const QString& text) { return utils::isEmail(text); }

QString string_x::getFormatEllipsisAddress(const QString& address, int endLen) {
  endLen = std::max(0, endLen);
  if (address.size() <= 2 * (endLen + 6)) return address;
  return address.left(6) + QStringLiteral("...") + address.right(endLen);
}

QString string_x::getFormatMnemonic(const QString& phrase) {
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  const QStringList words = phrase.trimmed().split(blanks, Qt::SkipEmptyParts);
  QStringList lines;
  for (qsizetype i = 0; i < words.size(); i += 4) lines << words.mid(i, 4).join(QLatin1Char(' '));
  return lines.join(QLatin1Char('\n'));
}

}  // namespace korvella::mixins
