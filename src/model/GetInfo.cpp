#include "model/GetInfo.h"

#include "model/JsonRead.h"

#include "platform/JsonText.h"

namespace {

// One reading of an order for both object types: QJsonObject for a single order and the general
// reader, JsonScan::Object for the lists read in place. It fills `r`, a fresh GetInfo, so that a
// long list fills its rows where they stay.
template <typename Object> void readGetInfoInto(GetInfo& r, const Object& o) {
    r.regi_id = JsonRead::intFromTextForm(o, QStringLiteral("regi_id"));
    r.regi_name = JsonRead::lenientText(o, QStringLiteral("regi_name"));
    r.regi_company = JsonRead::lenientText(o, QStringLiteral("regi_company"));
    r.regi_company_branch = JsonRead::lenientText(o, QStringLiteral("regi_company_branch"));
    r.regi_branch_type = JsonRead::lenientText(o, QStringLiteral("regi_branch_type"));
    r.regi_contact = JsonRead::lenientText(o, QStringLiteral("regi_contact"));
    r.regi_car_type = JsonRead::lenientText(o, QStringLiteral("regi_car_type"));
    r.regi_car_num = JsonRead::lenientText(o, QStringLiteral("regi_car_num"));
    r.regi_type = JsonRead::lenientText(o, QStringLiteral("regi_type"));
    r.regi_date = JsonRead::lenientText(o, QStringLiteral("regi_date"));
    r.regi_is_return = JsonRead::flagUnlessZero(o, QStringLiteral("regi_is_return"));
    r.regi_return_id = JsonRead::textForm(o, QStringLiteral("regi_return_id"));
    r.regi_return_car_num = JsonRead::lenientText(o, QStringLiteral("regi_return_car_num"));
    r.regi_reserve_dt = JsonRead::lenientText(o, QStringLiteral("regi_reserve_dt"));
    r.regi_d_address = JsonRead::lenientText(o, QStringLiteral("regi_d_address"));
    r.regi_d_contact = JsonRead::lenientText(o, QStringLiteral("regi_d_contact"));
    r.regi_a_address = JsonRead::lenientText(o, QStringLiteral("regi_a_address"));
    r.regi_a_contact = JsonRead::lenientText(o, QStringLiteral("regi_a_contact"));
    r.regi_depart_time = JsonRead::lenientText(o, QStringLiteral("regi_depart_time"));
    r.regi_depart_km = JsonRead::lenientText(o, QStringLiteral("regi_depart_km"));
    r.regi_arrive_time = JsonRead::lenientText(o, QStringLiteral("regi_arrive_time"));
    r.regi_arrive_km = JsonRead::lenientText(o, QStringLiteral("regi_arrive_km"));
    r.regi_pay = JsonRead::lenientText(o, QStringLiteral("regi_pay"));
    r.regi_pay_plus = JsonRead::lenientText(o, QStringLiteral("regi_pay_plus"));
    r.regi_pay_for_driver = JsonRead::lenientText(o, QStringLiteral("regi_pay_for_driver"));
    r.regi_pay_type = JsonRead::lenientText(o, QStringLiteral("regi_pay_type"));
    r.regi_level = JsonRead::lenientText(o, QStringLiteral("regi_level"));
    r.regi_post_date = JsonRead::time(o, QStringLiteral("regi_post_date"));
    r.regi_d_lat = JsonRead::lenientText(o, QStringLiteral("regi_d_lat"));
    r.regi_d_long = JsonRead::lenientText(o, QStringLiteral("regi_d_long"));
    r.regi_a_lat = JsonRead::lenientText(o, QStringLiteral("regi_a_lat"));
    r.regi_a_long = JsonRead::lenientText(o, QStringLiteral("regi_a_long"));
    r.distance = JsonRead::lenientText(o, QStringLiteral("distance"));
    r.user_id = JsonRead::textFormKeepEmpty(o, QStringLiteral("user_id"));
    r.regi_fuel = JsonRead::lenientText(o, QStringLiteral("regi_fuel"));
    r.regi_misc = JsonRead::lenientText(o, QStringLiteral("regi_misc"));
    r.regi_rent = JsonRead::lenientText(o, QStringLiteral("regi_rent"));
    r.scheduled_date = JsonRead::time(o, QStringLiteral("scheduled_date"));
    r.regi_program = JsonRead::lenientText(o, QStringLiteral("regi_program"));
    r.regi_user_id = JsonRead::textForm(o, QStringLiteral("regi_user_id"));
    r.regi_memo_for_office = JsonRead::lenientText(o, QStringLiteral("regi_memo_for_office"));
    r.regi_memo_for_customer = JsonRead::lenientText(o, QStringLiteral("regi_memo_for_customer"));
    r.regi_memo_for_driver = JsonRead::lenientText(o, QStringLiteral("regi_memo_for_driver"));
    r.user_name = JsonRead::lenientText(o, QStringLiteral("user_name"));
    r.user_contact = JsonRead::lenientText(o, QStringLiteral("user_contact"));
    r.company_id = JsonRead::textForm(o, QStringLiteral("company_id"));
    r.branch_id = JsonRead::textForm(o, QStringLiteral("branch_id"));
    r.has_additional_info = JsonRead::flagUnlessZero(o, QStringLiteral("has_additional_info"));
    r.elapsed = JsonRead::lenientText(o, QStringLiteral("elapsed"));
    r.last_modified_time = JsonRead::time(o, QStringLiteral("last_modified_time"));
    r.last_modified_user = JsonRead::textFormKeepEmpty(o, QStringLiteral("last_modified_user"));
    r.start_upperAddrName = JsonRead::lenientText(o, QStringLiteral("start_upperAddrName"));
    r.start_middleAddrName = JsonRead::lenientText(o, QStringLiteral("start_middleAddrName"));
    r.start_lowerAddrName = JsonRead::lenientText(o, QStringLiteral("start_lowerAddrName"));
    r.start_detailAddrName = JsonRead::lenientText(o, QStringLiteral("start_detailAddrName"));
    r.end_upperAddrName = JsonRead::lenientText(o, QStringLiteral("end_upperAddrName"));
    r.end_middleAddrName = JsonRead::lenientText(o, QStringLiteral("end_middleAddrName"));
    r.end_lowerAddrName = JsonRead::lenientText(o, QStringLiteral("end_lowerAddrName"));
    r.end_detailAddrName = JsonRead::lenientText(o, QStringLiteral("end_detailAddrName"));
    r.is_claimed = JsonRead::flagIfNumberOne(o, QStringLiteral("is_claimed"));
    r.is_issued_invoice = JsonRead::flagIfNumberOne(o, QStringLiteral("is_issued_invoice"));
    r.is_deposited = JsonRead::flagIfNumberOne(o, QStringLiteral("is_deposited"));
    r.stopovers = JsonRead::readList<Stopover>(JsonRead::list(o, QStringLiteral("stopovers"), true),
                                               [](const auto& s) { return Stopover::read(s); });
}

// The rows of the "infoData" list at `p` ('['), read in place.
QList<GetInfo> readRowsInPlace(const char*& p, const char* end) {
    QList<GetInfo> rows;
    JsonScan::TextCache texts(end - p);
    JsonScan::Object row;
    row.setTextCache(&texts);
    ++p;
    p = JsonScan::skipSpace(p, end);
    if (p != end && *p == ']') {
        ++p;
        return rows;
    }
    for (;;) {
        row.scan(p, end, 2);
        readGetInfoInto(rows.emplaceBack(), row);
        p = JsonScan::skipSpace(p, end);
        if (p == end)
            throw JsonScan::Unsupported();
        if (*p == ',') {
            ++p;
            continue;
        }
        if (*p != ']')
            throw JsonScan::Unsupported();
        ++p;
        return rows;
    }
}

} // namespace

GetInfo GetInfo::fromJson(const QJsonObject& o) {
    GetInfo r;
    readGetInfoInto(r, o);
    return r;
}

OrderedJson GetInfo::toJson() const {
    OrderedJson o = OrderedJson::object();
    o.insert(QStringLiteral("regi_id"), QString::number(regi_id));
    o.insert(QStringLiteral("regi_name"), regi_name);
    o.insert(QStringLiteral("regi_company"), regi_company);
    o.insert(QStringLiteral("regi_company_branch"), regi_company_branch);
    o.insert(QStringLiteral("regi_branch_type"), regi_branch_type);
    o.insert(QStringLiteral("regi_contact"), regi_contact);
    o.insert(QStringLiteral("regi_car_type"), regi_car_type);
    o.insert(QStringLiteral("regi_car_num"), regi_car_num);
    o.insert(QStringLiteral("regi_type"), regi_type);
    o.insert(QStringLiteral("regi_date"), regi_date);
    o.insert(QStringLiteral("regi_is_return"), regi_is_return);
    o.insert(QStringLiteral("regi_return_id"), regi_return_id);
    o.insert(QStringLiteral("regi_return_car_num"), regi_return_car_num);
    o.insert(QStringLiteral("regi_reserve_dt"), regi_reserve_dt);
    o.insert(QStringLiteral("regi_d_address"), regi_d_address);
    o.insert(QStringLiteral("regi_d_contact"), regi_d_contact);
    o.insert(QStringLiteral("regi_a_address"), regi_a_address);
    o.insert(QStringLiteral("regi_a_contact"), regi_a_contact);
    o.insert(QStringLiteral("regi_depart_time"), regi_depart_time);
    o.insert(QStringLiteral("regi_depart_km"), regi_depart_km);
    o.insert(QStringLiteral("regi_arrive_time"), regi_arrive_time);
    o.insert(QStringLiteral("regi_arrive_km"), regi_arrive_km);
    o.insert(QStringLiteral("regi_pay"), regi_pay);
    o.insert(QStringLiteral("regi_pay_plus"), regi_pay_plus);
    o.insert(QStringLiteral("regi_pay_for_driver"), regi_pay_for_driver);
    o.insert(QStringLiteral("regi_pay_type"), regi_pay_type);
    o.insert(QStringLiteral("regi_level"), regi_level);
    o.insert(QStringLiteral("regi_post_date"), regi_post_date);
    o.insert(QStringLiteral("regi_d_lat"), regi_d_lat);
    o.insert(QStringLiteral("regi_d_long"), regi_d_long);
    o.insert(QStringLiteral("regi_a_lat"), regi_a_lat);
    o.insert(QStringLiteral("regi_a_long"), regi_a_long);
    o.insert(QStringLiteral("distance"), distance);
    o.insert(QStringLiteral("user_id"), user_id);
    o.insert(QStringLiteral("regi_fuel"), regi_fuel);
    o.insert(QStringLiteral("regi_misc"), regi_misc);
    o.insert(QStringLiteral("regi_rent"), regi_rent);
    o.insert(QStringLiteral("scheduled_date"), scheduled_date);
    o.insert(QStringLiteral("regi_program"), regi_program);
    o.insert(QStringLiteral("regi_user_id"), regi_user_id);
    o.insert(QStringLiteral("regi_memo_for_office"), regi_memo_for_office);
    o.insert(QStringLiteral("regi_memo_for_customer"), regi_memo_for_customer);
    o.insert(QStringLiteral("regi_memo_for_driver"), regi_memo_for_driver);
    o.insert(QStringLiteral("user_name"), user_name);
    o.insert(QStringLiteral("user_contact"), user_contact);
    o.insert(QStringLiteral("company_id"), company_id);
    o.insert(QStringLiteral("branch_id"), branch_id);
    o.insert(QStringLiteral("has_additional_info"), has_additional_info);
    o.insert(QStringLiteral("elapsed"), elapsed);
    o.insert(QStringLiteral("last_modified_time"), last_modified_time);
    o.insert(QStringLiteral("last_modified_user"), last_modified_user);
    o.insert(QStringLiteral("start_upperAddrName"), start_upperAddrName);
    o.insert(QStringLiteral("start_middleAddrName"), start_middleAddrName);
    o.insert(QStringLiteral("start_lowerAddrName"), start_lowerAddrName);
    o.insert(QStringLiteral("start_detailAddrName"), start_detailAddrName);
    o.insert(QStringLiteral("end_upperAddrName"), end_upperAddrName);
    o.insert(QStringLiteral("end_middleAddrName"), end_middleAddrName);
    o.insert(QStringLiteral("end_lowerAddrName"), end_lowerAddrName);
    o.insert(QStringLiteral("end_detailAddrName"), end_detailAddrName);
    o.insert(QStringLiteral("stopovers"), stopoverList(stopovers));
    return o;
}

CheckInfo CheckInfo::fromJson(const QJsonObject& o) {
    CheckInfo c;
    c.success = JsonRead::requiredBool(o, QStringLiteral("success"));
    c.infoData = JsonRead::readList<GetInfo>(JsonRead::list(o, QStringLiteral("infoData")),
                                             &GetInfo::fromJson);
    return c;
}

OrderedJson CheckInfo::toJson() const {
    OrderedJson list = OrderedJson::array();
    for (const GetInfo& g : infoData)
        list.append(g.toJson());
    OrderedJson o = OrderedJson::object();
    o.insert(QStringLiteral("success"), success);
    o.insert(QStringLiteral("infoData"), list);
    return o;
}

std::optional<CheckInfo> readSuccessfulCheckInfo(const QByteArray& body) {
    try {
        const char* p = body.constData();
        const char* end = p + body.size();
        p = JsonScan::skipSpace(p, end);
        if (p == end || *p != '{')
            return std::nullopt;
        ++p;
        bool success = false;
        bool seenSuccess = false;
        bool seenRows = false;
        QList<GetInfo> rows;
        for (;;) {
            p = JsonScan::skipSpace(p, end);
            if (p == end || *p != '"')
                return std::nullopt;
            const JsonScan::Value key = JsonScan::scanValue(p, end, 1);
            if (key.escaped)
                return std::nullopt;
            p = JsonScan::skipSpace(p, end);
            if (p == end || *p != ':')
                return std::nullopt;
            ++p;
            p = JsonScan::skipSpace(p, end);
            // A member given twice is left to the general reader, which keeps the last one.
            if (key.equals("infoData", 8)) {
                if (seenRows || p == end || *p != '[')
                    return std::nullopt;
                seenRows = true;
                rows = readRowsInPlace(p, end);
            } else {
                const JsonScan::Value value = JsonScan::scanValue(p, end, 1);
                if (key.equals("success", 7)) {
                    if (seenSuccess)
                        return std::nullopt;
                    seenSuccess = true;
                    success = value.type == JsonScan::Type::Bool && value.integer == 1;
                }
            }
            p = JsonScan::skipSpace(p, end);
            if (p != end && *p == ',') {
                ++p;
                continue;
            }
            if (p == end || *p != '}')
                return std::nullopt;
            ++p;
            break;
        }
        if (JsonScan::skipSpace(p, end) != end || !success || !seenRows)
            return std::nullopt;
        return CheckInfo{true, std::move(rows)};
    } catch (const JsonScan::Unsupported&) {
    } catch (const JsonReadError&) {
    }
    return std::nullopt;
}

CheckInfo checkInfoFromJson(const QByteArray& body) {
    if (std::optional<CheckInfo> quick = readSuccessfulCheckInfo(body))
        return std::move(*quick);
    const std::optional<QJsonDocument> doc = JsonText::parseJson(body);
    if (!doc || !doc->isObject())
        throw JsonReadError(QStringLiteral("body"), QStringLiteral("not a JSON object"));
    return CheckInfo::fromJson(doc->object());
}
