/*
 * Matches conversations against a typed text and works out the short list of recently opened ones.
 * The index prepares lower-cased names at construction, and a search returns positions into the
 * candidate list rather than copies. The history functions take the stored ids and return a new
 * list without writing it, so storing the result is up to the caller.
 */
#include "app/pages/home/search/src/dm_search.h"

#include <algorithm>

#include "boxes/src/boxes.h"

namespace korvella::home::search {

using models::ChannelType;

// `circle` counts as a system conversation but has no fixed name, so no typed text finds it; only
// a blank search returns it.
bool isSystemConversation(ChannelType type) {
  return type == ChannelType::systemMessage || type == ChannelType::communityNotice ||
         type == ChannelType::circleNotice || type == ChannelType::circle;
}

QString systemChannelName(ChannelType type) {
  switch (type) {
    case ChannelType::systemMessage:
      return QStringLiteral("System Message");
    case ChannelType::communityNotice:
      return QStringLiteral("Community Notice");
    case ChannelType::circleNotice:
      return QStringLiteral("Interaction Notification");
    default:
      return {};
  }
}

DmSearchIndex::DmSearchIndex(std::vector<DmCandidate> candidates) : candidates_(std::move(candidates)) {
  lowered_.reserve(candidates_.size());
  for (const auto& c : candidates_) {
    std::vector<QString> names;
    if (c.type == ChannelType::groupChat) {
      names.push_back(c.groupName.toLower());
    } else if (c.recipientLoaded) {
      if (isSystemConversation(c.type)) {
        // An empty fixed name (circle) must not match everything: it contains no text.
        if (const QString name = systemChannelName(c.type); !name.isEmpty()) names.push_back(name.toLower());
      } else {
        names = {c.nickname.toLower(), c.displayName.toLower(), c.username.toLower()};
      }
    }
    // Pushed even when there are no names, because lowered_[i] must describe candidates_[i];
    // search() returns these positions.
    lowered_.push_back(std::move(names));
  }
}

std::vector<size_t> DmSearchIndex::search(const QString& text) const {
  const QString needle = text.trimmed().toLower();
  std::vector<size_t> out;
  if (needle.isEmpty()) {
    out.resize(candidates_.size());
    for (size_t i = 0; i < out.size(); ++i) out[i] = i;
    return out;
  }
  for (size_t i = 0; i < lowered_.size(); ++i)
    for (const auto& name : lowered_[i])
      if (name.contains(needle)) {
        out.push_back(i);
        // One hit is enough: a candidate whose nickname and username both match is returned once.
        break;
      }
  return out;
}

namespace {

// Dropping `id` here keeps the list free of duplicates when dmHistoryAfterOpen puts it in front
// again.
std::vector<std::string> withoutUnlisted(const std::vector<std::string>& stored, const std::string& id,
                                         const IsListed& listed) {
  std::vector<std::string> out;
  for (const auto& s : stored)
    if (s != id && listed(s)) out.push_back(s);
  return out;
}

}  // namespace

std::vector<std::string> dmHistoryAfterOpen(const std::vector<std::string>& stored, const std::string& opened,
                                            const IsListed& listed) {
  auto ids = withoutUnlisted(stored, opened, listed);
  // Makes room before the insert. With a, b, c stored, opening d cuts to a, b and gives d, a, b;
  // opening b leaves a, c, cuts nothing and gives b, a, c.
  if (ids.size() >= kDmHistoryLimit) ids.resize(kDmHistoryLimit - 1);
  ids.insert(ids.begin(), opened);
  return ids;
}

std::vector<std::string> dmHistoryAfterDelete(const std::vector<std::string>& stored, const std::string& removed,
                                              const IsListed& listed) {
  return withoutUnlisted(stored, removed, listed);
}

std::vector<std::string> readDmHistory() {
  // The box handles outlive a sign-out; a closed box throws on every read.
  if (!boxes::Boxes::opened || !boxes::Boxes::searchKeys) return {};
  const auto model = boxes::Boxes::searchKeys.get(kDmHistoryKey);
  return model ? model->keys : std::vector<std::string>{};
}

}  // namespace korvella::home::search
