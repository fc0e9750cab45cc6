/*
 * Turns the current call's participants into an ordered list of cards and picks the one
 * participant to show large. orderedVideoAttendees merges repeated records, keeps only cameras or
 * adds placeholders, drops screen shares with nothing to draw and sorts what is left with
 * VideoCardOrder. sortVideoCards reduces that to ids and paused flags, and sortedVideoCardProvider
 * runs it on watched call state, so a change there gives a new list. activeAttendeeProvider takes
 * a screen share first, then an unmuted gateway participant, then a real card from the sorted
 * list.
 */
#include "business_layer/src/providers/call/video_cards.h"

#include <algorithm>
#include <functional>

#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/providers/logged_in_user.h"

namespace korvella::bl {

namespace {

bool isContent(const std::string& id) { return id.find("#content") != std::string::npos; }

// Lower groups come first: shares 1, cameras 2, open microphones 3, the rest 4, placeholders 1000.
// The id is tested before the device flags, so a placeholder stays last whatever its flags say.
int cardGroup(const AttendeeModel& a) {
  if (isContent(a.id)) return 1;
  if (isPlaceholderCard(a.id)) return 1000;
  if (a.externals.camera) return 2;
  return a.externals.microphone ? 3 : 4;
}

// A screen share is shown only with something to draw: a meeting tile or a gateway stream.
bool hasRenderableContentSource(const AttendeeModel& a) {
  if (a.videoTile) return true;
  const auto* gateway = dynamic_cast<const video_room::Attendee*>(&a);
  return gateway && gateway->mediaStream;
}

AttendeePtr placeholder(std::string id, std::string userId, std::int64_t joined = 0) {
  chime::AttendeeModelArgs args;
  args.joined = joined;
  return std::make_shared<AttendeeModel>(std::move(id), chime::RoomMember{std::move(userId), "", ""}, args);
}

}  // namespace

bool isOneToOne(const std::optional<models::DmChannelStruct>& dm) {
  return dm && (dm->type == models::ChannelType::directMessage || dm->type == models::ChannelType::crypto);
}

bool isPlaceholderCard(const std::string& id) {
  return id.empty() || id == kMePlaceholder || id == kRecipientPlaceholder || id.starts_with(kPendingPrefix);
}

// Keeps a pointer to `in.paused`, so the inputs must outlive the order.
VideoCardOrder::VideoCardOrder(const VideoCardInputs& in)
    : paused_(&in.paused), me_(in.me), oneToOne_(isOneToOne(in.dm)) {
  // An empty id is skipped but still uses up its position, and a repeated user keeps the last one:
  // {a, "", b, a} gives b = 2 and a = 3.
  for (std::size_t i = 0; i < in.roomUserIds.size(); ++i)
    if (!in.roomUserIds[i].empty()) joinOrder_[in.roomUserIds[i]] = std::int64_t(i);
  if (in.localParticipantId)
    for (const auto& a : in.attendees)
      if (a && a->id == *in.localParticipantId && a->externals.camera) localLeads_ = a->id;
}

std::int64_t VideoCardOrder::rank(const AttendeeModel& a) const {
  const auto it = joinOrder_.find(a.display.userId);
  return it != joinOrder_.end() ? it->second : a.joined;
}

// Equal ranks make neither side less, which leaves the pair to the stable sort. Within a group the
// higher rank wins, so of room positions 0 and 2 the card at 2 comes first.
bool VideoCardOrder::groupLess(const AttendeeModel& a, const AttendeeModel& b) const {
  if (localLeads_) {
    const bool aLocal = a.id == *localLeads_, bLocal = b.id == *localLeads_;
    if (aLocal != bLocal) return aLocal;
  }
  const int ga = cardGroup(a), gb = cardGroup(b);
  if (ga != gb) return ga < gb;
  return rank(a) > rank(b);
}

bool VideoCardOrder::operator()(const AttendeePtr& a, const AttendeePtr& b) const {
  const bool ca = isContent(a->id), cb = isContent(b->id);
  if (ca != cb) return ca;
  if (ca) {
    // A share that the map doesn't name counts as running; running shares go before paused ones.
    const auto pa = paused_->find(a->id), pb = paused_->find(b->id);
    const bool aPaused = pa != paused_->end() && pa->second, bPaused = pb != paused_->end() && pb->second;
    if (aPaused != bPaused) return !aPaused;
  }
  // In a one-to-one call the user's own card leads and the others keep the engine's order.
  if (oneToOne_) return a->display.userId == me_ && b->display.userId != me_;
  return groupLess(*a, *b);
}

std::vector<AttendeePtr> orderedVideoAttendees(const VideoCardInputs& in) {
  std::vector<AttendeePtr> list;
  // Room for the attendees and invitees plus the user's and the recipient's placeholders, the most
  // that can be added.
  list.reserve(in.attendees.size() + in.pending.size() + 2);
  for (const auto& a : in.attendees) {
    if (!a) continue;
    // A later record with the same id replaces the earlier one in its place: A1, B, A2 becomes A2,
    // B.
    auto same = std::find_if(list.begin(), list.end(), [&](const AttendeePtr& held) { return held->id == a->id; });
    if (same != list.end())
      *same = a;
    else
      list.push_back(a);
  }
  if (in.videoEnabledMembers) {
    std::erase_if(list, [](const AttendeePtr& a) { return !a->externals.camera; });
  } else {
    // Placeholders are checked by user id, not card id, so one card of a user is enough to keep a
    // placeholder away.
    std::vector<std::string> shown;
    for (const auto& a : list) shown.push_back(a->display.userId);
    const auto has = [&shown](const std::string& user) {
      return std::find(shown.begin(), shown.end(), user) != shown.end();
    };
    const auto add = [&](AttendeePtr card) {
      // The user id must be read before the move, which leaves `card` null.
      shown.push_back(card->display.userId);
      list.push_back(std::move(card));
    };
    if (list.empty() && !has(in.me)) add(placeholder(kMePlaceholder, in.me));
    if (in.dm) {
      if (isOneToOne(in.dm)) {
        if (!has(in.dm->recipient)) add(placeholder(kRecipientPlaceholder, in.dm->recipient));
        if (!has(in.me)) add(placeholder(kMePlaceholder, in.me));
      }
      // The expiry goes in as the join value, so invitees unknown to the room list come latest
      // expiry first outside one-to-one calls.
      for (const auto& [user, expiry] : in.pending)
        if (!has(user)) add(placeholder(kPendingPrefix + user, user, expiry));
    }
  }
  std::erase_if(list, [](const AttendeePtr& a) { return isContent(a->id) && !hasRenderableContentSource(*a); });
  const VideoCardOrder order(in);
  std::stable_sort(list.begin(), list.end(), std::cref(order));  // the sort copies its comparison otherwise
  return list;
}

std::vector<SortableVideoCard> sortVideoCards(const VideoCardInputs& in) {
  std::vector<SortableVideoCard> cards;
  for (const auto& a : orderedVideoAttendees(in)) {
    const auto p = in.paused.find(a->id);
    cards.push_back({a->id, a->display.userId, p != in.paused.end() && p->second});
  }
  return cards;
}

std::string VideoCardKey::toString() const {
  return "(dm: " + (dm ? dm->toString() : std::string("null")) +
         ", videoEnabledMembers: " + (videoEnabledMembers ? "true" : "false") + ")";
}

const provider::ProviderFamily<std::vector<SortableVideoCard>, VideoCardKey> sortedVideoCardProvider{
    "sortedVideoCardProvider", [](provider::Ref& ref, const VideoCardKey& key) {
      VideoCardInputs in;
      for (const auto& p : ref.watch(currentCallParticipantsProvider)) in.attendees.push_back(p.toAttendeeModel());
      in.paused = ref.watch(contentSharePausedProvider);
      in.localParticipantId = ref.watch(currentLocalParticipantIdProvider);
      if (const auto room = ref.watch(currentRoomIdProvider))
        for (const auto& u : ref.watch(callAttendeesProvider(*room)).users) in.roomUserIds.push_back(u.userId.value_or(""));
      // Camera-only lists take no placeholders, so they don't watch the pending calls either.
      if (!key.videoEnabledMembers) in.pending = ref.watch(currentPendingCallsProvider);
      in.me = loggedInUserId();
      in.dm = key.dm;
      in.videoEnabledMembers = key.videoEnabledMembers;
      return sortVideoCards(in);
    }};

const provider::Provider<AttendeePtr> activeAttendeeProvider{"activeAttendeeProvider", [](provider::Ref& ref) {
  if (auto share = ref.watch(currentContentShareAttendeeProvider)) return share;
  const std::string me = loggedInUserId();
  struct Talker {
    std::string id, userId;
    std::chrono::system_clock::time_point at;
  };
  std::vector<Talker> talkers;
  for (const auto& p : ref.watch(currentCallParticipantsProvider)) {
    const auto* gateway = dynamic_cast<const video_room::Attendee*>(p.attendee.get());
    // An unknown microphone state counts as off, and someone who has no talking time gets the
    // epoch and so sorts behind anybody with a later one.
    if (gateway && p.media.microphone.value_or(false))
      talkers.push_back({p.id, p.userId, gateway->talkingTime.value_or(std::chrono::system_clock::time_point{})});
  }
  const auto& cards = ref.watch(sortedVideoCardProvider(VideoCardKey{}));
  std::string chosen;
  if (!talkers.empty()) {
    // The user's own entry is dropped only when somebody else has an open microphone; alone, the
    // user is still chosen.
    if (std::any_of(talkers.begin(), talkers.end(), [&](const Talker& t) { return t.userId != me; }))
      std::erase_if(talkers, [&](const Talker& t) { return t.userId == me; });
    std::stable_sort(talkers.begin(), talkers.end(), [](const Talker& a, const Talker& b) { return a.at > b.at; });
    chosen = talkers.front().id;
  } else {
    // Placeholder cards stand for nobody in the call.
    std::vector<const SortableVideoCard*> real;
    for (const auto& c : cards)
      if (!isPlaceholderCard(c.id)) real.push_back(&c);
    if (real.empty()) return AttendeePtr();
    const auto other = std::find_if(real.begin(), real.end(), [&](const auto* c) { return c->userId != me; });
    chosen = (other != real.end() ? *other : real.front())->id;
  }
  return ref.watch(currentAttendeeModelProvider(chosen));
}};

}  // namespace korvella::bl
