/*
 * Reads orders from JSON, writes them back, and reads a whole office list from its raw text. One
 * constant table of fields drives single records, writing, streamed rows and the sharing of
 * unchanged data with an earlier list. For a list, readOrderListText feeds the body to an
 * EnvelopeReader, which hands the array to a RowReader that fills the rows in place and stops at
 * the first bad one. The verdict waits for finish, after the walk, because the envelope's keys may
 * come in any order.
 */
#include "model/GetInfo.h"

#include "model/RecordFieldWriting.h"
#include "platform/HugePages.h"
#include "platform/Log.h"

#include <QHash>

namespace {

using namespace RecordFields;
using ReadRule::lenientText;

// The writing half of the regi_id entry: the int 57 goes out as the text "57".
QString decimal(int n) {
    return QString::number(n);
}

// The order of entries is the order in which toJson writes the keys. A new member needs an entry
// here: without one it is neither read, written nor shared with an earlier list, and silently
// keeps its default.
constexpr std::array kGetInfoFields{
    field<&GetInfo::regi_id, ReadRule::intFromTextForm, decimal>("regi_id"),
    field<&GetInfo::regi_name, lenientText>("regi_name"),
    field<&GetInfo::regi_company, lenientText>("regi_company"),
    field<&GetInfo::regi_company_branch, lenientText>("regi_company_branch"),
    field<&GetInfo::regi_branch_type, lenientText>("regi_branch_type"),
    field<&GetInfo::regi_contact, lenientText>("regi_contact"),
    field<&GetInfo::regi_car_type, lenientText>("regi_car_type"),
    field<&GetInfo::regi_car_num, lenientText>("regi_car_num"),
    field<&GetInfo::regi_type, lenientText>("regi_type"),
    field<&GetInfo::regi_date, lenientText>("regi_date"),
    field<&GetInfo::regi_is_return, ReadRule::flagUnlessZero>("regi_is_return"),
    field<&GetInfo::regi_return_id, ReadRule::textForm>("regi_return_id"),
    field<&GetInfo::regi_return_car_num, lenientText>("regi_return_car_num"),
    field<&GetInfo::regi_reserve_dt, lenientText>("regi_reserve_dt"),
    field<&GetInfo::regi_d_address, lenientText>("regi_d_address"),
    field<&GetInfo::regi_d_contact, lenientText>("regi_d_contact"),
    field<&GetInfo::regi_a_address, lenientText>("regi_a_address"),
    field<&GetInfo::regi_a_contact, lenientText>("regi_a_contact"),
    field<&GetInfo::regi_depart_time, lenientText>("regi_depart_time"),
    field<&GetInfo::regi_depart_km, lenientText>("regi_depart_km"),
    field<&GetInfo::regi_arrive_time, lenientText>("regi_arrive_time"),
    field<&GetInfo::regi_arrive_km, lenientText>("regi_arrive_km"),
    field<&GetInfo::regi_pay, lenientText>("regi_pay"),
    field<&GetInfo::regi_pay_plus, lenientText>("regi_pay_plus"),
    field<&GetInfo::regi_pay_for_driver, lenientText>("regi_pay_for_driver"),
    field<&GetInfo::regi_pay_type, lenientText>("regi_pay_type"),
    field<&GetInfo::regi_level, lenientText>("regi_level"),
    field<&GetInfo::regi_post_date, ReadRule::time>("regi_post_date"),
    field<&GetInfo::regi_d_lat, lenientText>("regi_d_lat"),
    field<&GetInfo::regi_d_long, lenientText>("regi_d_long"),
    field<&GetInfo::regi_a_lat, lenientText>("regi_a_lat"),
    field<&GetInfo::regi_a_long, lenientText>("regi_a_long"),
    field<&GetInfo::distance, lenientText>("distance"),
    field<&GetInfo::user_id, ReadRule::textFormKeepEmpty>("user_id"),
    field<&GetInfo::regi_fuel, lenientText>("regi_fuel"),
    field<&GetInfo::regi_misc, lenientText>("regi_misc"),
    field<&GetInfo::regi_rent, lenientText>("regi_rent"),
    field<&GetInfo::scheduled_date, ReadRule::time>("scheduled_date"),
    field<&GetInfo::regi_program, lenientText>("regi_program"),
    field<&GetInfo::regi_user_id, ReadRule::textForm>("regi_user_id"),
    field<&GetInfo::regi_memo_for_office, lenientText>("regi_memo_for_office"),
    field<&GetInfo::regi_memo_for_customer, lenientText>("regi_memo_for_customer"),
    field<&GetInfo::regi_memo_for_driver, lenientText>("regi_memo_for_driver"),
    field<&GetInfo::user_name, lenientText>("user_name"),
    field<&GetInfo::user_contact, lenientText>("user_contact"),
    field<&GetInfo::company_id, ReadRule::textForm>("company_id"),
    field<&GetInfo::branch_id, ReadRule::textForm>("branch_id"),
    field<&GetInfo::has_additional_info, ReadRule::flagUnlessZero>("has_additional_info"),
    field<&GetInfo::elapsed, lenientText>("elapsed"),
    field<&GetInfo::last_modified_time, ReadRule::time>("last_modified_time"),
    field<&GetInfo::last_modified_user, ReadRule::textFormKeepEmpty>("last_modified_user"),
    field<&GetInfo::start_upperAddrName, lenientText>("start_upperAddrName"),
    field<&GetInfo::start_middleAddrName, lenientText>("start_middleAddrName"),
    field<&GetInfo::start_lowerAddrName, lenientText>("start_lowerAddrName"),
    field<&GetInfo::start_detailAddrName, lenientText>("start_detailAddrName"),
    field<&GetInfo::end_upperAddrName, lenientText>("end_upperAddrName"),
    field<&GetInfo::end_middleAddrName, lenientText>("end_middleAddrName"),
    field<&GetInfo::end_lowerAddrName, lenientText>("end_lowerAddrName"),
    field<&GetInfo::end_detailAddrName, lenientText>("end_detailAddrName"),
    // The billing flags are read but never sent back.
    readOnly<&GetInfo::is_claimed, ReadRule::flagIfNumberOne>("is_claimed"),
    readOnly<&GetInfo::is_issued_invoice, ReadRule::flagIfNumberOne>("is_issued_invoice"),
    readOnly<&GetInfo::is_deposited, ReadRule::flagIfNumberOne>("is_deposited"),
    field<&GetInfo::stopovers, listOf<Stopover, true>>("stopovers"),
};

// Reading through this table has no outcome to report in, so a bad order leaves as a
// JsonReadError, where readOrderListText names it in its result.
constexpr std::array kCheckInfoFields{
    field<&CheckInfo::success, ReadRule::requiredBool>("success"),
    field<&CheckInfo::infoData, listOf<GetInfo, false>>("infoData"),
};

using Value = JsonReader::Value;

// The rows of an order list, read where they stay in the list. An unreadable row stops the
// reading of rows and is named by its order number.
class RowReader final : public JsonReader::ElementVisitor, public JsonReader::MemberVisitor {
public:
    QList<GetInfo> rows;
    std::optional<QString> unreadable;
    QString reason;

    RowReader() = default;
    // A row whose order `earlier` holds shares the texts and stopovers that did not change.
    explicit RowReader(const QList<GetInfo>& earlier) : m_earlier(earlier) {
        // A refresh brings about as many orders as the list it replaces: room for a few more
        // spares the list's growth, and its block can ask for huge pages before it is filled.
        rows.reserve(earlier.size() + earlier.size() / 32);
        // With 3200 earlier orders there is room for 3300; with 20 the extra share rounds down to
        // none. This must follow reserve, which settles the block whose address is passed.
        HugePages::prefer(rows.constData(), size_t(rows.capacity()) * sizeof(GetInfo));
        m_earlierRows.reserve(earlier.size());
        // If an order occurs twice in the earlier list, its later position is kept.
        for (qsizetype i = 0; i < earlier.size(); ++i)
            m_earlierRows.insert(earlier.at(i).regi_id, i);
    }

    void element(const Value& row) override {
        // Elements may still arrive after a failure; dropping them keeps the first bad row as the
        // one named.
        if (unreadable)
            return;
        if (row.type != Value::Type::Object) {
            // Each element before this one has left a row, so the size is this element's index
            // from 0: after three orders a stray number is named "[3]".
            unreadable = QStringLiteral("[%1]").arg(rows.size());
            reason = QStringLiteral("not an object");
            return;
        }
        // Cleared for each row; otherwise a failure met before regi_id would be blamed on the
        // previous order. Such a failure is reported with "null" as the number.
        m_orderId.reset();
        m_orderNumber = QStringLiteral("null");
        // The reader fills the new last row in place, so rows must not grow until this row is
        // done. m_reader points at this local and is good only while the call runs.
        Reader<GetInfo, kGetInfoFields.size()> reader(rows.emplaceBack(), kGetInfoFields);
        m_reader = &reader;
        try {
            row.nested->forEachMember(*this);
            reader.finish();
            // Comes after finish because the lookup goes by regi_id and the comparison needs the
            // row's fields in their final state.
            shareWithEarlier(rows.last());
        } catch (const JsonReadError& e) {
            unreadable = QStringLiteral("key %1 of order %2")
                             .arg(e.key(), m_orderId ? QString::number(*m_orderId)
                                                     : Log::replyText(m_orderNumber));
            reason = e.reason();
            // Takes the half-filled row away again, so rows holds only orders read to their end.
            rows.removeLast();
        }
    }

    // Passes the members on to the row's reader, keeping the order number for a message (as
    // an integer while it is one, so that a readable row makes no text of it).
    void member(std::string_view key, const Value& value) override {
        // Noted before the value is passed on, so that a regi_id that itself breaks its rule can
        // still be quoted in the message. A key given twice replaces what the first one left.
        if (key == "regi_id") {
            m_orderId.reset();
            if (value.type == Value::Type::Integer)
                m_orderId = value.integer;
            else
                m_orderNumber = ReadRule::textForm(value);
        }
        m_reader->member(key, value);
    }

private:
    // Lets the row use the earlier order's data where a field is equal, which saves memory and
    // leaves the contents as they were. An order the earlier list does not hold stays as read.
    void shareWithEarlier(GetInfo& row) const {
        if (m_earlierRows.isEmpty())
            return;
        const auto found = m_earlierRows.constFind(row.regi_id);
        if (found != m_earlierRows.constEnd())
            shareEqualData(row, m_earlier.at(*found), kGetInfoFields);
    }

    Reader<GetInfo, kGetInfoFields.size()>* m_reader = nullptr;
    std::optional<qint64> m_orderId;
    QString m_orderNumber;
    // An implicitly shared copy: no order is duplicated, and the data stays alive while the
    // indices in m_earlierRows refer to it.
    QList<GetInfo> m_earlier;
    QHash<int, qsizetype> m_earlierRows; // the row of each order id in `m_earlier`
};

// The envelope of an order list: `success`, `message` and the rows.
class EnvelopeReader final : public JsonReader::ElementVisitor, public JsonReader::MemberVisitor {
public:
    OrderListText result;

    explicit EnvelopeReader(const QList<GetInfo>& earlier) : m_earlier(earlier) {}

    // Anything but an object at the top leaves m_object false, and finish then reports NotJson
    // even where the text is valid JSON.
    void element(const Value& top) override {
        if (top.type != Value::Type::Object)
            return;
        m_object = true;
        top.nested->forEachMember(*this);
    }
    void member(std::string_view key, const Value& value) override {
        if (key == "success") {
            // Only the JSON value true counts; the number 1 or the text "true" ends as Refused.
            m_success = value.type == Value::Type::Bool && value.boolean;
        } else if (key == "message") {
            m_message = value.type == Value::Type::String ? value.takeText() : QString();
        } else if (key == "infoData") {
            // Built only when the list turns up, so a reply without one pays for no index and no
            // reserved room. A repeated infoData starts over with an empty reader, so the last one
            // counts.
            m_rows = RowReader(m_earlier);
            m_seenRows = value.type == Value::Type::Array;
            if (m_seenRows)
                value.nested->forEachElement(m_rows);
        }
    }

    // The checks go from the outside in and the first failure decides: a reply with success false
    // and a bad row is Refused, not Unreadable. Call it once, after the walk, since it moves the
    // rows out.
    void finish() {
        using Outcome = OrderListText::Outcome;
        if (!m_object) {
            result.outcome = Outcome::NotJson;
        } else if (!m_success) {
            result.outcome = Outcome::Refused;
            result.detail = m_message;
        } else if (!m_seenRows) {
            result.outcome = Outcome::Unreadable;
            result.detail = QStringLiteral("infoData");
            result.reason = QStringLiteral("not a list");
        } else if (m_rows.unreadable) {
            result.outcome = Outcome::Unreadable;
            result.detail = *m_rows.unreadable;
            result.reason = m_rows.reason;
        } else {
            result.outcome = Outcome::Read;
            result.rows = std::move(m_rows.rows);
        }
    }

private:
    bool m_object = false;
    bool m_success = false;
    bool m_seenRows = false;
    QString m_message;
    QList<GetInfo> m_earlier;
    RowReader m_rows;
};

} // namespace

GetInfo GetInfo::fromJson(const QJsonObject& o) {
    GetInfo r;
    RecordFields::read(r, kGetInfoFields, o);
    return r;
}

GetInfo GetInfo::read(JsonReader::Nested& object) {
    GetInfo r;
    RecordFields::read(r, kGetInfoFields, object);
    return r;
}

OrderedJson GetInfo::toJson() const {
    return RecordFields::write(*this, kGetInfoFields);
}

CheckInfo CheckInfo::fromJson(const QJsonObject& o) {
    CheckInfo c;
    RecordFields::read(c, kCheckInfoFields, o);
    return c;
}

CheckInfo CheckInfo::read(JsonReader::Nested& object) {
    CheckInfo c;
    RecordFields::read(c, kCheckInfoFields, object);
    return c;
}

OrderedJson CheckInfo::toJson() const {
    return RecordFields::write(*this, kCheckInfoFields);
}

OrderListText readOrderListText(const QByteArray& body, const QList<GetInfo>& earlier) {
    return readOrderListText(body, JsonReader::Chunking(), earlier);
}

OrderListText readOrderListText(const QByteArray& body, const JsonReader::Chunking& chunking,
                                const QList<GetInfo>& earlier) {
    EnvelopeReader envelope(earlier);
    try {
        JsonReader::read(body, envelope, chunking);
    } catch (const JsonReader::Unreadable&) {
        // The default result is NotJson without rows, so orders read before the text broke are
        // dropped with the envelope.
        return {};
    }
    envelope.finish();
    // result is a member of a local, so a plain return would copy it.
    return std::move(envelope.result);
}
