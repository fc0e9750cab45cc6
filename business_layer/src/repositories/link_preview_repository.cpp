#include "business_layer/src/repositories/link_preview_repository.h"

#include <QtCore/QPointer>
#include <QtCore/QPromise>
#include <QtCore/QStringDecoder>
#include <QtCore/QTimer>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QHostInfo>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include <initializer_list>
#include <memory>
#include <stdexcept>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcoronetworkreply.h>

#include "business_layer/src/models/link_preview/link_identity.h"
#include "business_layer/src/repositories/web_metadata.h"
#include "business_layer/src/utils/link_utils.h"
#include "data_access_layer/src/api/bot_api.h"
#include "data_access_layer/src/api/circle_api.h"
#include "data_access_layer/src/api/community_api.h"
#include "data_access_layer/src/api/event_api.h"
#include "data_access_layer/src/api/invite_api.h"
#include "data_access_layer/src/api/question_answer_api.h"
#include "data_access_layer/src/http/app_bound_network.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

LinkPreviewFetchSettings& linkPreviewFetchSettings() {
  static LinkPreviewFetchSettings s;
  return s;
}

std::function<QDateTime()>& linkPreviewClock() {
  static std::function<QDateTime()> clock;
  return clock;
}

const provider::Provider<std::shared_ptr<const LinkPreviewRepository>> linkPreviewRepositoryProvider{
    "linkPreviewRepositoryProvider", [](provider::Ref&) {
      static const auto repository = std::make_shared<const LinkPreviewRepository>();
      return repository;
    }};

namespace {

constexpr const char* kUserAgent = "facebookexternalhit/1.1 (+http://www.facebook.com/externalhit_uatext.php)";

class RefusedTarget : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// ---- the address check ----

bool isPublicAddress(QHostAddress a) {
  bool v4 = false;
  const quint32 ip4 = a.toIPv4Address(&v4);
  if (v4) a = QHostAddress(ip4);  // IPv4-mapped IPv6 counts as IPv4
  if (a.isNull() || a.isLoopback() || a.isLinkLocal() || a.isMulticast() || a.isBroadcast() || a.isSiteLocal() ||
      a.isUniqueLocalUnicast())
    return false;
  if (a == QHostAddress(QHostAddress::AnyIPv4) || a == QHostAddress(QHostAddress::AnyIPv6)) return false;
  if (a.protocol() == QAbstractSocket::IPv4Protocol) {
    for (const char* net : {"0.0.0.0/8", "10.0.0.0/8", "100.64.0.0/10", "127.0.0.0/8", "169.254.0.0/16",
                            "172.16.0.0/12", "192.168.0.0/16", "224.0.0.0/3"})
      if (a.isInSubnet(QHostAddress::parseSubnet(QString::fromLatin1(net)))) return false;
  }
  return a.isGlobal();
}

QCoro::Task<QHostInfo> lookUp(QString host) {
  auto promise = std::make_shared<QPromise<QHostInfo>>();
  QFuture<QHostInfo> future = promise->future();
  promise->start();
  QHostInfo::lookupHost(host, [promise](const QHostInfo& info) {
    promise->addResult(info);
    promise->finish();
  });
  co_return co_await future;
}

// Throws RefusedTarget unless `url` is http(s) at a public address.
QCoro::Task<void> checkTarget(QUrl url) {
  if (!UriX::isHttpOrHttps(url)) throw RefusedTarget("not an http or https address: " + url.scheme().toStdString());
  const QString host = url.host();
  if (host.isEmpty()) throw RefusedTarget("no host");
  const auto& settings = linkPreviewFetchSettings();
  const QString hostPort = host + QLatin1Char(':') + QString::number(url.port(url.scheme() == QLatin1String("https") ? 443 : 80));
  if (!settings.refusePrivateTargets || settings.allowedHosts.contains(host, Qt::CaseInsensitive) ||
      settings.allowedHosts.contains(hostPort, Qt::CaseInsensitive))
    co_return;
  QHostAddress literal;
  if (literal.setAddress(host)) {
    if (!isPublicAddress(literal)) throw RefusedTarget("a private address: " + host.toStdString());
    co_return;
  }
  const QHostInfo info = co_await lookUp(host);
  if (info.error() != QHostInfo::NoError || info.addresses().isEmpty())
    throw RefusedTarget("host not found: " + host.toStdString());
  for (const QHostAddress& a : info.addresses())
    if (!isPublicAddress(a)) throw RefusedTarget("a host at a private address: " + host.toStdString());
}

// ---- one request ----

QCoro::Task<WebResponse> sendOnce(QNetworkAccessManager& nam, QUrl url,
                                  const QList<QPair<QByteArray, QByteArray>>& headers, bool followRedirects) {
  co_await checkTarget(url);
  const auto& settings = linkPreviewFetchSettings();
  QNetworkRequest request(url);
  for (const auto& [name, value] : headers) request.setRawHeader(name, value);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, followRedirects
                                                                     ? QNetworkRequest::UserVerifiedRedirectPolicy
                                                                     : QNetworkRequest::ManualRedirectPolicy);
  QPointer<QNetworkReply> reply = nam.get(request);
  auto failure = std::make_shared<std::string>();
  const auto stop = [reply, failure](std::string why) {
    if (!reply || !failure->empty()) return;
    *failure = std::move(why);
    reply->abort();
  };
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, reply,
                   [stop, ms = settings.timeout.count()] { stop("no answer within " + std::to_string(ms) + " ms"); });
  timer.start(settings.timeout);
  const qint64 cap = settings.maxBodyBytes;
  QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [stop, cap](qint64 received, qint64 total) {
    if (received > cap || total > cap) stop("the page is larger than " + std::to_string(cap) + " bytes");
  });
  if (followRedirects) {
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, stop](const QUrl& next) {
      // Each further hop passes the same check before the network layer follows it.
      [](QPointer<QNetworkReply> reply, QUrl next, auto stop) -> QCoro::Task<void> {
        try {
          co_await checkTarget(next);
          if (reply) reply->redirectAllowed();
        } catch (const std::exception& e) {
          stop(std::string("redirect refused: ") + e.what());
        }
      }(reply, next, stop);
    });
  }
  co_await qCoro(reply.data()).waitForFinished(std::chrono::milliseconds(-1));
  if (!reply) throw std::runtime_error("the application has ended");  // its manager deletes its replies
  std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owned(reply.data(), [](QNetworkReply* r) {
    if (r) r->deleteLater();
  });
  if (!failure->empty()) throw std::runtime_error(*failure);
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (!status.isValid()) throw std::runtime_error(reply->errorString().toStdString());
  WebResponse response;
  response.status = status.toInt();
  response.url = reply->url();
  response.body = reply->readAll();
  if (response.body.size() > cap) throw std::runtime_error("the page is larger than " + std::to_string(cap) + " bytes");
  if (reply->hasRawHeader("content-type")) response.contentType = reply->rawHeader("content-type");
  if (reply->hasRawHeader("location")) response.location = reply->rawHeader("location");
  co_return response;
}

bool isRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// ---- the page ----

QCoro::Task<std::optional<LinkPreviewData>> fetchWeb(QUrl uri, std::string url, QDateTime cachedAt) {
  if (!UriX::isHttpOrHttps(uri)) co_return std::nullopt;
  try {
    QList<QPair<QByteArray, QByteArray>> headers;
    headers.append({QByteArrayLiteral("User-Agent"), QByteArray(kUserAgent)});
    const WebResponse response = co_await LinkPreviewRepository::getWithRedirects(uri, std::move(headers));
    if (response.status != 200) co_return std::nullopt;
    QStringDecoder strict(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)QString(strict.decode(response.body));
    if (strict.hasError()) co_return std::nullopt;
    const WebMetadata meta = readWebMetadata(std::string_view(response.body.constData(), size_t(response.body.size())));
    std::optional<std::string> image;
    if (meta.image)
      if (auto resolved = UriX::tryResolveHttp(uri, QString::fromStdString(*meta.image)))
        image = resolved->toString(QUrl::FullyEncoded).toStdString();
    if (!meta.title && !meta.description && !image) co_return std::nullopt;
    std::optional<std::string> contentType;
    if (response.contentType) contentType = response.contentType->toStdString();
    co_return GenericWebPreviewData{std::move(url), cachedAt, meta.title, meta.description, image, contentType};
  } catch (const std::exception& e) {
    log::warning("Failed to fetch web metadata for: " + uri.toString().toStdString() + ", error: " + e.what());
  }
  co_return std::nullopt;
}

// ---- the service's own links ----

bool isOneOf(int code, std::initializer_list<int> codes) {
  for (int c : codes)
    if (c == code) return true;
  return false;
}

void warn(const std::string& text, const std::string& id, const std::exception& e) {
  log::warning(text + id + ", error: " + e.what());
}

models::UserStruct emptyAuthor() {
  models::UserStruct u;
  u.gender = models::Gender::unknown;
  return u;
}

std::shared_ptr<const models::QuestionPostModel> placeholderQuestion(const std::string& questionId) {
  auto q = std::make_shared<models::QuestionPostModel>();
  q->postId = questionId;
  q->author = emptyAuthor();
  q->isDeleted = true;
  return q;
}

std::shared_ptr<const models::CommentModel> placeholderAnswer(const std::string& questionId,
                                                              const std::string& answerId) {
  auto a = std::make_shared<models::CommentModel>();
  a->commentId = answerId;
  a->postId = questionId;
  a->author = emptyAuthor();
  a->sendStatus = models::SendStatus::sent;
  a->isDeleted = true;
  a->communityFlags = 0;
  return a;
}

constexpr std::initializer_list<int> kGone{1002, 2700};
constexpr std::initializer_list<int> kQuestionGone{1002, 2700, 3006};
constexpr std::initializer_list<int> kInviteInvalid{1004, 3100};

QCoro::Task<std::optional<LinkPreviewData>> fetchActivity(const ActivityLinkIdentity& id, std::string url,
                                                          QDateTime at) {
  const std::string channelId = id.channelId.toStdString(), activityId = id.activityId.toStdString();
  try {
    auto r = co_await api::EventApi(dal::dio()).getActivityDetail(channelId, activityId);
    if (r.status && r.data) co_return ActivityPreviewData{url, channelId, activityId, *r.data, at, false};
  } catch (const api::ServiceBusinessError& e) {
    if (isOneOf(e.code, kGone))
      co_return ActivityPreviewData{url, channelId, activityId, models::ActivityModel{}, at, true};
  } catch (const std::exception& e) {
    warn("Failed to fetch activity detail: ", activityId, e);
  }
  co_return std::nullopt;
}

QCoro::Task<std::optional<LinkPreviewData>> fetchCircleHome(const CircleHomeLinkIdentity& id, std::string url,
                                                            QDateTime at) {
  const std::string communityId = id.communityId.toStdString();
  try {
    auto r = co_await api::CommunityApi(dal::dio()).getCommunityById(communityId);
    if (r.status && r.data) co_return CircleHomePreviewData{url, communityId, *r.data, at};
  } catch (const api::ServiceBusinessError&) {
  } catch (const std::exception& e) {
    warn("Failed to fetch circle home community: ", communityId, e);
  }
  co_return std::nullopt;
}

QCoro::Task<std::optional<LinkPreviewData>> fetchBot(const BotLinkIdentity& id, std::string url, QDateTime at) {
  const std::string clientId = id.clientId.toStdString();
  std::optional<std::vector<models::RobotListResult>> apps;
  try {
    auto r = co_await api::BotApi(dal::openApiDio()).getAppStoreApps(clientId);
    apps = std::move(r.data);
  } catch (const api::ServiceBusinessError& e) {
    // The status is not consulted: a refusal's data may still hold the list.
    try {
      if (e.data.is_array()) {
        apps.emplace();
        for (const auto& j : e.data) apps->push_back(models::RobotListResult::fromJson(j));
      }
    } catch (const std::exception& inner) {
      warn("Failed to fetch bot app info: ", clientId, inner);
      co_return std::nullopt;
    }
  } catch (const std::exception& e) {
    warn("Failed to fetch bot app info: ", clientId, e);
    co_return std::nullopt;
  }
  if (!apps || apps->empty()) co_return std::nullopt;
  co_return BotPreviewData{url, clientId, apps->front(), at};
}

QCoro::Task<std::optional<LinkPreviewData>> fetchQuestion(const QuestionLinkIdentity& id, std::string url,
                                                          QDateTime at) {
  const std::string questionId = id.questionId.toStdString();
  try {
    auto r = co_await api::QuestionAnswerApi(dal::dio()).getShardQuestionDetail(questionId);
    if (r.status && r.data) co_return QuestionPreviewData{url, questionId, *r.data, at, false};
  } catch (const api::ServiceBusinessError& e) {
    if (isOneOf(e.code, kQuestionGone))
      co_return QuestionPreviewData{url, questionId, placeholderQuestion(questionId), at, true};
  } catch (const std::exception& e) {
    warn("Failed to fetch question info: ", questionId, e);
  }
  co_return std::nullopt;
}

QCoro::Task<std::optional<LinkPreviewData>> fetchAnswer(const AnswerLinkIdentity& id, std::string url, QDateTime at) {
  const std::string questionId = id.questionId.toStdString(), answerId = id.answerId.toStdString();
  const api::QuestionAnswerApi api(dal::dio());
  std::shared_ptr<const models::QuestionPostModel> question;
  try {
    auto q = co_await api.getShardQuestionDetail(questionId);
    if (q.status && q.data) question = *q.data;
  } catch (const std::exception&) {
    // Whatever went wrong, the answer still shows under a placeholder question.
  }
  if (!question) question = placeholderQuestion(questionId);
  try {
    auto r = co_await api.getShardAnswerDetail(answerId);
    if (r.status && r.data)
      co_return AnswerPreviewData{
          url, questionId, answerId, question, std::make_shared<const models::CommentModel>(*r.data), at, false};
  } catch (const api::ServiceBusinessError& e) {
    if (isOneOf(e.code, kQuestionGone))
      co_return AnswerPreviewData{url, questionId, answerId, question, placeholderAnswer(questionId, answerId),
                                  at,  true};
  } catch (const std::exception& e) {
    warn("Failed to fetch answer info: ", questionId, e);
  }
  co_return std::nullopt;
}

QCoro::Task<std::optional<LinkPreviewData>> fetchInvite(const InviteLinkIdentity& id, std::string url, QDateTime at) {
  const std::string code = id.code.toStdString();
  try {
    auto r = co_await api::InviteApi(dal::dio()).getCodeInfo(code);
    if (r.status && r.data) co_return InvitePreviewData{url, code, at, *r.data, false};
  } catch (const api::ServiceBusinessError& e) {
    if (isOneOf(e.code, kInviteInvalid)) co_return InvitePreviewData{url, code, at, std::nullopt, true};
  } catch (const std::exception& e) {
    warn("Failed to fetch invite code info: ", code, e);
  }
  co_return std::nullopt;
}

QCoro::Task<std::optional<LinkPreviewData>> fetchCirclePost(const CirclePostLinkIdentity& id, std::string url,
                                                            QDateTime at) {
  const std::string postId = id.postId.toStdString();
  try {
    auto r = co_await api::CircleApi(dal::dio()).getShareCircleInfo(postId);
    if (r.status && r.data) co_return CirclePostPreviewData{url, postId, *r.data, at, false};
  } catch (const api::ServiceBusinessError& e) {
    if (isOneOf(e.code, kGone)) {
      auto post = std::make_shared<models::PostModel>();
      post->postId = postId;
      post->author = emptyAuthor();
      post->isDeleted = true;
      co_return CirclePostPreviewData{url, postId, post, at, true};
    }
  } catch (const std::exception& e) {
    warn("Failed to fetch circle info: ", postId, e);
  }
  co_return std::nullopt;
}

}  // namespace

QCoro::Task<WebResponse> LinkPreviewRepository::getWithRedirects(QUrl uri,
                                                                 QList<QPair<QByteArray, QByteArray>> headers) {
  // A manager of the preview's own, so no cookie outlives its redirects, that still closes with the application
  // while a page is awaited.
  dal::AppBoundNetwork network;
  QNetworkAccessManager* manager = network.get();
  if (!manager) throw std::runtime_error("the application has ended");
  QNetworkAccessManager& nam = *manager;
  QUrl present = std::move(uri);
  for (int hop = 0; hop < 5; ++hop) {
    WebResponse response = co_await sendOnce(nam, present, headers, false);
    if (!isRedirect(response.status)) co_return response;
    if (!response.location) co_return response;
    present = present.resolved(QUrl::fromEncoded(*response.location));
  }
  co_return co_await sendOnce(nam, present, headers, true);
}

QCoro::Task<std::optional<LinkPreviewData>> LinkPreviewRepository::fetchRemote(QUrl uri) const {
  const auto identity = LinkIdentity::fromUri(uri);
  std::string url = uri.toString().toStdString();
  const QDateTime at = linkPreviewNow();
  if (auto* i = dynamic_cast<const ActivityLinkIdentity*>(identity.get()))
    co_return co_await fetchActivity(*i, url, at);
  if (auto* i = dynamic_cast<const CircleHomeLinkIdentity*>(identity.get()))
    co_return co_await fetchCircleHome(*i, url, at);
  if (auto* i = dynamic_cast<const BotLinkIdentity*>(identity.get())) co_return co_await fetchBot(*i, url, at);
  if (auto* i = dynamic_cast<const QuestionLinkIdentity*>(identity.get()))
    co_return co_await fetchQuestion(*i, url, at);
  if (auto* i = dynamic_cast<const AnswerLinkIdentity*>(identity.get())) co_return co_await fetchAnswer(*i, url, at);
  if (auto* i = dynamic_cast<const InviteLinkIdentity*>(identity.get())) co_return co_await fetchInvite(*i, url, at);
  if (auto* i = dynamic_cast<const CirclePostLinkIdentity*>(identity.get()))
    co_return co_await fetchCirclePost(*i, url, at);
  co_return co_await fetchWeb(uri, url, at);
}

}  // namespace korvella::bl
