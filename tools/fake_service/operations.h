// The table of every operation of the service (client, name, host, verb,
// path pattern), a router that serves a FakeService by that table, and the
// coverage check over a request log.
#pragma once

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <map>
#include <string_view>
#include <vector>

#include "tools/fake_service/fake_service.h"

namespace korvella::fake {

// Which of the three HTTP clients (and so which server) an operation uses.
enum class Host { main, openPlatform, wallet };
const char* hostName(Host host);

struct Operation {
  const char* client;   // "AccountApi"
  const char* name;     // "passwordSignIn"
  Host host;
  const char* method;   // "POST"
  const char* pattern;  // "/v1/users/:userId"; ":name" is one segment
  QString id() const;   // "AccountApi.passwordSignIn"
};

// All operations, in the order of the service's documentation.
const std::vector<Operation>& operations();
// Throws std::out_of_range for an unknown id.
const Operation& operation(std::string_view id);
// The ids of every operation of the given clients.
QStringList operationIds(const QStringList& clients);

// The operation a request on `host` resolves to: same verb, pattern matched
// segment by segment, the pattern with more literal segments first. Two
// operations share a verb and path; the first in the table is returned.
const Operation* resolve(Host host, const QString& method, const QString& path,
                         QMap<QString, QString>* params = nullptr);
bool matches(const Operation& op, const QString& method, const QString& path);

// Serves one FakeService by the table: each request goes to the answer set
// for its operation, or to the default answer (an empty success envelope).
// Requests that resolve to no operation of this host get a 404.
class OperationRouter {
 public:
  // `prefix` is the base path of the host's address (the open platform's
  // "/api"); it is removed before a request is resolved.
  OperationRouter(FakeService& service, Host host, QString prefix = {});
  OperationRouter(const OperationRouter&) = delete;
  OperationRouter& operator=(const OperationRouter&) = delete;

  // Replaces the answer of one operation (and of any operation sharing its
  // verb and path). Handlers see `params` filled from the pattern.
  void answer(std::string_view id, Handler handler);
  void answer(std::string_view id, Answer answer);
  void clearAnswer(std::string_view id);
  // A test's scripted answer, used before the one set by answer(); cleared
  // together by clearOverrides().
  void override(std::string_view id, Handler handler);
  void clearOverrides() { overrides_.clear(); }
  void setDefault(Handler handler);

  FakeService& service() { return service_; }
  Host host() const { return host_; }

 private:
  Answer serve(const Request& request) const;
  FakeService& service_;
  Host host_;
  QString prefix_;
  std::map<QString, Handler> answers_;  // keyed by "METHOD pattern"
  std::map<QString, Handler> overrides_;
  Handler default_;
};

// A request as one of the three fake hosts received it.
struct LoggedRequest {
  Host host;
  Request request;
};
// The requests `service` received, with `prefix` removed from their paths.
std::vector<LoggedRequest> logOf(const FakeService& service, Host host, const QString& prefix = {});

// The ids among `wanted` that no request of `log` exercised: a request
// exercises the operation it resolves to on the host that received it (both
// operations, for the two verb-and-path pairs shared by two operations).
QStringList unexercised(const std::vector<LoggedRequest>& log, const QStringList& wanted);
// Requests of `log` that resolve to no operation of their host.
std::vector<LoggedRequest> unrouted(const std::vector<LoggedRequest>& log);

}  // namespace korvella::fake
