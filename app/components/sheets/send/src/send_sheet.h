// The send and forward picker: content sent as a new message of the user's own to every ticked channel,
// direct message or group chat, with an optional comment after it.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/qqml.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/components/sheets/choice/src/search_choice.h"
#include "data_access_layer/src/models/attachment.h"
#include "data_access_layer/src/models/message_enums.h"
#include "provider/src/provider.h"

namespace korvella::components {

// Ids ordered by their channel's last message id, newest first; ids without one come last, in given order.
std::vector<std::string> sortByLastMessage(std::vector<std::string> ids,
                                           const std::function<std::optional<int64_t>(const std::string&)>& lastIdOf);
// The targets offered: text and announcement channels of the joined communities (only `communityId`'s when it
// is private to the user) and, unless so, every sendable conversation; newest first.
std::vector<std::string> getAccessibleChannelIds(provider::Container& container,
                                                 const std::optional<std::string>& communityId);
// One row per id that can be shown, in the given order.
std::vector<SearchChoiceSheetItem> getMultiChoicesItems(provider::Container& container,
                                                        const std::vector<std::string>& ids);
// The selection the picker keeps from a report: all of it with no search, else only what is shown.
QVariantList keptSelection(const QVariantList& reported, const QVariantList& shown, const QString& search);

struct SendContent {
  std::string content;
  models::MessageType messageType = models::MessageType::text;
  std::optional<std::vector<models::AttachmentPtr>> attachments;
  QString comment;
};
// Sends to every id at once and waits for all; raises after all ended when any send raised or came back failed.
QCoro::Task<> sendToTargets(provider::Container& container, SendContent content, QVariantList ids);

struct SendSheetOptions {
  std::optional<std::vector<models::AttachmentPtr>> attachments;
  std::optional<std::string> communityId;
  std::string content;
  bool enableComment = false;
};

// Completes when the picker has closed. After a good send `onSuccess` runs and, while `context` lives, the
// picker closes; after a failed one `onFailure` runs and the picker stays open.
QCoro::Task<> showSendMessageSheet(QObject* context, provider::Container& container, models::MessageType messageType,
                                   std::function<void()> onFailure, std::function<void()> onSuccess, QString title,
                                   SendSheetOptions options = {});
// "Forward to", with the comment field and the forwarding toasts.
QCoro::Task<> showForwardMessageSheet(QObject* context, provider::Container& container,
                                      std::optional<std::vector<models::AttachmentPtr>> attachments,
                                      models::MessageType messageType,
                                      std::optional<std::string> communityId = std::nullopt,
                                      std::optional<std::string> content = std::nullopt);

// The open picker, for its QML.
class SendSheetSession : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("SendSheetSession comes from showSendMessageSheet")
  Q_PROPERTY(korvella::components::SearchChoiceModel* model READ model CONSTANT FINAL)
  Q_PROPERTY(bool enableComment READ enableComment CONSTANT FINAL)
  Q_PROPERTY(QString comment READ comment WRITE setComment NOTIFY commentChanged FINAL)
  Q_PROPERTY(QVariantList selection READ selection NOTIFY selectionChanged FINAL)
  Q_PROPERTY(bool sending READ sending NOTIFY sendingChanged FINAL)
 public:
  SendSheetSession(provider::Container& container, SendContent content, bool enableComment,
                   std::vector<SearchChoiceSheetItem> items, QObject* parent = nullptr);
  SearchChoiceModel* model() const { return model_; }
  bool enableComment() const { return enableComment_; }
  QString comment() const { return content_.comment; }
  void setComment(const QString& text);
  QVariantList selection() const { return selection_; }
  bool sending() const { return sending_; }

  // "Send" with the selection of this moment.
  Q_INVOKABLE void send();
  QCoro::Task<> handleSend(QVariantList ids);

  std::function<void()> onFailure, onSuccess;
  QPointer<QObject> context;
  bool contextGiven = false;

 signals:
  void commentChanged();
  void selectionChanged();
  void sendingChanged();
  // The view closes its route.
  void closeRequested();

 private:
  provider::Container& container_;
  SendContent content_;
  bool enableComment_ = false;
  SearchChoiceModel* model_ = nullptr;
  QVariantList selection_;
  bool sending_ = false;
};

}  // namespace korvella::components
