/*
 * Builds a delta document by checking the outline of each operation and then taking over the
 * array; the first misfit is reported with its index in the path, such as content[2].insert.
 */
#include "data_access_layer/src/models/rich_text_delta.h"

namespace korvella::models {

RichTextDelta RichTextDelta::fromJson(const Json& ops, std::string_view field) {
    // The copy is an rvalue, which selects the checking overload below; passing ops itself would
    // recurse.
    return fromJson(Json(ops), field);
}

RichTextDelta RichTextDelta::fromJson(Json&& ops, std::string_view field) {
    if (!ops.is_array()) rj::throwType(field, "array", ops);
    for (size_t i = 0; i < ops.size(); ++i) {
        const Json& op = ops[i];
        // Named only for an error: a long document checks thousands of operations.
        const auto path = [&] { return std::string(field) + "[" + std::to_string(i) + "]"; };
        if (!op.is_object()) rj::throwType(path(), "object", op);
        auto insert = op.find("insert");
        if (insert == op.end() || !(insert->is_string() || insert->is_object()))
            rj::throwType(path() + ".insert", "string or object", insert == op.end() ? Json() : *insert);
        // Absent and null attributes both pass.
        auto attrs = op.find("attributes");
        if (attrs != op.end() && !attrs->is_null() && !attrs->is_object())
            rj::throwType(path() + ".attributes", "object", *attrs);
    }
    RichTextDelta d;
    d.ops_ = std::move(ops);
    return d;
}

} // namespace korvella::models
