#include "data_access_layer/src/models/attachment.h"

#include "data_access_layer/src/models/identifiers.h"

namespace korvella::models {

namespace attachment_detail {
// 0 or null means "no size given": the view lays such media out at 100.
int64_t mediaSide(const Json& j, std::string_view key) {
    const Json* v = rj::find(j, key);
    if (!v || (v->is_number() && v->get<double>() == 0)) return 100;
    if (!v->is_number_integer()) rj::throwType(key, "integer", *v);
    return rj::intOr(j, key, 100);
}
std::optional<QString> localPath(const Json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}
} // namespace attachment_detail

AttachmentPtr AttachmentStruct::copyWith(const Changes& c) const {
    auto r = std::make_shared<AttachmentStruct>();
    r->id = keepOr(c.id, id);
    r->filename = keepOr(c.filename, filename);
    r->uploadedFilename = keepOr(c.uploadedFilename, uploadedFilename);
    r->size = keepOr(c.size, size);
    r->localFile = c.localFile.apply(localFile);
    r->contentType = c.contentType.apply(contentType);
    r->width = c.width.apply(width);
    r->height = c.height.apply(height);
    r->durationSecs = c.durationSecs.apply(durationSecs);
    r->thumbnail = c.thumbnail.apply(thumbnail);
    r->blurHash = c.blurHash.apply(blurHash);
    r->localThumbnail = c.localThumbnail.apply(localThumbnail);
    r->thumbnailSize = c.thumbnailSize.apply(thumbnailSize);
    r->uploadProgress = keepOr(c.uploadProgress, uploadProgress);
    auto cb = c.onUploadProgressUpdated.apply(
        onUploadProgressUpdated ? std::optional<std::function<void()>>(onUploadProgressUpdated) : std::nullopt);
    r->onUploadProgressUpdated = cb ? *cb : std::function<void()>();
    auto token = c.uploadCancelToken.apply(uploadCancelToken ? std::optional(uploadCancelToken) : std::nullopt);
    r->uploadCancelToken = token ? *token : nullptr;
    return r;
}

AttachmentPtr AttachmentStruct::fromJson(const Json& j) {
    rj::expectObject(j, "");
    auto r = std::make_shared<AttachmentStruct>();
    r->id = randomString();
    r->filename = rj::requireString(j, "filename");
    r->uploadedFilename = rj::requireString(j, "url");
    r->size = rj::requireInt(j, "size");
    r->contentType = rj::optString(j, "content_type");
    r->width = attachment_detail::mediaSide(j, "width");
    r->height = attachment_detail::mediaSide(j, "height");
    r->durationSecs = rj::optDouble(j, "duration_secs");
    r->thumbnail = rj::optString(j, "thumbnail");
    r->blurHash = rj::optString(j, "blur_hash");
    r->thumbnailSize = rj::optInt(j, "thumbnail_size");
    return r;
}

AttachmentPtr AttachmentStruct::fromJsonIncludingLocalPath(const Json& j) {
    auto r = fromJson(j);
    r->localFile = attachment_detail::localPath(j, "local_file");
    r->localThumbnail = attachment_detail::localPath(j, "local_thumbnail");
    return r;
}

Json AttachmentStruct::toJson() const {
    Json j = Json::object();
    j["filename"] = filename;
    j["url"] = uploadedFilename;
    j["size"] = size;
    rj::put(j, "content_type", contentType);
    rj::put(j, "width", width);
    rj::put(j, "height", height);
    rj::put(j, "duration_secs", durationSecs);
    rj::put(j, "thumbnail", thumbnail);
    rj::put(j, "blur_hash", blurHash);
    rj::put(j, "thumbnail_size", thumbnailSize);
    return j;
}

Json AttachmentStruct::toJsonIncludingLocalPath() const {
    Json j = toJson();
    if (localFile && !localFile->isEmpty()) j["local_file"] = localFile->toStdString();
    if (localThumbnail && !localThumbnail->isEmpty()) j["local_thumbnail"] = localThumbnail->toStdString();
    return j;
}

std::string AttachmentStruct::toString() const {
    auto path = [](const std::optional<QString>& p) { return p ? std::optional(p->toStdString()) : std::nullopt; };
    return RecordText("AttachmentStruct")
        .add("id", id).add("filename", filename).add("uploadedFilename", uploadedFilename).add("size", size)
        .add("localFile", path(localFile)).add("contentType", contentType).add("width", width)
        .add("height", height).add("durationSecs", durationSecs).add("thumbnail", thumbnail)
        .add("blurHash", blurHash).add("localThumbnail", path(localThumbnail)).add("thumbnailSize", thumbnailSize)
        .add("uploadProgress", uploadProgress).str();
}

MediaProperties MediaProperties::fromJson(const Json& j) {
    rj::expectObject(j, "");
    return MediaProperties{rj::intOr(j, "bitrate", 64), rj::intOr(j, "user_limit", 10)};
}

Json MediaProperties::toJson() const {
    Json j = Json::object();
    j["bitrate"] = bitrate;
    j["user_limit"] = userLimit;
    return j;
}

std::string MediaProperties::toString() const {
    return RecordText("MediaProperties").add("bitrate", bitrate).add("userLimit", userLimit).str();
}

} // namespace korvella::models
