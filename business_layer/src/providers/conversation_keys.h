// The keys of encrypted conversations, per channel: the shared secret under
// channel id + "sharedSecret" and the user's private key under channel id +
// "privateKey", both in Boxes::userPrefs, which is encrypted at rest. This is
// the keys' only home; nothing else keeps a copy.
//
// Only decimal channel ids name entries: reads of other ids find nothing and
// writes of them fail, so an id can never reach another preference's key.
#pragma once

#include <optional>
#include <string>

#include <QtCore/QByteArray>

#include <qcoro/qcorotask.h>

namespace korvella::bl {

// The secret text or none (also none while the boxes are closed). Callers
// treat a blank secret like none.
std::optional<std::string> getCryptoChatSecret(const std::string& channelId);
// Throws std::invalid_argument for a non-decimal id, BoxClosedError when the
// boxes are closed.
QCoro::Task<> saveCryptoChatSecret(std::string channelId, std::string secret);

// The private key's bytes or none.
std::optional<QByteArray> getCryptoChatKey(const std::string& channelId);
QCoro::Task<> saveCryptoChatKey(std::string channelId, QByteArray privateKey);

// Deletes the channel's "privateKey" entry, then its "sharedSecret" entry.
QCoro::Task<> _deleteCryptoChatData(std::string channelId);

}  // namespace korvella::bl
