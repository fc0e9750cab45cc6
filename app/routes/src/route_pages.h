// Values and decisions of the conversation, call, friend, bot and content
// routes that the row files cannot say: their extra values, the call-room
// scene request, the mini-program sheet and the in-app browser documents.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

#include "data_access_layer/src/api/invite_api.h"
#include "data_access_layer/src/models/app_store.h"
#include "data_access_layer/src/models/attachment.h"
#include "data_access_layer/src/models/community.h"
#include "data_access_layer/src/models/content/activity.h"
#include "data_access_layer/src/models/content/circle_records.h"
#include "data_access_layer/src/models/content/post.h"
#include "data_access_layer/src/models/content/question.h"
#include "data_access_layer/src/models/message.h"
#include "data_access_layer/src/models/message_parts.h"
#include "data_access_layer/src/models/relation_records.h"
#include "data_access_layer/src/models/report_bodies.h"
#include "router/src/codec.h"
#include "router/src/page_kind.h"

namespace korvella::routes {

// ---- extra values ----------------------------------------------------------

// GalleryRoute: what the gallery shows and the callbacks it reports through.
struct GalleryParams {
  QVariantList medias;
  std::function<std::optional<QSizeF>(const QVariant& media)> existingLowQualityImageCdnSize;
  std::function<void(int index)> onChangeIndex;
  std::function<void(int index)> showMenu;
};

// ImGalleryRoute: the message whose media are shown and the conversation's media key. The key travels here,
// never in the location, which the route log and the current-route readers see.
struct ImGalleryParams {
  models::MessageStruct message;
  QString base64Key;
};

// RichTextInputRoute: the document to continue and the message being edited.
struct RichTextInputParams {
  models::RichTextContent content;
  std::optional<std::int64_t> messageId;
};

// FilesSendPageRoute: the files to send and whether they are pictures and videos.
struct FilesSendParams {
  std::vector<models::AttachmentStruct> files;
  bool isMedia = false;
};

// How a post is opened: its loaded model, or the ids of its circle and itself.
struct OpenPostDetailWithModelParams {
  models::PostPtr post;
};
struct OpenCircleDetailWithIdsParams {
  QString circleId;
  QString postId;
  std::optional<QString> commentId;
};
using OpenPostDetailParams = std::variant<OpenPostDetailWithModelParams, OpenCircleDetailWithIdsParams>;

// ---- calls ------------------------------------------------------------------

// What a call room opens; built from a call route (route_behaviours.h).
struct VideoRoomSceneRequest;

// The call rooms' standard page, naming the scene it asks the dispatcher for.
router::PageSpec videoRoomPage(const router::RouteState& state, const std::any& route);

// ---- bots -------------------------------------------------------------------

// The mini-program page: a compact or full-size modal sheet by its address's
// own "mode", else a full-screen dialog.
router::PageSpec miniProgramPage(const router::RouteState& state, const std::any& route);

// ---- content ----------------------------------------------------------------

// QuestionDetailIdPageRoute's question: only the ids, the rest at defaults.
models::QuestionPostPtr questionModelFromIds(const QString& channelId, const QString& postId);

// ---- in-app browser ---------------------------------------------------------

// The product web site serving the agreement documents: KORVELLA_WEB_SITE,
// else the official site of the current environment.
QString productWebSite();
QString userAgreementUrl();
QString privacyAgreementUrl();
// The service's start of a sign-in with an account of X, on the API host.
QString twitterLoginUrl();

// The WebPage rows: the title and address their screen is given.
router::PageSpec webViewPage(const router::RouteState& state, const std::any& route);
router::PageSpec userAgreementPage(const router::RouteState& state, const std::any& route);
router::PageSpec privacyAgreementPage(const router::RouteState& state, const std::any& route);
router::PageSpec twitterLoginPage(const router::RouteState& state, const std::any& route);

}  // namespace korvella::routes
