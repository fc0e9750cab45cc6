// Shared reading rules and converters.
#include <gtest/gtest.h>

#include "data_access_layer/src/json_converter/converters.h"
#include "data_access_layer/src/models/record_support.h"

using namespace korvella;

namespace {

struct IdCase {
    const char* json;
    std::optional<int64_t> expected;  // nullopt: the decode fails
    // Format means a string whose text is not a valid id. A number or a missing key is a Type
    // error, so those cases set it themselves.
    DecodeErrorKind kind = DecodeErrorKind::Format;
};

// Signs, spaces and exponents that looser parsers accept are refused here: "+12" and " 12" fail,
// while "-5" is valid. One above INT64_MAX fails too and does not wrap.
TEST(RecordConventions, IdsParseStrictlyFromDecimalStrings) {
    const IdCase cases[] = {
        {R"({"id":"0"})", 0},
        {R"({"id":"9223372036854775807"})", INT64_MAX},
        // Above 2^53: a double would lose the last digit.
        {R"({"id":"9007199254740993"})", 9007199254740993LL},
        {R"({"id":"-5"})", -5},
        {R"({"id":"9223372036854775808"})", std::nullopt},
        {R"({"id":"12a"})", std::nullopt},
        {R"({"id":" 12"})", std::nullopt},
        {R"({"id":"+12"})", std::nullopt},
        {R"({"id":""})", std::nullopt},
        {R"({"id":"1e3"})", std::nullopt},
        {R"({"id":12})", std::nullopt, DecodeErrorKind::Type},
        {R"({})", std::nullopt, DecodeErrorKind::Type},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        Json j = Json::parse(c.json);
        // This asks whether the optional holds a value, not whether the id is nonzero, so the "0"
        // case takes the success branch.
        if (c.expected) {
            EXPECT_EQ(rj::requireId(j, "id"), *c.expected);
        } else {
            try {
                rj::requireId(j, "id");
                ADD_FAILURE() << "decoded";
            } catch (const RecordDecodeError& e) {
                // Both kind and field are checked, as callers can tell a wrong type from wrong
                // text only by the kind.
                EXPECT_EQ(e.kind(), c.kind);
                EXPECT_EQ(e.field(), "id");
            }
        }
    }
    // Where a caller allows it, a JSON integer is taken exactly, a float never.
    EXPECT_EQ(idFromJson(Json(9007199254740993LL), "id", true), 9007199254740993LL);
    // 1.0 is a whole number, but its JSON type is float, and that alone rejects it.
    EXPECT_THROW(idFromJson(Json(1.0), "id", true), RecordDecodeError);
    // The largest 64-bit value passes and the next one throws; unchecked arithmetic would wrap it
    // to 0.
    EXPECT_EQ(parseUInt64Strict("18446744073709551615", "p"), UINT64_MAX);
    EXPECT_THROW(parseUInt64Strict("18446744073709551616", "p"), RecordDecodeError);
}

TEST(RecordConventions, FieldReadersFollowTheJsonTypes) {
    Json j = Json::parse(R"({"s":"x","n":2048.9,"neg":-3.7,"b":true,"null":null,"num_str":5,"big":1e300})");
    // A null member reads like a missing one.
    EXPECT_EQ(rj::optString(j, "null"), std::nullopt);
    EXPECT_EQ(rj::stringOr(j, "missing", "d"), "d");
    // Fractions are cut towards zero: 2048.9 gives 2048 and -3.7 gives -3, where rounding down
    // would give -4.
    EXPECT_EQ(rj::intOr(j, "n", 0), 2048);
    EXPECT_EQ(rj::intOr(j, "neg", 0), -3);
    // Despite its key this member holds the number 5, and a number is not turned into text.
    EXPECT_THROW(rj::optString(j, "num_str"), RecordDecodeError);
    EXPECT_THROW(rj::optBool(j, "s"), RecordDecodeError);
    // The strict reader refuses the same 2048.9 that intOr cuts to 2048.
    EXPECT_THROW(rj::optStrictInt(j, "n"), RecordDecodeError);
    // 1e300 fits no integer type. Casting such a double is undefined behaviour in C++, so the
    // range has to be tested before the conversion.
    EXPECT_THROW(rj::intOr(j, "big", 0), RecordDecodeError);
    try {
        rj::requireString(j, "missing");
        FAIL();
    } catch (const RecordDecodeError& e) {
        EXPECT_EQ(e.kind(), DecodeErrorKind::Type);
        // The whole message is pinned here; a missing key is reported as "nothing".
        EXPECT_STREQ(e.what(), "type error in field \"missing\": expected string, got nothing");
    }
}

TEST(RecordConventions, NestedErrorsNameTheWholePath) {
    Json j = Json::parse(R"({"items":[{"name":"a"},{"name":7}]})");
    try {
        // The element reader knows just its own key, name. The list reader has to put items[1] in
        // front of it while the error passes through, or the failing element could not be found.
        rj::optObjectList(j, "items", [](const Json& e) { return rj::requireString(e, "name"); });
        FAIL();
    } catch (const RecordDecodeError& e) {
        EXPECT_EQ(e.field(), "items[1].name");
    }
}

TEST(RecordConventions, UnsupportedValueText) {
    // The decode tables for commands and messages search for this wording, so a change here breaks
    // them as well.
    EXPECT_EQ(rj::unsupportedValueText("999", {"0", "2"}), "`999` is not one of the supported values: 0, 2");
}

// The argument has three states: default-constructed keeps the current value, kClear or nullopt
// clears it, and a value replaces it. An explicit nullopt must not be mistaken for an argument
// that was left out.
TEST(RecordConventions, NullableArgumentKeepsOrClears) {
    std::optional<std::string> current = "old";
    EXPECT_EQ(Nullable<std::string>().apply(current), "old");
    EXPECT_EQ(Nullable<std::string>(kClear).apply(current), std::nullopt);
    EXPECT_EQ(Nullable<std::string>(std::nullopt).apply(current), std::nullopt);
    EXPECT_EQ(Nullable<std::string>("new").apply(current), "new");
}

TEST(RecordConventions, WritersLeaveNullsOut) {
    Json j = Json::object();
    // An empty optional writes no key at all, not a null.
    rj::put(j, "a", std::optional<int>());
    rj::put(j, "b", std::optional<int>(1));
    // Ids are written as strings, which keeps the last digit of 2^53 + 1 for readers that use
    // doubles.
    rj::putId(j, "c", std::optional<int64_t>(9007199254740993LL));
    EXPECT_EQ(j.dump(), R"({"b":1,"c":"9007199254740993"})");
}

TEST(JsonConverters, EdgeCases) {
    // Colour: the top byte is ignored, alpha is never written.
    Color red = ColorConverter::fromJson(0x7FFF0000);
    // From 0x7FFF0000 the 7F is dropped and FF, 00, 00 remain as red, green and blue; alpha is 255
    // whatever the top byte held.
    EXPECT_EQ(red, Color::fromRgb(255, 0, 0));
    EXPECT_EQ(red.alpha(), 255);
    EXPECT_EQ(ColorConverter::toJson(red), Json(0xFF0000));

    // Zero stands for no time, the same as null, and does not give 1970.
    EXPECT_EQ(EpochSecondsDateTimeConverter::fromJson(Json(0), "t"), std::nullopt);
    EXPECT_EQ(EpochSecondsDateTimeConverter::fromJson(Json(), "t"), std::nullopt);
    EXPECT_EQ(EpochSecondsDateTimeConverter::fromJson(Json(1700000000), "t")->toMSecsSinceEpoch(), 1700000000000LL);
    EXPECT_THROW(EpochSecondsDateTimeConverter::fromJson(Json(1.5), "t"), RecordDecodeError);
    // Milliseconds are cut, not rounded: 1700000000999 ms is written as 1700000000 s.
    EXPECT_EQ(EpochSecondsDateTimeConverter::toJson(QDateTime::fromMSecsSinceEpoch(1700000000999LL)), Json(1700000000));

    QDateTime t = EpochSecondsStr2DateTimeConverter::fromJson(Json("1700000000"), "t");
    EXPECT_EQ(t.toMSecsSinceEpoch(), 1700000000000LL);
    EXPECT_EQ(EpochSecondsStr2DateTimeConverter::toJson(t), Json("1700000000"));
    // The string form is lenient with unreadable text, which gives the epoch, but a value that is
    // not a string still throws.
    EXPECT_EQ(EpochSecondsStr2DateTimeConverter::fromJson(Json("abc"), "t").toMSecsSinceEpoch(), 0);
    EXPECT_THROW(EpochSecondsStr2DateTimeConverter::fromJson(Json(5), "t"), RecordDecodeError);

    EXPECT_EQ(DurationSecsConverter::fromJson(Json(90), "ttl"), std::chrono::seconds(90));
    // 1900 ms is cut to 1 second, not rounded to 2.
    EXPECT_EQ(DurationSecsConverter::toJson(std::chrono::milliseconds(1900)), Json(1));
    EXPECT_THROW(DurationSecsConverter::fromJson(Json(1.5), "ttl"), RecordDecodeError);

    EXPECT_EQ(EmptyStringAsNullConverter::fromJson(Json(""), "b"), std::nullopt);
    // Just the empty string becomes null; a single space is kept as text.
    EXPECT_EQ(EmptyStringAsNullConverter::fromJson(Json(" "), "b"), " ");

    EXPECT_EQ(BigIntConverter::fromJson(Json("42"), "nonce"), 42);
    EXPECT_THROW(BigIntConverter::fromJson(Json(42), "nonce"), RecordDecodeError);
    // The wrapper deals with null, so the converter's rule that a value must be a string does not
    // apply to it.
    EXPECT_EQ(nullableFromJson<BigIntConverter>(nullptr, "nonce"), std::nullopt);
}

}  // namespace
