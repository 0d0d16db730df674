/*
 * Keeps the monthly billings of branches and answers the requests that make, list and edit them,
 * along with the cell edits of the orders they are drawn from. A claim adds a row to a list shared
 * by the billing handlers and sets is_claimed on its orders, which is what the first-claim check
 * later reads. Listing a month works out each branch's older debt from the same rows, so an edited
 * deposit or VAT shows in the next listing. The orders, branches and companies come from DemoData,
 * held by reference, which must outlive the handlers.
 */
#include "DemoData.h"
#include "FakeServer.h"
#include "Routes.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <memory>

namespace {
// One branch's billing of one month as the server keeps it.
struct DemoBilling {
    int id = 0;
    int year = 0;
    int month = 0;
    int companyId = 0;
    int branchId = 0;
    QString companyName;
    QString branchName;
    // Both are kept as the text the claim sent, without being parsed.
    QString startDate;
    QString endDate;
    qint64 fare = 0, vat = 0, fuel = 0, fuelVat = 0, misc = 0, miscVat = 0, total = 0;
    // Empty means not set, and goes out as null.
    QString claimedDate, invoiceDate, depositedDate;
    // Kept apart from 0: no value means no deposit was entered, though both leave the whole total
    // owed.
    std::optional<qint64> deposited;
    // With a total of 110000 and 30000 deposited, 80000 is owed; a deposit above the total makes
    // it negative.
    qint64 outstanding() const { return total - deposited.value_or(0); }
};

struct DemoBillings {
    QList<DemoBilling> rows;
    // Only counts up, and rows are never removed, so an id stays tied to one billing.
    int nextId = 1;
};

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// With the default code a refusal still goes out as HTTP 200, so the page has to read status in
// the body to tell it from a success.
FakeReply status(bool done, const QString& message = {}, int code = 200) {
    QJsonObject body{{"status", done ? "success" : "fail"}};
    if (!message.isEmpty())
        body.insert("message", message);
    return FakeReply::json(QJsonDocument(body), code);
}

bool isJson(const RecordedRequest& r) {
    return r.header("Content-Type").startsWith("application/json") && r.json().isObject();
}

std::optional<qint64> wholeNumber(const QJsonValue& v) {
    // Takes JSON numbers only: the text "1000" is refused. For 1.5 toInteger() gives 0, which
    // differs from 1.5, so a fraction is refused and not rounded.
    if (!v.isDouble() || v.toDouble() != double(v.toInteger()))
        return std::nullopt;
    return v.toInteger();
}

// Texts as the server sends its amounts; an amount never set is absent.
QJsonObject rowJson(const DemoBilling& b, qint64 before) {
    const auto amount = [](qint64 n) { return QString::number(n); };
    QJsonObject o{{"id", b.id},
                  {"billing_year", QString::number(b.year)},
                  {"billing_month", QString::number(b.month)},
                  {"CompanyID", b.companyId},
                  {"BranchID", b.branchId},
                  {"CompanyName", b.companyName},
                  {"BranchName", b.branchName},
                  {"start_date", b.startDate},
                  {"end_date", b.endDate},
                  {"billing_fare", amount(b.fare)},
                  {"billing_vat", amount(b.vat)},
                  {"billing_fuel", amount(b.fuel)},
                  {"billing_fuel_vat", amount(b.fuelVat)},
                  {"billing_misc", amount(b.misc)},
                  {"billing_misc_vat", amount(b.miscVat)},
                  {"billing_total", amount(b.total)},
                  {"outstanding_amount", amount(b.outstanding())},
                  {"total_outstanding_amount_before", amount(before)}};
    const auto date = [&o](const char* key, const QString& text) {
        // The key stays in the object with null when the date is empty.
        o.insert(QLatin1String(key), text.isEmpty() ? QJsonValue() : QJsonValue(text));
    };
    date("billing_claimed_date", b.claimedDate);
    date("billing_issued_invoice_date", b.invoiceDate);
    date("billing_deposited_date", b.depositedDate);
    // A deposit of 0 goes out as "0", one never entered as null.
    o.insert("amount_deposited", b.deposited ? QJsonValue(amount(*b.deposited)) : QJsonValue());
    return o;
}

bool inRange(const QJsonObject& order, const QDate& from, const QDate& to) {
    const QDate day = QDate::fromString(order.value("regi_date").toString(), kDateFormat);
    // Both ends count: from 2024-03-01 to 2024-03-31 takes in orders of the 1st and the 31st. An
    // order whose date does not parse is in no range.
    return day.isValid() && day >= from && day <= to;
}
} // namespace

void addBillingRoutes(FakeServer& server, DemoData& data) {
    // Each handler that needs the list holds its own copy of this pointer, so the list outlives
    // this function and all of them see the same rows.
    auto billings = std::make_shared<DemoBillings>();

    // The statement page's cell edits: only the fields it may change.
    server.setHandler("/order/updateRegiInfoSingleValue", [&data](const RecordedRequest& r) {
        static const QStringList texts = {"regi_memo_for_office", "regi_memo_for_customer",
                                          "regi_depart_time", "regi_arrive_time"};
        static const QStringList numbers = {"regi_depart_km", "regi_arrive_km", "regi_pay_plus",
                                            "regi_fuel", "regi_misc"};
        const QString column = r.formValue("column");
        const QString value = r.formValue("value");
        QJsonObject* order = data.orderById(r.formValue("id").toInt());
        if (!order)
            return FakeReply::text("없는 접수번호입니다.", 404);
        // Only the outcome of the parse is used. An empty value or "12.5" fails it, so a number
        // column cannot be emptied, while a text column can.
        bool isNumber = false;
        value.toLongLong(&isNumber);
        if (!texts.contains(column) && !(numbers.contains(column) && isNumber))
            return FakeReply::text("바꿀 수 없는 값입니다.", 400);
        // Number columns are stored as text too, just as they were sent.
        order->insert(column, value);
        return FakeReply::text("");
    });

    // True when none of the branches' orders of the period is billed yet.
    server.setHandler("/payment/checkIsFirstClaimed", [&data](const RecordedRequest& r) {
        if (!isJson(r))
            return FakeReply::text("JSON 본문이 필요합니다.", 400);
        const QJsonObject body = r.json().object();
        const QDate from = QDate::fromString(body.value("startDate").toString(), kDateFormat);
        const QDate to = QDate::fromString(body.value("endDate").toString(), kDateFormat);
        if (!from.isValid() || !to.isValid() || !body.value("regiIds").isArray())
            return FakeReply::text("조회 조건이 올바르지 않습니다.", 400);
        QSet<int> branches;
        // These ids are matched against branch_id below, not against orders, and are read as
        // texts: a JSON number would come out as 0.
        for (const QJsonValue& id : body.value("regiIds").toArray())
            branches.insert(id.toString().toInt());
        for (const QJsonObject& o : std::as_const(data.orders))
            if (branches.contains(o.value("branch_id").toInt()) && inRange(o, from, to) &&
                o.value("is_claimed").toInt() != 0)
                return FakeReply::json(QByteArray("false"));
        // Also the answer when no order matches at all. The bare word is sent as bytes because a
        // QJsonDocument holds an object or an array.
        return FakeReply::json(QByteArray("true"));
    });

    // A branch's billing of a month: kept, and its orders marked claimed.
    server.setHandler("/payment/updateBillingStatus", [&data, billings](const RecordedRequest& r) {
        if (!isJson(r))
            return status(false, "JSON 본문이 필요합니다.", 400);
        const QJsonObject info = r.json().object().value("billing_info").toObject();
        const QJsonArray ids = r.json().object().value("regi_ids").toArray();
        // Filled in step by step, and added to the list only after the last check, so a refused
        // claim uses up no id and marks no order.
        DemoBilling b;
        b.year = info.value("billing_year").toString().toInt();
        b.month = info.value("billing_month").toString().toInt();
        b.branchId = info.value("branch_id").toString().toInt();
        b.startDate = info.value("start_date").toString();
        b.endDate = info.value("end_date").toString();
        const DemoBranch* branch = data.branchById(b.branchId);
        if (!branch || b.year < 2000 || b.month < 1 || b.month > 12 || ids.isEmpty())
            return status(false, "청구 정보가 올바르지 않습니다.");
        // Pairs each key with the field of b it fills, so that one loop checks and stores them
        // all. The total is taken as sent, not added up here.
        const struct {
            const char* key;
            qint64* into;
        } amounts[] = {{"billing_fare", &b.fare},  {"billing_vat", &b.vat},
                       {"billing_fuel", &b.fuel},  {"billing_fuel_vat", &b.fuelVat},
                       {"billing_misc", &b.misc},  {"billing_misc_vat", &b.miscVat},
                       {"billing_total", &b.total}};
        for (const auto& a : amounts) {
            const std::optional<qint64> n = wholeNumber(info.value(QLatin1String(a.key)));
            if (!n)
                return status(false, "청구 금액이 올바르지 않습니다.");
            *a.into = *n;
        }
        // A branch has at most one billing a month, which keeps the older debt from being counted
        // twice.
        for (const DemoBilling& kept : std::as_const(billings->rows))
            if (kept.branchId == b.branchId && kept.year == b.year && kept.month == b.month)
                return status(false, "이미 청구된 월입니다.");
        b.companyId = branch->companyId;
        b.branchName = branch->name;
        if (const DemoCompany* company = data.companyById(branch->companyId))
            b.companyName = company->name;
        b.id = billings->nextId++;
        b.claimedDate = QDate::currentDate().toString(kDateFormat);
        billings->rows.append(b);
        // Here the ids are orders, sent as JSON numbers; one that matches no order is passed over.
        for (const QJsonValue& id : ids)
            if (QJsonObject* order = data.orderById(id.toInt()))
                order->insert("is_claimed", 1);
        return status(true);
    });

    // The month's billings, each with what its branch still owed from earlier months.
    server.setHandler("/payment/getBillingStatus", [billings](const RecordedRequest& r) {
        if (!isJson(r))
            return FakeReply::text("JSON 본문이 필요합니다.", 400);
        const QJsonObject body = r.json().object();
        const int year = body.value("billingYear").toString().toInt();
        const int month = body.value("billingMonth").toString().toInt();
        QJsonArray rows;
        for (const DemoBilling& b : std::as_const(billings->rows)) {
            if (b.year != year || b.month != month)
                continue;
            qint64 before = 0;
            for (const DemoBilling& earlier : std::as_const(billings->rows))
                if (earlier.branchId == b.branchId &&
                    earlier.year * 12 + earlier.month < year * 12 + month)
                    before += earlier.outstanding();
            rows.append(rowJson(b, before));
        }
        return FakeReply::json(QJsonDocument(QJsonObject{{"success", true}, {"infoData", rows}}));
    });

    // One value of a billing, by the column code the status page sends.
    server.setHandler(
        "/payment/updateBillingStatusSingleValue", [billings](const RecordedRequest& r) {
            const int id = r.formValue("id").toInt();
            const QString code = r.formValue("column");
            const QString value = r.formValue("value");
            auto it = std::find_if(billings->rows.begin(), billings->rows.end(),
                                   [id](const DemoBilling& b) { return b.id == id; });
            if (it == billings->rows.end())
                return FakeReply::text("없는 청구내역입니다.", 404);
            bool ok = false;
            // The value is tried as an amount and as a date, and the column code decides which
            // result counts. Empty is no amount, so a deposit once entered can be changed to 0 but
            // not cleared.
            const qint64 amount = value.toLongLong(&ok);
            // An empty date clears it.
            const bool date = value.isEmpty() || QDate::fromString(value, kDateFormat).isValid();
            if (code == u"1" && ok)
                it->fuelVat = amount;
            else if (code == u"2" && ok)
                it->miscVat = amount;
            else if (code == u"3" && date)
                it->claimedDate = value;
            else if (code == u"4" && date)
                it->invoiceDate = value;
            else if (code == u"5" && date)
                it->depositedDate = value;
            else if (code == u"6" && ok)
                it->deposited = amount;
            else
                return FakeReply::text("바꿀 수 없는 값입니다.", 400);
            // The VAT edits change a part of the total, so it is added up anew from all six parts,
            // replacing the figure sent with the claim. What is owed follows, being worked out
            // from the total when listed.
            if (code == u"1" || code == u"2")
                it->total = it->fare + it->vat + it->fuel + it->fuelVat + it->misc + it->miscVat;
            return FakeReply::text("");
        });
}
