// The demo's encrypted conversation: the friend's invitation waits for the user's answer; once the user agreed,
// the friend sends a picture enciphered under the agreed secret, as the friend's own client would: the
// conversation's wire formats (an AEAD box for texts, a chunked secret stream for files), on libsodium here, so the
// service needs nothing of the client's build.
#include <QtCore/QCryptographicHash>
#include <QtCore/QDebug>

#include <openssl/bn.h>
#include <openssl/crypto.h>
#include <openssl/ec.h>
#include <openssl/obj_mac.h>

#include <sodium.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

#include "tools/fake_service/demo_data.h"
#include "tools/fake_service/message_events.h"
#include "tools/fake_service/routes_chat.h"

namespace korvella::fake {

namespace {

// Deleter with one overload per OpenSSL type, so that Held picks the matching free call by itself.
// Numbers go through BN_clear_free, which wipes them first, because the friend's private scalar
// and the shared coordinate are held this way.
struct CryptoFree {
  void operator()(BN_CTX* p) const { BN_CTX_free(p); }
  void operator()(BIGNUM* p) const { BN_clear_free(p); }
  void operator()(EC_POINT* p) const { EC_POINT_free(p); }
  void operator()(EC_GROUP* p) const { EC_GROUP_free(p); }
};
template <typename T>
using Held = std::unique_ptr<T, CryptoFree>;

// The curve is built on the first call and stays owned by the static for the rest of the run;
// callers borrow the pointer and must not free it.
const EC_GROUP* p256() {
  static Held<EC_GROUP> group(EC_GROUP_new_by_curve_name(NID_X9_62_prime256v1));
  return group.get();
}

// The friend's private scalar: a hash of the demo's token secret, so a restarted service agrees as before.
Held<BIGNUM> friendScalar(const std::string& seed) {
  // The suffix ties the digest to this one use, so the scalar differs from a plain hash of the
  // token secret. Changing the suffix or the hash changes the friend's key pair.
  const QByteArray digest = QCryptographicHash::hash(QByteArray::fromStdString(seed + "/encrypted-conversation"),
                                                     QCryptographicHash::Sha256);
  Held<BIGNUM> k(BN_bin2bn(reinterpret_cast<const unsigned char*>(digest.constData()), int(digest.size()), nullptr));
  Held<BN_CTX> ctx(BN_CTX_new());
  // The 256-bit digest can exceed the order of the group, so it is reduced to the range from 0 to
  // order - 1. Zero is refused, since it would give the point at infinity as the public key.
  if (!k || !ctx || BN_nnmod(k.get(), k.get(), EC_GROUP_get0_order(p256()), ctx.get()) != 1 || BN_is_zero(k.get()))
    throw std::runtime_error("cannot make the demo conversation key");
  return k;
}

// Both demoCryptoPublicKey and demoCryptoSecret take their seed from here. They have to agree on
// it: the secret only matches what the user's side computes if it comes from the scalar behind the
// published key.
std::string seedOf(const FakeState& s) { return s.tokenSecret.empty() ? kDemoTokenSecret : s.tokenSecret; }

// The conversation key of a secret, and the two formats under it.
constexpr char kKeyContext[] = "korvella.conversation.key.v1";
// Spelled out as an array so that sizeof is exactly 8: the zero byte belongs to the format and no
// further terminator is added.
constexpr char kStreamMagic[8] = {'K', 'V', 'L', 'E', 'N', 'C', '1', '\0'};
// Plain bytes per chunk. The reader has to cut the stream at the same places, so this size is part
// of the file format and not a mere buffer size.
constexpr qsizetype kChunk = 64 * 1024;

// Turns the agreed secret into a 32-byte cipher key by a keyed BLAKE2b hash, with the context
// string as the hash key. Texts and files of a conversation share the result. Repeated
// construction is fine, as sodium_init reports an earlier start with 1, not with a negative value.
struct ConversationKey {
  unsigned char bytes[32];
  explicit ConversationKey(const std::string& secret) {
    if (sodium_init() < 0) throw std::runtime_error("the cipher library could not start");
    // The "- 1" keeps the string's terminating zero out of the hash key; including it would yield
    // another conversation key.
    crypto_generichash(bytes, sizeof bytes, reinterpret_cast<const unsigned char*>(secret.data()), secret.size(),
                       reinterpret_cast<const unsigned char*>(kKeyContext), sizeof kKeyContext - 1);
  }
  ~ConversationKey() { sodium_memzero(bytes, sizeof bytes); }
};

// Returns base64 of nonce, ciphertext and tag in a row. A text of 10 bytes makes a box of 24 + 10
// + 16 = 50 bytes and so 68 characters.
std::string encipherText(const ConversationKey& key, const std::string& plain) {
  const size_t npub = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
  std::string box(npub + plain.size() + crypto_aead_xchacha20poly1305_ietf_ABYTES, '\0');
  auto* out = reinterpret_cast<unsigned char*>(box.data());
  // All texts of a conversation use the same key, so each needs a nonce of its own; 24 random
  // bytes make a repeat negligible without keeping a counter.
  randombytes_buf(out, npub);
  crypto_aead_xchacha20poly1305_ietf_encrypt(out + npub, nullptr, reinterpret_cast<const unsigned char*>(plain.data()),
                                             plain.size(), nullptr, 0, nullptr, out, key.bytes);
  // fromRawData only borrows the bytes of the box, which lives until the base64 copy has been
  // made.
  return QByteArray::fromRawData(box.data(), qsizetype(box.size())).toBase64().toStdString();
}

// Writes the magic, the stream header and then the sealed chunks, each 17 bytes longer than its
// plain part. 100000 bytes become chunks of 65536 and 34464, and the output is 8 + 24 + 65553 +
// 34481 = 100066 bytes.
QByteArray encipherBytes(const ConversationKey& key, const QByteArray& plain) {
  crypto_secretstream_xchacha20poly1305_state state;
  unsigned char header[crypto_secretstream_xchacha20poly1305_HEADERBYTES];
  crypto_secretstream_xchacha20poly1305_init_push(&state, header, key.bytes);
  QByteArray out(kStreamMagic, sizeof kStreamMagic);
  out.append(reinterpret_cast<const char*>(header), sizeof header);
  QByteArray cipher(kChunk + crypto_secretstream_xchacha20poly1305_ABYTES, '\0');
  qsizetype at = 0;
  // The body runs at least once, so empty input still yields one sealed chunk carrying the final
  // tag.
  for (bool last = false; !last;) {
    const qsizetype n = std::min(kChunk, plain.size() - at);
    // Decided before the push, because the tag is sealed into the chunk. Input of exactly 131072
    // bytes ends with its second full chunk and gets no empty third one. The final tag is what
    // lets a reader tell a complete file from one cut short.
    last = at + n == plain.size();
    unsigned long long written = 0;
    crypto_secretstream_xchacha20poly1305_push(&state, reinterpret_cast<unsigned char*>(cipher.data()), &written,
                                               reinterpret_cast<const unsigned char*>(plain.constData() + at),
                                               size_t(n), nullptr, 0,
                                               last ? crypto_secretstream_xchacha20poly1305_TAG_FINAL : 0);
    out.append(cipher.constData(), qsizetype(written));
    at += n;
  }
  return out;
}

constexpr const char* kPictureText = "Only the two of us can see this one.";
// (text, self-destruct seconds after reading; 0 keeps it).
constexpr std::pair<const char*, int> kDemoCryptoTexts[] = {
    {"The spare key for the garden shed is under the blue flower pot.", 0},
    {"The shed code is 4711; this note destroys itself two minutes after you read it.", 120},
};
// The size is used both to draw the picture and to announce it in the attachment, so the two
// cannot drift apart.
constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 480;

// Sends the texts and then the picture, all under one key derived from the secret. Exceptions end
// here as a warning, so a failure does not reach whoever reported the agreement; messages added
// before it stay.
void sendPicture(FakeState& s, const std::string& channelId, const std::string& secret, const DemoOptions& options) {
  try {
    const ConversationKey key(secret);
    const QByteArray cipher = encipherBytes(key, demoCryptoPicture());
    const std::string envelope = Json{{"content", kPictureText}, {"message_type", 0}}.dump();
    // Looked up with find, since indexing would create an empty conversation where none exists.
    auto dm = s.dms.find(channelId);
    if (dm == s.dms.end()) return;
    const std::string author = chat::textOr(dm->second["security"], "from_user_id");
    // Texts for the conversation's local search, one of them self-destructing once read; before the picture,
    // which stays the newest message.
    for (const auto& [text, ttl] : kDemoCryptoTexts) {
      const std::string plain = Json{{"content", text}, {"message_type", 0}}.dump();
      Json& t = addDemoMessage(s, channelId, "", author, encipherText(key, plain));
      // The lifetime sits in clear on the message record, outside the sealed text, and is set
      // before the event is built from that record.
      if (ttl > 0) t["ttl"] = ttl;
      s.emitEvent(event_code::imMessage, channelMessageEvent(s, t));
    }
    Json& m = addDemoMessage(s, channelId, "", author, encipherText(key, envelope));
    // The size is that of the enciphered file, which is what gets downloaded. The content type
    // names the picture inside, while the store is told plain octets, as the stored bytes are no
    // readable PNG.
    m["attachments"] = Json::array({Json{{"filename", "garden.png"},
                                         {"url", options.storeFile("korvella-demo/encrypted-" + channelId + ".png",
                                                                   cipher, "application/octet-stream")},
                                         {"size", cipher.size()},
                                         {"content_type", "image/png"},
                                         {"width", kPictureWidth},
                                         {"height", kPictureHeight}}});
    dm->second["top_sort"] = chat::nowSeconds();
    s.emitEvent(event_code::imMessage, channelMessageEvent(s, m));
  } catch (const std::exception& e) {
    qWarning("demo encrypted picture not sent: %s", e.what());
  }
}

}  // namespace

QByteArray demoCryptoPicture() { return demoBannerPng(kPictureWidth, kPictureHeight, 0x2ECC71, 0x8E44AD); }

// Multiplies the curve's generator by the friend's scalar and returns the compressed point, 33
// bytes, as 44 base64 characters.
std::string demoCryptoPublicKey(const FakeState& s) {
  const Held<BIGNUM> k = friendScalar(seedOf(s));
  Held<EC_POINT> point(EC_POINT_new(p256()));
  Held<BN_CTX> ctx(BN_CTX_new());
  unsigned char out[33];
  if (!point || !ctx || EC_POINT_mul(p256(), point.get(), k.get(), nullptr, nullptr, ctx.get()) != 1 ||
      EC_POINT_point2oct(p256(), point.get(), POINT_CONVERSION_COMPRESSED, out, sizeof out, ctx.get()) != sizeof out)
    throw std::runtime_error("cannot make the demo conversation key");
  return QByteArray(reinterpret_cast<const char*>(out), sizeof out).toBase64().toStdString();
}

// Elliptic-curve Diffie-Hellman from the friend's side: the peer's point times the friend's
// scalar. The secret is the x coordinate written in decimal and then put in base64, so an x of 255
// would give "255" and then "MjU1". A key that is empty, malformed or not on the curve gives
// nullopt.
std::optional<std::string> demoCryptoSecret(const FakeState& s, const std::string& peerPublicKey) {
  const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(peerPublicKey),
                                                      QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded || decoded.decoded.isEmpty()) return std::nullopt;
  const Held<BIGNUM> k = friendScalar(seedOf(s));
  Held<BN_CTX> ctx(BN_CTX_new());
  Held<EC_POINT> peer(EC_POINT_new(p256()));
  Held<EC_POINT> shared(EC_POINT_new(p256()));
  Held<BIGNUM> x(BN_new());
  // oct2point rejects bytes that do not describe a point of the curve. The encoding of infinity is
  // a valid one, so the product is tested for it separately.
  const auto* bytes = reinterpret_cast<const unsigned char*>(decoded.decoded.constData());
  if (!ctx || !peer || !shared || !x ||
      EC_POINT_oct2point(p256(), peer.get(), bytes, size_t(decoded.decoded.size()), ctx.get()) != 1 ||
      EC_POINT_mul(p256(), shared.get(), nullptr, peer.get(), k.get(), ctx.get()) != 1 ||
      EC_POINT_is_at_infinity(p256(), shared.get()) ||
      EC_POINT_get_affine_coordinates(p256(), shared.get(), x.get(), nullptr, ctx.get()) != 1)
    return std::nullopt;
  // OpenSSL allocates the digits, so they are copied and then released with its own free call.
  char* digits = BN_bn2dec(x.get());
  if (!digits) return std::nullopt;
  const QByteArray decimal(digits);
  OPENSSL_free(digits);
  return decimal.toBase64().toStdString();
}

// Creates the invitation with the friend's public key in it, then leaves a hook that waits for the
// user's key and answers with sendPicture.
void fillDemoCryptoConversation(FakeState& s, const std::string& owner, const std::string& friendId,
                                const DemoOptions& options) {
  const std::string id = s.newId();
  s.dms[id] = Json{{"channel_id", id},
                   {"type", 14},
                   {"flags", 0},
                   {"top_sort", chat::nowSeconds()},
                   {"peer_ids", Json::array({owner, friendId})},
                   {"security", Json{{"channel_id", id},
                                     {"from_user_id", friendId},
                                     {"to_user_id", owner},
                                     {"status", 0},
                                     {"from_public_key", demoCryptoPublicKey(s)}}}};
  s.tables["demo"]["cryptoDm"] = id;
  // Without a store the picture has nowhere to be downloaded from.
  if (!options.storeFile) return;
  // The hook runs long after this function has returned: the options are therefore copied, while
  // the state is held by reference and must outlive the hook.
  s.onSecurityAgreed = [&s, id, options](const std::string& channelId, const std::string& publicKey) {
    if (channelId != id) return;
    const auto secret = demoCryptoSecret(s, publicKey);
    if (!secret) {
      qWarning("demo encrypted conversation: the user's key does not agree");
      return;
    }
    sendPicture(s, channelId, *secret, options);
  };
}

}  // namespace korvella::fake
