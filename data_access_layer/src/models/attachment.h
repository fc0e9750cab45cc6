// A file of a message (uploaded or still local) and a voice channel's media settings.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <QtCore/QString>

#include "data_access_layer/src/models/record_support.h"

namespace korvella::models {

// Cancels an upload in progress; the uploader polls or subscribes. Used on
// the UI thread: the callbacks run once, inside the first cancel.
class UploadCancelToken {
public:
    void cancel() {
        if (cancelled_.exchange(true)) return;
        auto callbacks = std::move(callbacks_);
        callbacks_.clear();
        for (auto& [id, callback] : callbacks)
            if (callback) callback();
    }
    bool isCancelled() const { return cancelled_; }
    // Runs at the cancel (at once when already cancelled).
    int onCancel(std::function<void()> callback) {
        const int id = nextId_++;
        if (cancelled_) {
            if (callback) callback();
        } else {
            callbacks_[id] = std::move(callback);
        }
        return id;
    }
    void removeCallback(int id) { callbacks_.erase(id); }

private:
    std::atomic<bool> cancelled_{false};
    int nextId_ = 0;
    std::map<int, std::function<void()>> callbacks_;
};

// Mutable, compared by identity. `id` is local and fresh on every read.
struct AttachmentStruct {
    std::string id;
    std::string filename;
    std::string uploadedFilename;  // "url"; empty until uploaded
    int64_t size = 0;
    std::optional<QString> localFile;  // path of the local file
    std::optional<std::string> contentType;
    std::optional<int64_t> width;
    std::optional<int64_t> height;
    std::optional<double> durationSecs;
    std::optional<std::string> thumbnail;
    std::optional<std::string> blurHash;
    std::optional<QString> localThumbnail;
    std::optional<int64_t> thumbnailSize;
    double uploadProgress = 0;
    std::function<void()> onUploadProgressUpdated;
    std::shared_ptr<UploadCancelToken> uploadCancelToken;

    struct Changes {
        std::optional<std::string> id;
        std::optional<std::string> filename;
        std::optional<std::string> uploadedFilename;
        std::optional<int64_t> size;
        Nullable<QString> localFile;
        Nullable<std::string> contentType;
        Nullable<int64_t> width;
        Nullable<int64_t> height;
        Nullable<double> durationSecs;
        Nullable<std::string> thumbnail;
        Nullable<std::string> blurHash;
        Nullable<QString> localThumbnail;
        Nullable<int64_t> thumbnailSize;
        std::optional<double> uploadProgress;
        Nullable<std::function<void()>> onUploadProgressUpdated;
        Nullable<std::shared_ptr<UploadCancelToken>> uploadCancelToken;
    };
    std::shared_ptr<AttachmentStruct> copyWith(const Changes& c) const;

    static std::shared_ptr<AttachmentStruct> fromJson(const Json& j);
    static std::shared_ptr<AttachmentStruct> fromJsonIncludingLocalPath(const Json& j);
    Json toJson() const;
    Json toJsonIncludingLocalPath() const;
    std::string toString() const;
};
using AttachmentPtr = std::shared_ptr<AttachmentStruct>;

struct MediaProperties {
    int64_t bitrate = 64;
    int64_t userLimit = 10;

    struct Changes {
        std::optional<int64_t> bitrate;
        std::optional<int64_t> userLimit;
    };
    MediaProperties copyWith(const Changes& c) const {
        return MediaProperties{keepOr(c.bitrate, bitrate), keepOr(c.userLimit, userLimit)};
    }

    static MediaProperties fromJson(const Json& j);
    Json toJson() const;
    bool operator==(const MediaProperties&) const = default;
    size_t hash() const { return hashFields("MediaProperties", bitrate, userLimit); }
    std::string toString() const;
};

} // namespace korvella::models
