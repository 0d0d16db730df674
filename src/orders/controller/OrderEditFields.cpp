/*
 * Converts order texts between their stored, held and sent forms, and fills the update and
 * follow-up bodies from the editor. Both writers walk a row table filtered by the side's bit and
 * leave the route to writeRoute. The header's refresh compares fields in held form, so heldForm
 * must give the same text for the same input.
 */
#include "orders/controller/OrderEditFields.h"

#include "controller/InputFormatters.h"
#include "service/FailureMessage.h"

namespace OrderEditFields {

QString heldForm(const QString& stored, Form form, Phones phones) {
    switch (form) {
    case Form::Phone:
        return phones == Phones::Hyphenated ? NumberFormatter().format(stored) : stored;
    // A time loaded empty and left alone is sent as "00:00", since sentForm changes phones only.
    case Form::Time:
        return stored.isEmpty() ? QStringLiteral("00:00") : stored;
    case Form::Text:
        break;
    }
    return stored;
}

QString sentForm(const QString& held, Form form) {
    return form == Form::Phone ? removeHyphens(held) : held;
}

void write(UpdateInfo& body, const OrderEditTexts& texts, const PricedRoute& route, Side side) {
    // Which record the rows were read from does not matter here: the body and the editor's
    // places are the same in every row set.
    for (const Row<GetInfo>& row : rows<GetInfo>())
        if ((row.sentBy & side) && row.body)
            body.*row.body = sentForm(row.place.view(texts, route)(), row.form);
    // Addresses and coordinates have rows without a `body` member, which the loop skips; they
    // reach the body here.
    writeRoute(body, route);
}

void writeFollowUp(AddInfo& entry, const OrderEditTexts& texts, Side side, const PricedRoute& way,
                   const FollowUpSchedule& schedule) {
    for (const FollowUpRow& row : followUpRows())
        if (row.carriedBy & side)
            entry.*row.entry = row.amount ? removeComma((texts.*row.text)()) : (texts.*row.text)();
    entry.regi_date = schedule.date;
    entry.regi_reserve_dt = schedule.time;
    entry.regi_level = schedule.level;
    entry.scheduled_date = schedule.scheduledDate;
    writeRoute(entry, way);
    // The fares come from `way`, not from the edited order's route; "12,000" is sent as "12000".
    entry.regi_pay = removeComma(way.pay());
    entry.regi_pay_for_driver = removeComma(way.payForDriver());
    entry.regi_program = QStringLiteral("드라벨론");
}

} // namespace OrderEditFields

QString OrderEditFields::followUpFailureText(const Result<bool>& added) {
    // The server's word on this order.
    if (added.kind() == FailureKind::Refused)
        return QStringLiteral("서버가 추가접수를 받지 않았습니다.");
    return FailureMessage::text(QStringLiteral("추가접수를 보내지 못했습니다."), added);
}
