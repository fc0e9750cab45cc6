#include "data_access_layer/src/models/components.h"

namespace korvella::models {

Components Components::copyWith(const Changes& c) const {
    Components r;
    r.disable = keepOr(c.disable, disable);
    r.eventId = keepOr(c.eventId, eventId);
    r.label = c.label.apply(label);
    r.cover = c.cover.apply(cover);
    r.postType = keepOr(c.postType, postType);
    r.users = c.users.apply(users);
    r.title = c.title.apply(title);
    r.style = keepOr(c.style, style);
    r.type = keepOr(c.type, type);
    r.url = c.url.apply(url);
    r.components = keepOr(c.components, components);
    return r;
}

Components Components::fromJson(const Json& j, int depth) {
    rj::expectObject(j, "");
    if (depth > kMaxDepth) rj::throwType("components", "at most 64 nested levels", j);
    Components r;
    r.disable = rj::boolOr(j, "disable", false);
    r.eventId = rj::intOr(j, "event_id", 0);
    r.label = rj::optString(j, "label");
    r.cover = rj::optString(j, "cover");
    // Missing or null keeps `image`; only a present string goes through the name lookup.
    if (auto post = rj::optString(j, "post_type")) r.postType = postTypeFromJson(*post);
    r.users = rj::optObjectList(j, "users", [](const Json& e) { return UserStruct::fromJson(e); });
    r.title = rj::optString(j, "title");
    if (auto style = rj::optInt(j, "style")) r.style = buttonBgStyleFromValue(*style);
    if (auto type = rj::optInt(j, "type")) r.type = notificationTypeFromValue(*type);
    r.url = rj::optString(j, "url");
    if (auto nested = rj::optObjectList(j, "components", [depth](const Json& e) { return fromJson(e, depth + 1); }))
        r.components = std::move(*nested);
    return r;
}

Json Components::toJson() const {
    Json j = Json::object();
    j["disable"] = disable;
    j["event_id"] = eventId;
    rj::put(j, "label", label);
    rj::put(j, "cover", cover);
    j["post_type"] = std::string(postAttachmentTypeName(postType));
    if (users) {
        Json arr = Json::array();
        for (const auto& u : *users) arr.push_back(u.toJson());
        j["users"] = std::move(arr);
    }
    rj::put(j, "title", title);
    j["style"] = static_cast<int>(style);
    j["type"] = static_cast<int>(type);
    rj::put(j, "url", url);
    Json nested = Json::array();
    for (const auto& c : components) nested.push_back(c.toJson());
    j["components"] = std::move(nested);
    return j;
}

bool Components::operator==(const Components& o) const {
    return disable == o.disable && eventId == o.eventId && label == o.label && cover == o.cover &&
           postType == o.postType && users == o.users && title == o.title && style == o.style && type == o.type &&
           url == o.url && components == o.components;
}

size_t Components::hash() const {
    return hashFields("Components", disable, eventId, label, cover, postType, users, title, style, type, url,
                      components);
}

std::string Components::toString() const {
    return RecordText("Components")
        .add("disable", disable).add("eventId", eventId).add("label", label).add("cover", cover)
        .add("postType", postType).add("users", users).add("title", title).add("style", style).add("type", type)
        .add("url", url).add("components", components).str();
}

} // namespace korvella::models
