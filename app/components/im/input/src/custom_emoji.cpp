/*
 * Turns a community's stickers into titled emoji sections and keeps them current while that
 * community is selected. A new id restarts the provider subscription; each state it delivers
 * becomes a list of sections, which is stored and announced only if it differs from the held one.
 * File URLs and the fallback title are worked out when the sections are read.
 */
#include "app/components/im/input/src/custom_emoji.h"

#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/storage/file_uploader.h"

namespace korvella::im {

namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

void add(std::vector<CustomEmojiSection>& out, QString title, const std::vector<models::CommunitySticker>& stickers) {
  CustomEmojiSection section{std::move(title), {}, {}};
  for (const auto& s : stickers) {
    // Skipping the whole entry keeps names and images aligned by index: of three stickers, one
    // without an image, two names and two images remain.
    if (s.image.empty()) continue;
    section.names << text(s.name);
    section.images << text(s.image);
  }
  if (!section.images.isEmpty()) out.push_back(std::move(section));
}

}  // namespace

std::vector<CustomEmojiSection> customEmojiSections(const bl::CommunityStickersState& state) {
  std::vector<CustomEmojiSection> out;
  for (const auto& group : state.groups) add(out, text(group.name), group.stickers);
  // Ungrouped stickers come last, under an empty title that sections() replaces with a localized
  // one.
  add(out, QString(), state.ungrouped);
  return out;
}

void CustomEmojiModel::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  // Handlers of this signal still read the previous community's sections, since watch() empties
  // them afterwards.
  emit communityIdChanged();
  watch();
}

void CustomEmojiModel::watch() {
  // Dropped before the list is emptied, so the former community's updates cannot refill it.
  subscriptions_.clear();
  take({});
  auto* root = provider::Container::root();
  if (!root || communityId_.isEmpty()) return;
  subscriptions_.push_back(root->listen(
      bl::communityStickersProvider(communityId_.toStdString()),
      [this](const auto*, const auto& next) {
        // A library still loading, or one that failed, offers nothing.
        take(next.hasValue() && !next.hasError() ? customEmojiSections(*next.valueOrNull())
                                                 : std::vector<CustomEmojiSection>{});
      },
      true));
}

void CustomEmojiModel::take(std::vector<CustomEmojiSection> sections) {
  if (sections == sections_) return;
  sections_ = std::move(sections);
  emit sectionsChanged();
}

QVariantList CustomEmojiModel::sections() const {
  QVariantList out;
  for (const auto& s : sections_) {
    QStringList urls;
    for (const auto& image : s.images) urls << bl::FileUploader::getFileUrl(image);
    out.push_back(QVariantMap{{QStringLiteral("title"), s.title.isEmpty() ? l10n::tr().ungroupedEmojis() : s.title},
                              {QStringLiteral("icon"), urls.value(0)},
                              {QStringLiteral("names"), s.names},
                              {QStringLiteral("images"), s.images},
                              {QStringLiteral("urls"), urls}});
  }
  return out;
}

}  // namespace korvella::im
