// Request signing for the object storage: signature version 4 with
// HMAC-SHA256, computed over the canonical form of the request.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QPair>

namespace korvella::bl {

struct SigV4Credentials {
  QByteArray accessKeyId;
  QByteArray secretAccessKey;
  QByteArray sessionToken;  // sent as "x-amz-security-token" when set
};

using SigV4Pairs = QList<QPair<QByteArray, QByteArray>>;

struct SigV4Request {
  QByteArray method;
  QByteArray path = "/";   // already percent-encoded, as sent
  SigV4Pairs query;        // raw names and values; encoded when signed
  SigV4Pairs headers;      // every header to sign, "host" and "x-amz-date" included
  QByteArray payloadHash;  // hex SHA-256 of the body, or "UNSIGNED-PAYLOAD"
};

struct SigV4Scope {
  QByteArray date;  // "YYYYMMDD"
  QByteArray region;
  QByteArray service;
  QByteArray text() const { return date + "/" + region + "/" + service + "/aws4_request"; }
};

namespace sigv4 {

inline constexpr const char* kUnsignedPayload = "UNSIGNED-PAYLOAD";

// RFC 3986 unreserved characters stay, everything else is %XX (upper case).
QByteArray uriEncode(QByteArrayView text, bool keepSlash);
QByteArray sha256Hex(QByteArrayView data);
QByteArray hmacSha256(QByteArrayView key, QByteArrayView data);
QByteArray amzDate(const QDateTime& utc);  // "20150830T123600Z"

QByteArray signedHeaders(const SigV4Request& request);
QByteArray canonicalRequest(const SigV4Request& request);
QByteArray stringToSign(const SigV4Request& request, QByteArrayView amzDate, const SigV4Scope& scope);
QByteArray signingKey(QByteArrayView secret, const SigV4Scope& scope);
QByteArray signature(const SigV4Request& request, const SigV4Credentials& credentials, QByteArrayView amzDate,
                     const SigV4Scope& scope);
// The "Authorization" header value.
QByteArray authorization(const SigV4Request& request, const SigV4Credentials& credentials, QByteArrayView amzDate,
                         const SigV4Scope& scope);

}  // namespace sigv4
}  // namespace korvella::bl
