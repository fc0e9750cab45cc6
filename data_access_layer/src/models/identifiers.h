// Snowflake ids, local message ids, random texts and masked nicknames.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtCore/QDateTime>
#include <QtCore/QString>

namespace korvella::models {

// 64-bit ids: 42 bits of milliseconds since kEpochMs, 10 bits of shard, 12 bits of sequence.
class Snowflake {
public:
    static constexpr int64_t kEpochMs = 1719766800000;  // 2024-06-30T17:00:00Z
    static constexpr int64_t shardId = 1023;

    // An id for `time` (default: the device clock's now); the sequence is the
    // low 12 bits of a process-wide counter raised once per call.
    static int64_t generateId(std::optional<QDateTime> time = std::nullopt);
    static int64_t generateIdAtMs(int64_t epochMs);
    // Milliseconds since the Unix epoch encoded in `id`.
    static constexpr int64_t getTime(int64_t id) { return (id >> 22) + kEpochMs; }
    static QDateTime dateTimeFromId(int64_t id) { return QDateTime::fromMSecsSinceEpoch(getTime(id)); }
};

// Where the greatest stored message id of a channel comes from (the local database).
class MessageIdSource {
public:
    virtual ~MessageIdSource() = default;
    // The channel's greatest stored message id, or nullopt when none is stored.
    // Throws when the database is not open.
    virtual std::optional<int64_t> getLastMessageId(const std::string& channelId) = 0;
};

// A local message id that sorts after every stored message of the channel:
// the greatest stored id (or a fresh snowflake) + 1 + offset. Never returns
// the same value twice in one run: a result not above the last one handed
// out is raised to that value + 1.
int64_t generateMessageId(MessageIdSource& source, const std::string& channelId, int64_t offset = 0);

// 16 lower-case letters a-z from a non-cryptographic source. Not for secrets.
std::string randomString();

// A version-4 UUID as text without braces ("xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx"), from a non-cryptographic source
// seeded once per thread: for ids that name a part of a record, never for secrets or nonces.
std::string randomUuidText();

// The per-user table of masked nicknames (the local database).
class RandomNicknameSource {
public:
    virtual ~RandomNicknameSource() = default;
    // user id -> masked nickname of one community. Throws when not open.
    virtual std::map<std::string, std::string> getCommunityNicknames(const std::string& communityId) = 0;
    // Insert or replace one row. Throws when not open.
    virtual void insertName(const std::string& communityId, const std::string& userId, const std::string& name) = 0;
};

// Masks by user-perceived characters: <2 unchanged, 2 "a*", 3 "a*c", 4+ "a***z".
QString maskNickname(const QString& nickname);

// The in-memory map of masked nicknames, backed by a RandomNicknameSource.
class RandomNicknames {
public:
    explicit RandomNicknames(std::shared_ptr<RandomNicknameSource> source) : source_(std::move(source)) {}

    // Loads a community's stored names once; every failure is swallowed.
    void loadRandomNicknames(const std::string& communityId);
    // The stored masked name, or one computed from `nickname` and stored.
    // Fails when no source is set.
    QString getRandomNickname(const std::string& communityId, const std::string& userId, const QString& nickname);

private:
    std::shared_ptr<RandomNicknameSource> source_;
    std::map<std::string, std::map<std::string, std::string>> map_;
};

} // namespace korvella::models
