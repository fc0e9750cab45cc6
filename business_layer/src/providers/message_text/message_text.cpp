#include "business_layer/src/providers/message_text/message_text.h"

#include <algorithm>
#include <bit>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <QtCore/QFileInfo>
#include <QtCore/QStringDecoder>
#include <QtCore/QVarLengthArray>

#include "boxes/src/boxes.h"
#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/message_x.h"
#include "business_layer/src/providers/im/reference_message.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/storage/delta_extension.h"
#include "business_layer/src/utils/text_utils.h"
#include "data_access_layer/src/models/message_parts.h"
#include "extensions/src/bounded_json.h"
#include "extensions/src/logger.h"
#include "provider/src/async.h"

namespace korvella::bl {

namespace {

using models::ChannelType;
using models::MessageType;

QString bracketed(const QString& entry) {
  // Sized once: each preview of an attachment passes here.
  QString out;
  out.reserve(entry.size() + 2);
  out += QLatin1Char('[');
  out += entry;
  out += QLatin1Char(']');
  return out;
}

// A catalogue text in brackets, made once for each language: the catalogues never change, and a preview of a
// file or an attachment would otherwise make the same string each time. Handed out as raw data, as the catalogue's
// own texts are: a shared string's copy would cost two atomic counts a preview. Never destroyed, so a text handed
// out stays good while the process exits.
template <QString (l10n::AppLocalizations::*Text)() const>
QStringView bracketedView(const l10n::AppLocalizations& t) {
  static const QString* const made = new QString[3]{bracketed((l10n::catalogue(l10n::Language::en).*Text)()),
                                                    bracketed((l10n::catalogue(l10n::Language::zh).*Text)()),
                                                    bracketed((l10n::catalogue(l10n::Language::hi).*Text)())};
  return made[static_cast<int>(t.language())];
}

template <QString (l10n::AppLocalizations::*Text)() const>
QString bracketedText(const l10n::AppLocalizations& t) {
  const QStringView text = bracketedView<Text>(t);
  return QString::fromRawData(reinterpret_cast<const QChar*>(text.utf16()), text.size());
}

QString displayName(provider::Container& c, const std::string& userId, std::optional<std::string> communityId,
                    const std::string& channelId) {
  UserDisplayNameKey key;
  key.userId = userId;
  key.channelId = channelId;
  key.communityId = std::move(communityId);
  return c.read(userDisplayNameProvider(key)).value_or(QString());
}

std::optional<std::string> nameCommunity(const models::MessageStruct& m) {
  if (m.reference && m.reference->communityId) return m.reference->communityId;
  return m.communityId;
}

QString deletedText(provider::Container& c, const models::MessageStruct& m,
                    const std::optional<models::DmChannelStruct>& dm) {
  if (!dm || dm->type != ChannelType::groupChat) return l10n::tr().msgDeleted();
  const std::string me = loggedInUserId();
  const std::string deleter = m.deleted && !m.deleted->empty() ? *m.deleted : me;
  const QString name = deleter == me ? l10n::tr().msgYou() : displayName(c, deleter, std::nullopt, m.channelId);
  return l10n::tr().msgDeletedBy(name);
}

// A Latin-1 needle found through its first character: the general search
// converts the needle on each call, and most texts hold no match at all.
qsizetype findLatin1(const QString& text, QLatin1String needle, qsizetype from = 0) {
  const QChar first(needle.front());
  for (qsizetype at = text.indexOf(first, from); at >= 0; at = text.indexOf(first, at + 1))
    if (QStringView(text).sliced(at).startsWith(needle)) return at;
  return -1;
}

// `value` gives the replacement, worked out only when the placeholder is
// there: a text names one or two of the placeholders tried on it.
// The places are found first, so the result is written once at its length:
// the string's own replacing copies a catalogue text before it grows it.
template <class F>
QString replaceAll(QString text, const char* placeholder, F value) {
  const QLatin1String key(placeholder);
  qsizetype at = findLatin1(text, key);
  if (at < 0) return text;
  const QString with = value();
  QVarLengthArray<qsizetype, 4> places;
  for (; at >= 0; at = findLatin1(text, key, at + key.size())) places.push_back(at);
  QString out(text.size() + places.size() * (with.size() - key.size()), Qt::Uninitialized);
  QChar* d = out.data();
  qsizetype from = 0;
  for (const qsizetype place : places) {
    d = std::copy_n(text.constData() + from, place - from, d);
    d = std::copy_n(with.constData(), with.size(), d);
    from = place + key.size();
  }
  std::copy_n(text.constData() + from, text.size() - from, d);
  return out;
}

bool isBreak(char16_t ch) { return ch <= u'\r' && (ch == u'\n' || ch == u'\r'); }  // both breaks lie below the blank

// The first line break at or after `i`, else `n`. Eight characters a step: a
// block with no character at or below '\r' holds no break, and nearly every
// block of a preview is such a block.
qsizetype nextBreak(const char16_t* s, qsizetype i, qsizetype n) {
#if defined(__SSE2__)
  const __m128i low = _mm_set1_epi16(u'\r');
  const __m128i zero = _mm_setzero_si128();
  for (; i + 8 <= n; i += 8) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    // Unsigned: a character past 0x7fff is not low.
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_subs_epu16(v, low), zero)) == 0) continue;
    for (qsizetype k = i; k < i + 8; ++k)
      if (isBreak(s[k])) return k;
  }
#endif
  for (; i < n; ++i)
    if (isBreak(s[i])) return i;
  return n;
}

// Each run of line breaks in [begin, end) as one blank, the lines moved down
// in place (the joined text is never longer); the new end.
char16_t* joinLines(char16_t* d, char16_t* end) {
  const qsizetype n = end - d;
  qsizetype i = nextBreak(d, 0, n);
  if (i == n) return end;
  qsizetype w = i;
  while (i < n) {
    // Past the run first: the blank may land where it began.
    while (i < n && isBreak(d[i])) ++i;
    d[w++] = u' ';
    const qsizetype line = nextBreak(d, i, n);
    if (w != i) std::copy(d + i, d + line, d + w);  // down within the buffer: the copy runs forwards
    w += line - i;
    i = line;
  }
  return d + w;
}

// A channel link "${#" + 9 to 20 ASCII digits + "}" of a text, by its bytes,
// and the name it reads as.
struct ChannelLink {
  std::size_t at = 0;
  std::size_t end = 0;  // past the closing brace
  QString name;
};

// The channel links of UTF-8 text, left to right. Found in the bytes
// themselves: a link is ASCII, and no byte of a longer character is.
QVarLengthArray<ChannelLink, 2> channelLinks(const std::string& s, const std::string& communityId, bool global) {
  QVarLengthArray<ChannelLink, 2> links;
  const std::size_t n = s.size();
  for (std::size_t at = s.find('$'); at != std::string::npos && at + 2 < n; at = s.find('$', at + 1)) {
    if (s[at + 1] != '{' || s[at + 2] != '#') continue;
    std::size_t end = at + 3;
    while (end < n && s[end] >= '0' && s[end] <= '9') ++end;
    const std::size_t digits = end - at - 3;
    if (digits < 9 || digits > 20 || end >= n || s[end] != '}') continue;
    links.push_back({at, end + 1, MentionChannelUtils::getDisplayText(s.substr(at + 3, digits), communityId, global)});
    at = end;
  }
  return links;
}

// The bytes of UTF-8 from `s` up to `e` into `d` by Qt's decoder. `whole` is
// where the text starts: only there may a byte order mark drop, as the
// decoding of the whole text would drop it. Every stretch handed over ends
// before an ASCII byte or at the end, where a broken sequence ends anyway, so
// the stretches decode as the whole does.
char16_t* decodeUtf8(const char* whole, const char* s, const char* e, char16_t* d) {
  const QStringDecoder::Flags flags = s == whole ? QStringDecoder::Flag::Stateless
                                                 : QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom;
  QStringDecoder decoder(QStringDecoder::Utf8, flags);
  return reinterpret_cast<char16_t*>(decoder.appendToBuffer(reinterpret_cast<QChar*>(d), QByteArrayView(s, e - s)));
}

// A stretch of a text's UTF-8, `from` up to `e`, decoded into `out`, each run
// of line breaks as one blank when `join`; the end written. ASCII (nearly
// every text) is widened sixteen bytes a step, its breaks found in the bytes
// on the way: joining the written characters after would read them back while
// their stores are still in flight. A stretch with any other byte goes to Qt's
// decoder whole, and is joined after.
char16_t* decodeStretch(const char* whole, const char* from, const char* e, char16_t* out, bool join) {
  const char* s = from;
  char16_t* d = out;
  bool inRun = false;  // the byte before was a line break
  const auto put = [&](char b) {
    if (join && (b == '\n' || b == '\r')) {
      if (!inRun) *d++ = u' ';
      inRun = true;
    } else {
      *d++ = char16_t(b);
      inRun = false;
    }
  };
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i cr = _mm_set1_epi8('\r');
  // Sixteen bytes at `at` widened to `to`: the mask of those at or below '\r'
  // (none unless joining), or -1 without a store if any is not ASCII.
  const auto widen = [&](const char* at, char16_t* to) -> int {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    if (_mm_movemask_epi8(v) != 0) return -1;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_unpacklo_epi8(v, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 8), _mm_unpackhi_epi8(v, zero));
    return join ? _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_subs_epu8(v, cr), zero)) : 0;
  };
  // The bytes of a widened block from `k` on, the first low one at `first`:
  // those before it stand as widened, the rest go one by one.
  const auto finish = [&](const char* at, char16_t* to, int k, int first) {
    if (first > k) inRun = false;
    d = to + first;
    for (int i = first; i < 16; ++i) put(at[i]);
  };
  for (; e - s >= 16; s += 16) {
    const int low = widen(s, d);
    if (low < 0) break;
    if (low == 0) {
      d += 16;
      inRun = false;
    } else {
      finish(s, d, 0, std::countr_zero(unsigned(low)));
    }
  }
  // The last few bytes read as the last sixteen when every byte so far made one character, so that those before
  // stand where they were written.
  if (s != e && e - s < 16 && e - from >= 16 && d - out == s - from) {
    const char* at = e - 16;
    char16_t* to = out + (at - from);
    const int low = widen(at, to);
    if (low >= 0) {
      const int k = int(s - at);
      // The bytes read again are stored again as they were read: a break among them, one character as every byte
      // so far, stood as a blank.
      for (unsigned again = unsigned(low) & ((1u << k) - 1); again != 0; again &= again - 1) {
        const int i = std::countr_zero(again);
        if (at[i] == '\n' || at[i] == '\r') to[i] = u' ';
      }
      const unsigned fresh = unsigned(low) & (~0u << k);
      if (fresh == 0) {
        d = to + 16;
        inRun = false;
      } else {
        finish(at, to, k, std::countr_zero(fresh));
      }
      return d;
    }
  }
#endif
  for (; s != e; ++s) {
    if (static_cast<unsigned char>(*s) >= 0x80) {
      d = decodeUtf8(whole, from, e, out);
      return join ? joinLines(out, d) : d;
    }
    put(*s);
  }
  return d;
}

// A text message on one line (unless its breaks are kept), each channel link
// as "#" and the channel's name, then a mark for each picture and video. The
// links and marks are known before the content is decoded, so the decoding
// writes straight into the one string of the result, sized for all of it.
QString textMessageText(const models::MessageStruct& m, const std::string& communityId, Message2TextOptions options,
                        const l10n::AppLocalizations& t) {
  const std::string& s = m.content;
  QVarLengthArray<QStringView, 4> marks;
  qsizetype size = qsizetype(s.size());  // decoded, the bytes of UTF-8 are at least as many as their characters
  if (m.attachments)
    for (const auto& a : *m.attachments) {
      if (!a || !a->contentType) continue;
      const std::string& type = *a->contentType;
      if (type.rfind("image/", 0) == 0 && type.find("svg") == std::string::npos)
        marks.push_back(bracketedView<&l10n::AppLocalizations::msgImage>(t));
      else if (type.rfind("video/", 0) == 0)
        marks.push_back(bracketedView<&l10n::AppLocalizations::msgVideo>(t));
      else
        continue;
      size += marks.back().size();
    }
  if (size == 0) return QString::fromStdString(s);
  const auto links = channelLinks(s, communityId, options.mentionChannelGlobal);
  for (const ChannelLink& link : links) size += 1 + link.name.size() - qsizetype(link.end - link.at);

  QString out(size, Qt::Uninitialized);
  char16_t* d = reinterpret_cast<char16_t*>(out.data());
  const char* whole = s.data();
  std::size_t from = 0;
  const auto decode = [&](std::size_t to) {
    d = decodeStretch(whole, whole + from, whole + to, d, !options.keepLineBreaking);
  };
  for (const ChannelLink& link : links) {
    decode(link.at);
    *d++ = u'#';
    d = std::copy_n(reinterpret_cast<const char16_t*>(link.name.constData()), link.name.size(), d);
    from = link.end;
  }
  decode(s.size());
  for (const QStringView mark : marks) d = std::copy_n(mark.utf16(), mark.size(), d);
  out.truncate(d - reinterpret_cast<const char16_t*>(out.constData()));
  return out;
}

}  // namespace

bool message_struct_x::hasAttachments(const models::MessageStruct& m) { return m.attachments && !m.attachments->empty(); }

bool message_struct_x::isSticker(const models::MessageStruct& m) {
  if (m.type != MessageType::text || !hasAttachments(m) || !m.attachments->front()) return false;
  return m.attachments->front()->contentType == std::optional<std::string>("image/sticker");
}

bool message_struct_x::isNotSystem(const models::MessageStruct& m) {
  if (m.author == "1") return false;
  switch (m.type) {
    case MessageType::start:
    case MessageType::userJoin:
    case MessageType::friend_:
    case MessageType::selfDestructDurationChanged:
    case MessageType::tips:
      return false;
    default:
      return !models::isGroupOperate(m.type);
  }
}

bool message_struct_x::isSystem(const models::MessageStruct& m) { return !isNotSystem(m); }

bool message_struct_x::canSelect(const models::MessageStruct& m) { return isNotSystem(m) && !m.retractId; }

bool message_struct_x::canDelete(const models::MessageStruct& m, const QDateTime& now) {
  using models::SendStatus;
  if (m.sendStatus == SendStatus::sending || m.sendStatus == SendStatus::sendingWithoutLoading) return false;
  return callState(m, now) != CallStatus::callIn;
}

bool message_struct_x::canResend(const models::MessageStruct& m) {
  if (m.sendStatus != models::SendStatus::failed) return false;
  if (!m.attachments) return true;
  for (const auto& a : *m.attachments) {
    if (!a) continue;
    if (a->localFile && !QFileInfo::exists(*a->localFile)) return false;
    if (a->localThumbnail && !QFileInfo::exists(*a->localThumbnail)) return false;
  }
  return true;
}

bool message_struct_x::showPublish(const models::MessageStruct& m) {
  using models::SendStatus;
  const bool known =
      m.sendStatus == SendStatus::sent || m.sendStatus == SendStatus::incomplete || m.sendStatus == SendStatus::reset;
  const bool kind = m.type == MessageType::text || m.type == MessageType::richText || m.type == MessageType::audio ||
                    m.type == MessageType::files;
  return known && kind && !message_x::isEphemeral(m);
}

bool message_struct_x::sentIn2Minutes(const models::MessageStruct& m, const QDateTime& now) {
  return m.time.msecsTo(now) < 120'000;
}

bool message_struct_x::sentByMe(const models::MessageStruct& m) { return m.author == loggedInUserId(); }

std::optional<std::chrono::milliseconds> message_struct_x::callDuration(const models::MessageStruct& m,
                                                                         const QDateTime& now) {
  if (!m.callData) return std::nullopt;
  auto parse = [](const std::string& text) -> std::optional<int64_t> {
    bool ok = false;
    const qlonglong v = QString::fromStdString(text).toLongLong(&ok);
    return ok ? std::optional<int64_t>(v) : std::nullopt;
  };
  const auto start = parse(m.callData->startedAt ? *m.callData->startedAt : std::to_string(m.time.toSecsSinceEpoch()));
  if (!start) return std::nullopt;
  std::optional<int64_t> end = m.callData->endedAt ? parse(*m.callData->endedAt) : std::nullopt;
  const int64_t endMs = end ? *end * 1000 : now.toMSecsSinceEpoch();
  return std::chrono::milliseconds(std::max<int64_t>(0, endMs - *start * 1000));
}

std::vector<models::AttachmentPtr> message_struct_x::medias(const models::MessageStruct& m) {
  if (m.type == MessageType::richText) {
    if (!m.richTextContent) return {};
    return DeltaExtension::getAttachments(m.richTextContent->content);
  }
  std::vector<models::AttachmentPtr> out;
  if (!m.attachments) return out;
  for (const auto& a : *m.attachments) {
    if (!a || !a->contentType) continue;
    const std::string& type = *a->contentType;
    const bool image = type.rfind("image/", 0) == 0 && type.find("svg") == std::string::npos;
    if (image || type.rfind("video/", 0) == 0) out.push_back(a);
  }
  return out;
}

std::vector<models::AttachmentPtr> message_struct_x::audios(const models::MessageStruct& m) {
  std::vector<models::AttachmentPtr> out;
  if (!m.attachments) return out;
  for (const auto& a : *m.attachments)
    if (a && a->contentType && a->contentType->rfind("audio/", 0) == 0) out.push_back(a);
  return out;
}

MessageMentions message_struct_x::extractMentions(const models::MessageStruct& m) {
  MessageMentions out;
  if (m.type == MessageType::richText) {
    if (!m.richTextContent) return out;
    for (const auto& op : m.richTextContent->content.operations()) {
      const auto insert = op.find("insert");
      const auto attributes = op.find("attributes");
      if (insert == op.end() || !insert->is_object() || attributes == op.end() || !attributes->is_object()) continue;
      const auto id = insert->find("mention");
      const auto sign = attributes->find("sign");
      if (id == insert->end() || !id->is_string() || sign == attributes->end() || !sign->is_string()) continue;
      if (*sign == "!") out.users.insert(id->get<std::string>());
      if (*sign == "&") out.roles.insert(id->get<std::string>());
    }
    return out;
  }
  // "@{!digits}" names a user, "@{&digits}" a role. Scanned by hand: a regular expression here cost more than
  // the rest of a send's bookkeeping.
  const std::string& s = m.content;
  for (size_t at = s.find('@'); at != std::string::npos; at = s.find('@', at)) {
    size_t end = at + 3;
    while (end < s.size() && s[end] >= '0' && s[end] <= '9') ++end;
    const bool token = end > at + 3 && end < s.size() && s[end] == '}' && s[at + 1] == '{' &&
                       (s[at + 2] == '!' || s[at + 2] == '&');
    if (!token) {
      ++at;
      continue;
    }
    (s[at + 2] == '!' ? out.users : out.roles).insert(s.substr(at + 3, end - at - 3));
    at = end + 1;
  }
  return out;
}

std::optional<CallStatus> message_struct_x::callState(const models::MessageStruct& m, const QDateTime& now) {
  if (m.type != MessageType::call && m.type != MessageType::awsCall) return std::nullopt;
  if (m.sendStatus == models::SendStatus::failed) return CallStatus::callFailed;
  const bool started = m.callData && m.callData->startedAt && !m.callData->startedAt->empty();
  const bool ended = m.callData && m.callData->endedAt && !m.callData->endedAt->empty();
  if (started || ended) {
    if (!started) return CallStatus::missedCall;
    return ended ? CallStatus::callEnded : CallStatus::callIn;
  }
  return m.time.secsTo(now) >= 60 ? CallStatus::missedCall : CallStatus::callIn;
}

GroupChatOperateMsg getGroupChatMsgValues(const models::MessageStruct& m, bool isDmDesc) {
  const auto& t = l10n::tr();
  switch (m.type) {
    case MessageType::groupJoin: {
      if (isDmDesc) return {t.groupJoinDesc(), {}, {}, {}};
      GroupChatOperateMsg out{t.groupInvitedText(), {}, {}, {}};
      Json content;
      try {
        content = json::parseBoundedOrThrow(m.content);
        const auto joined = content.find("join_user_id");
        const std::string joinedId =
            joined == content.end() || joined->is_null() ? std::string() : joined->dump();
        if (!joinedId.empty()) {
          out.userId = joinedId;
          out.inviteId = m.author;
        } else {
          out.userId = m.author;
          try {
            const auto inviter = content.find("inviter");
            if (inviter != content.end())
              out.inviteId = inviter->is_null() ? std::string() : models::UserStruct::fromJson(*inviter).userId;
          } catch (const std::exception& e) {
            log::error(std::string("getGroupChatMsgValues error: ") + e.what());
          }
        }
        const int64_t count = content.value("count", int64_t(0));
        if (count >= 2) out.text = t.groupInvitedCountText(QString::number(count));
      } catch (const std::exception& e) {
        log::error(std::string("getGroupChatMsgValues error: ") + e.what());
      }
      return out;
    }
    case MessageType::groupQuit:
      return {isDmDesc ? t.groupQuitDesc() : t.groupQuitText(), m.author, {}, {}};
    case MessageType::groupName:
      return {t.groupRenameText(), m.author, {}, m.content};
    case MessageType::groupIcon:
      return {t.groupIconText(), m.author, {}, {}};
    case MessageType::groupTransferOwner:
      return {t.groupOwnerText(), m.author, {}, {}};
    default:
      return {};
  }
}

QString formatSelfDestructDurationChangedMessage(std::chrono::microseconds d) {
  if (d.count() == 0) return l10n::tr().msgSelfDestructOff();
  return l10n::tr().msgSelfDestructChanged(formatHumanFriendly(d));
}

QString welcomeMessage(provider::Container& c, int64_t messageId, const std::string& userId) {
  const auto& user = c.read(userProvider(userId));
  const auto& t = l10n::tr();
  if (user && user->bot) return t.welcomeBot();
  switch (((messageId % 5) + 5) % 5) {
    case 0: return t.welcome0();
    case 1: return t.welcome1();
    case 2: return t.welcome2();
    case 3: return t.welcome3();
    default: return t.welcome4();
  }
}

const provider::ProviderFamily<QString, WelcomeMessageKey> welcomeMessageProvider{
    "welcomeMessageProvider", [](provider::Ref& ref, const WelcomeMessageKey& key) {
      const auto& user = ref.watch(userProvider(key.second));
      const auto& t = l10n::tr();
      if (user && user->bot) return t.welcomeBot();
      switch (((key.first % 5) + 5) % 5) {
        case 0: return t.welcome0();
        case 1: return t.welcome1();
        case 2: return t.welcome2();
        case 3: return t.welcome3();
        default: return t.welcome4();
      }
    }};

namespace {
constexpr const char* kNoticeTodayNoTip = "noticeTodayNoTip";
}  // namespace

bool getNoticeTodayNoTip() {
  if (!boxes::Boxes::opened || !boxes::Boxes::userPrefs) return false;
  const auto v = boxes::Boxes::userPrefs.get(kNoticeTodayNoTip);
  // Only a number is an instant; anything else written there hides nothing.
  if (!v || (v->kind() != boxes::BoxValue::Kind::integer && v->kind() != boxes::BoxValue::Kind::bigInt)) return false;
  const int64_t until = v->kind() == boxes::BoxValue::Kind::integer ? v->asInt() : v->asBigInt().value;
  return QDateTime::currentMSecsSinceEpoch() < until;
}

QCoro::Task<> updateNoticeTodayNoTip() {
  const QDateTime now = QDateTime::currentDateTime();
  const QDateTime endOfDay(now.date(), QTime(23, 59, 59, now.time().msec()));
  co_await boxes::Boxes::userPrefs.put(kNoticeTodayNoTip, boxes::BoxValue(int64_t(endOfDay.toMSecsSinceEpoch())));
}

QString message2text(provider::Container& c, const models::MessageStruct* message, Message2TextOptions options) {
  if (!message) return {};
  const models::MessageStruct& m = *message;
  const auto& t = l10n::tr();
  // The channel and the conversation are looked up only by the kinds that read them: a lookup goes through the
  // stores, and the conversation comes as a copy.
  const auto communityOf = [&m] {
    const auto channel = channelOf(m.channelId);
    return channel ? channel->communityId : std::string();
  };
  if (message_x::isDeleted(m)) return deletedText(c, m, dmChannelOf(m.channelId));
  if (m.retractId) {
    if (*m.retractId == loggedInUserId()) return t.msgYouWithdrew();
    return t.msgOtherWithdrew(displayName(c, *m.retractId, nameCommunity(m), m.channelId));
  }
  switch (m.type) {
    case MessageType::text:
      return textMessageText(m, communityOf(), options, t);
    case MessageType::audio: {
      double secs = 0;
      if (m.attachments && !m.attachments->empty() && m.attachments->front())
        secs = m.attachments->front()->durationSecs.value_or(0);
      // Written once at its length: each `+` of QStrings would make a string of its own, and the number
      // needs no string of its own either.
      const QString voice = t.msgVoice();
      const long long rounded = std::llround(secs);
      char16_t digits[24];
      qsizetype count = 0;
      for (unsigned long long v = rounded < 0 ? 0ull - static_cast<unsigned long long>(rounded) : rounded;
           v != 0 || count == 0; v /= 10)
        digits[count++] = char16_t(u'0' + v % 10);
      if (rounded < 0) digits[count++] = u'-';
      QString out(voice.size() + count + 4, Qt::Uninitialized);
      QChar* d = out.data();
      *d++ = QLatin1Char('[');
      d = std::copy_n(voice.constData(), voice.size(), d);
      *d++ = QLatin1Char(']');
      *d++ = QLatin1Char(' ');
      for (qsizetype k = count; k > 0; --k) *d++ = QChar(digits[k - 1]);
      *d = QLatin1Char('"');
      return out;
    }
    case MessageType::friend_: {
      QString name;
      if (const auto dm = dmChannelOf(m.channelId))
        if (const auto& user = c.read(userProvider(dm->recipient))) name = QString::fromStdString(user->username);
      return t.msgFriends(name);
    }
    case MessageType::start: {
      const auto dm = dmChannelOf(m.channelId);
      if (!dm) return {};
      if (dm->type == ChannelType::groupChat) return t.msgStartGroup();
      if (dm->type == ChannelType::crypto) return t.msgStartCrypto();
      return t.msgStartDm(displayName(c, dm->recipient, std::nullopt, m.channelId));
    }
    case MessageType::userJoin: {
      const std::string communityId = communityOf();
      QString community;
      if (!communityId.empty()) {
        CommunityKey key;
        key.communityId = communityId;
        if (const auto& held = c.read(communityProvider(key))) community = QString::fromStdString(held->name);
      }
      const QString user = m.author == loggedInUserId() ? t.msgYou()
                                                        : displayName(c, m.author, nameCommunity(m), m.channelId);
      return replaceAll(replaceAll(welcomeMessage(c, m.messageId, m.author), "$COMMUNITY_NAME$",
                                   [&community] { return community; }),
                        "$USER_NAME$", [&user] { return user; });
    }
    case MessageType::call:
    case MessageType::awsCall:
      return t.msgVoiceRequest();
    case MessageType::richText: {
      if (!m.richTextContent) return {};
      const QString body = DeltaExtension::toCustomPlainText(m.richTextContent->content, communityOf());
      const auto& title = m.richTextContent->title;
      if (title && !title->empty()) {
        const QString head = QString::fromStdString(*title);
        return options.keepRichTextBody ? head + QLatin1Char('\n') + body : head;
      }
      return body;
    }
    case MessageType::groupQuit:
    case MessageType::groupName:
    case MessageType::groupJoin:
    case MessageType::groupIcon:
    case MessageType::groupTransferOwner: {
      const GroupChatOperateMsg v = getGroupChatMsgValues(m, true);
      // Most of these descriptions name nobody: one search then, not one for each placeholder.
      if (v.text.indexOf(QLatin1Char('$')) < 0) return v.text;
      // "@{@" + id + "}" in one string: the id decoded straight into it.
      const auto mention = [](const std::string& id) {
        return [&id] {
          QString out(qsizetype(id.size()) + 4, Qt::Uninitialized);
          char16_t* d = reinterpret_cast<char16_t*>(out.data());
          d = std::copy_n(u"@{@", 3, d);
          d = decodeStretch(id.data(), id.data(), id.data() + id.size(), d, false);
          *d++ = u'}';
          out.truncate(d - reinterpret_cast<const char16_t*>(out.constData()));
          return out;
        };
      };
      QString text = replaceAll(v.text, "$GROUP_NAME$", [&v] { return QString::fromStdString(v.groupName); });
      text = replaceAll(std::move(text), "$INVITE_NAME$", mention(v.inviteId));
      return replaceAll(std::move(text), "$USER_NAME$", mention(v.userId));
    }
    case MessageType::files:
      return bracketedText<&l10n::AppLocalizations::msgFile>(t);
    case MessageType::tips:
      return QString::fromStdString(models::MessageTipsData::fromJson(json::parseBoundedOrThrow(m.content)).tip);
    case MessageType::checkIn:
      return t.msgCheckIn();
    case MessageType::selfDestructDurationChanged:
      return formatSelfDestructDurationChangedMessage(m.destructDuration.value_or(std::chrono::microseconds{0}));
    case MessageType::unknown:
      break;
  }
  return bracketedText<&l10n::AppLocalizations::msgUnsupported>(t);
}

QCoro::Task<QString> message2plainText(provider::Container& c, models::MessagePtr message,
                                       Message2TextOptions options) {
  if (!message) co_return QString();
  const ChannelMessageKey key{message->channelId, message->messageId};
  if (c.exists(messageProvider(key)))
    if (auto fresher = c.read(messageProvider(key))) message = fresher;
  const models::MessageStruct& m = *message;
  const auto dm = dmChannelOf(m.channelId);
  if (message_x::isDeleted(m)) co_return deletedText(c, m, dm);
  const QString text = message2text(c, &m, options);
  const auto channel = channelOf(m.channelId);
  const std::string communityId = channel ? channel->communityId : std::string();

  static const QRegularExpression mention(QStringLiteral("@\\{([!&])(\\d+)\\}"));
  QString out;
  qsizetype from = 0;
  auto it = mention.globalMatch(text);
  while (it.hasNext()) {
    const auto match = it.next();
    out += text.mid(from, match.capturedStart() - from);
    from = match.capturedEnd();
    const std::string id = match.captured(2).toStdString();
    if (match.captured(1) == QLatin1String("&")) {
      if (id == communityId) {
        out += QLatin1Char('@') + l10n::tr().everyone();
      } else {
        const auto role = getRole(id);
        out += QLatin1Char('@') + (role ? showName(*role) : QString());
      }
      continue;
    }
    UserFromRemoteKey remote;
    remote.userId = id;
    const auto remoteUser = userFromRemoteProvider(remote);
    (void)co_await provider::futureOf(c, remoteUser);
    out += QLatin1Char('@') + displayName(c, id, nameCommunity(m), m.channelId);
  }
  co_return out + text.mid(from);
}

namespace {

// The name of a role mention: the community's own id stands for everyone.
QString contentRoleName(const std::string& id, const std::string& communityId) {
  if (id == communityId) return l10n::tr().everyone();
  const auto role = getRole(id);
  return role ? showName(*role) : QString();
}

QCoro::Task<QString> contentUserName(provider::Container& c, const models::MessageStruct& m, const std::string& id) {
  UserFromRemoteKey remote;
  remote.userId = id;
  (void)co_await provider::futureOf(c, userFromRemoteProvider(remote));
  co_return displayName(c, id, nameCommunity(m), m.channelId);
}

}  // namespace

QCoro::Task<QString> message_struct_x::getContentDisplay(provider::Container& c, models::MessagePtr message) {
  if (!message) co_return QString();
  const models::MessageStruct& m = *message;
  if (m.type != MessageType::richText) {
    static const QRegularExpression mention(QStringLiteral("@\\{([!&])(\\d+)\\}"));
    const QString text = QString::fromStdString(m.content);
    QString out;
    qsizetype from = 0;
    auto it = mention.globalMatch(text);
    while (it.hasNext()) {
      const auto match = it.next();
      out += text.mid(from, match.capturedStart() - from);
      from = match.capturedEnd();
      const std::string id = match.captured(2).toStdString();
      QString name;
      if (match.captured(1) == QLatin1String("&")) {
        name = contentRoleName(id, m.communityId);
      } else {
        name = co_await contentUserName(c, m, id);
      }
      out += QLatin1Char('@') + name;
    }
    co_return out + text.mid(from);
  }
  if (!m.richTextContent) co_return QString();
  Json ops = Json::array();
  for (const auto& op : m.richTextContent->content.operations()) {
    const auto insert = op.find("insert");
    const bool isMap = insert != op.end() && insert->is_object();
    const auto attributes = op.find("attributes");
    if (isMap && insert->contains("mention") && (*insert)["mention"].is_string() && attributes != op.end() &&
        attributes->is_object()) {
      const std::string id = (*insert)["mention"].get<std::string>();
      const auto sign = attributes->find("sign");
      QString name;
      if (sign != attributes->end() && sign->is_string()) {
        const std::string kind = sign->get<std::string>();
        if (kind == "!") {
          name = co_await contentUserName(c, m, id);
        } else if (kind == "&") {
          name = contentRoleName(id, m.communityId);
        }
      }
      ops.push_back(Json{{"insert", (QLatin1Char('@') + name).toStdString()}});
    } else if (isMap && insert->contains("channel") && (*insert)["channel"].is_string()) {
      const QString name = MentionChannelUtils::getDisplayText((*insert)["channel"].get<std::string>(), m.communityId);
      ops.push_back(Json{{"insert", (QLatin1Char('#') + name).toStdString()}});
    } else {
      ops.push_back(op);
    }
  }
  const auto trimmed = DeltaExtension::trimBlankLines(models::RichTextDelta::fromJson(ops));
  Json out = Json::object();
  out["title"] = m.richTextContent->title ? Json(*m.richTextContent->title) : Json();
  out["content"] = trimmed.toJson();
  co_return QString::fromStdString(out.dump());
}

void installMessageTextLink(provider::Container& container) {
  storeLinks().message2text = [&container](const models::MessageStruct& message) {
    return message2text(container, &message).toStdString();
  };
}

}  // namespace korvella::bl
