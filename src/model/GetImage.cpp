/*
 * Turns the photo reply of one order into records by walking constant tables that pair each JSON
 * key with a member and its reading rule. Both ways in, a parsed object and the streaming reader,
 * use the same table, so a rule changed there holds for both.
 */
#include "model/GetImage.h"

#include "model/RecordFields.h"

namespace {

using namespace RecordFields;

// An order number in its text form, or 0 when the photo names none.
int orderNumberOrZero(const JsonReader::Value& v, QAnyStringView key) {
    // A photo without an order number reads as 0, the same as the member's default.
    return v.isNone() ? 0 : ReadRule::intFromTextForm(v, key);
}

constexpr std::array kGetImageFields{
    readOnly<&GetImage::image_name, ReadRule::lenientText>("image_name"),
    readOnly<&GetImage::image_path, ReadRule::lenientText>("image_path"),
    readOnly<&GetImage::regi_id, orderNumberOrZero>("regi_id"),
    readOnly<&GetImage::image_url, ReadRule::lenientText>("image_url"),
};

// The true lets infoData be absent; success has no such leave.
constexpr std::array kCheckImageFields{
    readOnly<&CheckImage::success, ReadRule::requiredBool>("success"),
    readOnly<&CheckImage::infoData, listOf<GetImage, true>>("infoData"),
};

} // namespace

GetImage GetImage::fromJson(const QJsonObject& o) {
    GetImage g;
    RecordFields::read(g, kGetImageFields, o);
    return g;
}

GetImage GetImage::read(JsonReader::Nested& object) {
    GetImage g;
    RecordFields::read(g, kGetImageFields, object);
    return g;
}

CheckImage CheckImage::fromJson(const QJsonObject& o) {
    CheckImage c;
    RecordFields::read(c, kCheckImageFields, o);
    return c;
}

CheckImage CheckImage::read(JsonReader::Nested& object) {
    CheckImage c;
    RecordFields::read(c, kCheckImageFields, object);
    return c;
}
