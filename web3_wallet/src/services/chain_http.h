// The HTTP side of the chain services: clients over our HTTP stack whose log
// lines mask the provider keys (headers, path segments, queries), and the
// checks a value from outside passes before it becomes a path segment.
#pragma once

#include <QtCore/QString>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data_access_layer/src/http/http_client.h"

namespace korvella::web3 {

// A client for one chain service or one send, logging through the shared
// logger with every key of chainSettings() masked.
std::shared_ptr<dal::HttpClient> makeChainClient();

// Text with every provider key replaced by "***".
std::string maskChainSecrets(std::string text);

enum class SegmentKind {
  bitcoinAddress,  // Base58Check of 21 bytes, or a bech32 SegWit address
  txid,            // 64 hex digits
  evmAddress,      // "0x" and 40 hex digits
};

// The value percent-encoded for a path, or nullopt when it is not of its kind.
std::optional<QString> pathSegment(SegmentKind kind, std::string_view value);

// Status and body of an answer; a non-2xx answer is returned, not thrown.
// Transport failures still throw dal::HttpError.
struct ChainAnswer {
  int status = 0;
  QByteArray body;
  QByteArray contentType;
};
QCoro::Task<ChainAnswer> sendChainRequest(std::shared_ptr<dal::HttpClient> client, dal::RequestOptions options);

// One JSON-RPC 2.0 call over POST: the "result", or the error text (the
// node's message, a non-2xx status, a body that is not JSON-RPC) that the
// caller raises as its own error type. Transport failures still throw.
struct JsonRpcOutcome {
  std::optional<dal::Json> result;
  std::string error;
};
QCoro::Task<JsonRpcOutcome> callJsonRpc(std::shared_ptr<dal::HttpClient> client, std::string url, int id,
                                        std::string method, dal::Json params);

}  // namespace korvella::web3
