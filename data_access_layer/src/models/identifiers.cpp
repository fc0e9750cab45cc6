/*
 * Produces message ids, random text ids and masked nicknames. Local message ids build on the
 * channel's last known id, or on a fresh snowflake when there is none, and share one process-wide
 * last value under a mutex. RandomNicknames keeps a map per community in front of its source; load
 * a community before the first lookup, since a lookup creates the entry that the loader takes as
 * loaded.
 */
#include "data_access_layer/src/models/identifiers.h"

#include <atomic>
#include <mutex>
#include <random>
#include <stdexcept>

#include <QtCore/QTextBoundaryFinder>

#include "extensions/src/logger.h"

namespace korvella::models {

namespace identifiers_detail {
std::atomic<int64_t> gSequence{0};
std::mutex gLocalIdMutex;
int64_t gLastLocalId = 0;
} // namespace identifiers_detail

int64_t Snowflake::generateIdAtMs(int64_t epochMs) {
    // Keeps the low 12 bits, so the sequence runs from 0 to 4095 and then starts again at 0.
    int64_t seq = identifiers_detail::gSequence.fetch_add(1) & 4095;
    // Milliseconds start at bit 22, the shard at bit 12, the sequence at bit 0. One millisecond
    // after kEpochMs, with shard 1 and sequence 5, the id is 4194304 + 4096 + 5 = 4198405.
    return ((epochMs - kEpochMs) << 22) | (shardId << 12) | seq;
}

int64_t Snowflake::generateId(std::optional<QDateTime> time) {
    return generateIdAtMs(time ? time->toMSecsSinceEpoch() : QDateTime::currentMSecsSinceEpoch());
}

int64_t generateMessageId(MessageIdSource& source, const std::string& channelId, int64_t offset) {
    auto last = source.getLastMessageId(channelId);
    int64_t candidate = (last ? *last : Snowflake::generateId()) + 1 + offset;
    std::lock_guard lock(identifiers_detail::gLocalIdMutex);
    // Keeps ids strictly rising across all channels. With a last id of 500 the first call gives
    // 501; if the source still reports 500, the second gives 502.
    if (candidate <= identifiers_detail::gLastLocalId) candidate = identifiers_detail::gLastLocalId + 1;
    identifiers_detail::gLastLocalId = candidate;
    return candidate;
}

std::string randomString() {
    thread_local std::mt19937 engine{std::random_device{}()};
    std::uniform_int_distribution<int> letter(0, 25);
    std::string out(16, 'a');
    for (char& c : out) c = char('a' + letter(engine));
    return out;
}

std::string randomUuidText() {
    // The system's generator reads the CPU's seed source for every id, which cost a tenth of a page of posts.
    thread_local std::mt19937_64 engine{(uint64_t(std::random_device{}()) << 32) ^ std::random_device{}()};
    uint64_t high = engine(), low = engine();
    // These bits are the 13th hex digit, printed at index 14. The next line fixes the top two bits
    // of `low`, so the digit at index 19 is 8, 9, a or b.
    high = (high & ~uint64_t(0xF000)) | 0x4000;                   // version 4
    low = (low & ~(uint64_t(0xC) << 60)) | (uint64_t(0x8) << 60);  // the RFC 4122 variant
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(36, '-');
    size_t at = 0;
    const auto put = [&](uint64_t bits, int nibbles) {
        for (int i = nibbles - 1; i >= 0; --i) {
            // The text is prefilled with dashes, so stepping over these four places leaves them
            // standing. `at` runs on across both calls.
            if (at == 8 || at == 13 || at == 18 || at == 23) ++at;
            out[at++] = kDigits[(bits >> (4 * i)) & 0xF];
        }
    };
    put(high, 16);
    put(low, 16);
    return out;
}

QString maskNickname(const QString& nickname) {
    // Splits by grapheme, so an emoji or accented letter made of several code units is not cut
    // apart.
    std::vector<QString> chars;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, nickname);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        qsizetype end = finder.position();
        chars.push_back(nickname.mid(start, end - start));
        start = end;
    }
    // "Al" becomes "A*", "Bob" becomes "B*b" and "Anna" becomes "A***a"; from four characters on,
    // the mask no longer shows the length.
    switch (chars.size()) {
    case 0: case 1: return nickname;
    case 2: return chars[0] + "*";
    case 3: return chars[0] + "*" + chars[2];
    default: return chars.front() + "***" + chars.back();
    }
}

void RandomNicknames::loadRandomNicknames(const std::string& communityId) {
    if (map_.count(communityId)) return;
    try {
        if (!source_) return;
        // The right side is evaluated first, so a throw leaves no entry and a later call tries
        // again.
        map_[communityId] = source_->getCommunityNicknames(communityId);
    } catch (const std::exception& e) {
        log::debug(std::string("loadRandomNicknames failed: ") + e.what());
    }
}

QString RandomNicknames::getRandomNickname(const std::string& communityId, const std::string& userId,
                                           const QString& nickname) {
    if (!source_) throw std::runtime_error("The user database is not open");
    auto& community = map_[communityId];
    // A name already held wins over the nickname passed in, so a member's masked name stays the
    // same after a rename.
    if (auto it = community.find(userId); it != community.end()) return QString::fromStdString(it->second);
    QString masked = maskNickname(nickname);
    std::string stored = masked.toStdString();
    try {
        source_->insertName(communityId, userId, stored);
    } catch (const std::exception& e) {
        // The write is fire-and-forget: the caller gets the name either way.
        log::warning(std::string("Failed to store a masked nickname: ") + e.what());
    }
    community[userId] = stored;
    return masked;
}

} // namespace korvella::models
