// A rich-text document as its list of delta operations ({"insert": ..., "attributes": {...}}).
#pragma once

#include "data_access_layer/src/models/record_support.h"

namespace korvella::models {

class RichTextDelta {
public:
    RichTextDelta() : ops_(Json::array()) {}
    // `ops` must be an array of objects, each with an "insert" key; a Type error otherwise.
    static RichTextDelta fromJson(const Json& ops, std::string_view field = "content");
    static RichTextDelta fromJson(Json&& ops, std::string_view field = "content");

    const Json& operations() const { return ops_; }
    size_t length() const { return ops_.size(); }
    bool isEmpty() const { return ops_.empty(); }
    Json toJson() const { return ops_; }

    bool operator==(const RichTextDelta& o) const { return ops_ == o.ops_; }
    size_t hash() const { return std::hash<std::string>{}(ops_.dump()); }
    std::string toString() const { return "Delta" + ops_.dump(); }

private:
    Json ops_;
};

} // namespace korvella::models
