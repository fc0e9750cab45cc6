/*
 * Turns picture values into addresses, uploading local files on the way. For a whole form, one
 * coroutine per local picture writes its address or its exception into a shared PendingUploads,
 * and the caller awaits them in turn.
 */
#include "app/extension/form_resources.h"

#include <exception>
#include <memory>

#include "business_layer/src/storage/file_uploader.h"

namespace korvella::extension {

namespace detail {

// Held by shared_ptr, so an upload still running after the call has thrown has a valid place to
// write.
struct PendingUploads {
  FormValues result;
  std::exception_ptr failure;
};

}  // namespace detail

namespace {

using detail::PendingUploads;

QCoro::Task<> uploadInto(std::shared_ptr<PendingUploads> pending, QString key, QString file, FormUploader upload) {
  try {
    QString address = co_await upload(std::move(file), bl::UploadPath::icon);
    pending->result.emplace_back(std::move(key), QVariant(std::move(address)));
  } catch (...) {
    // Only the first exception is kept; later ones are dropped.
    if (!pending->failure) pending->failure = std::current_exception();
  }
}

}  // namespace

FormUploader defaultFormUploader() {
  return [](QString file, bl::UploadPath path) -> QCoro::Task<QString> {
    const QUrl address = co_await bl::FileUploader::uploadFile(std::move(file), path);
    co_return address.toString();
  };
}

QCoro::Task<QString> uploadFormResource(components::FormResourceValue value, bl::UploadPath path, FormUploader upload) {
  if (value.isNetwork()) co_return value.url();
  if (!value.isLocal()) co_return QString();
  if (!upload) upload = defaultFormUploader();
  co_return co_await upload(value.path(), path);
}

QCoro::Task<FormValues> processFormResources(FormValues values, std::function<void(const QString& key)> onUploadStarted,
                                             FormUploader upload) {
  if (!upload) upload = defaultFormUploader();
  auto pending = std::make_shared<PendingUploads>();
  std::vector<QCoro::Task<>> uploads;
  for (auto& [key, value] : values) {
    if (value.metaType() != QMetaType::fromType<components::FormResourceValue>()) {
      pending->result.emplace_back(key, value);
      continue;
    }
    const auto resource = value.value<components::FormResourceValue>();
    if (resource.isNetwork()) {
      pending->result.emplace_back(key, QVariant(resource.url()));
    } else if (resource.isLocal()) {
      if (onUploadStarted) onUploadStarted(key);
      // A QCoro task runs as soon as it is called, so the uploads overlap although they are
      // awaited one by one below. Key, path and uploader go in by value because the coroutine
      // outlives this loop step.
      uploads.push_back(uploadInto(pending, key, resource.path(), upload));
    } else {
      pending->result.emplace_back(key, value);
    }
  }
  for (auto& task : uploads) {
    co_await std::move(task);
    // Looked at after each await, in starting order: if the second upload fails while the first
    // still runs, the call throws once the first ends.
    if (pending->failure) std::rethrow_exception(pending->failure);
  }
  co_return std::move(pending->result);
}

}  // namespace korvella::extension
