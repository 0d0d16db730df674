/*
 * Supplies the card payment grid with its columns, starting widths, cell texts and row ids. The
 * constructor hands the model functions that take an order, and for texts also a column title.
 * Titles are the shared key: the column list, the width map and the text lookup must spell each
 * one identically.
 */
#include "customers/controller/PaymentDataSource.h"

#include "controller/InputFormatters.h"

namespace {
// Reads digits after trimming: " 12000 " gives 12000, while "" and "12,000" both give 0, since the
// conversion accepts no group separators.
qint64 money(const QString& text) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}
} // namespace

PaymentDataSource::PaymentDataSource(QObject* parent)
    : ListGridModel<InfoListForCustomer>(GridColumn::list(paymentColumns(), paymentColumnWidths()),
                                         parent) {
    setText(&PaymentDataSource::getValueForPayment);
    // The id comes from the order, not from its position, so it stays the same when rows move.
    setRowId([](const InfoListForCustomer& o) { return QVariant(o.regi_id); });
    // The tick and the info icon show no words: each is named by the order it stands for.
    setRole(Qt::AccessibleTextRole, [](const InfoListForCustomer& o, const QString& title) {
        if (title == u"선택")
            return QVariant(QStringLiteral("접수번호 %1 선택").arg(o.regi_id));
        if (title == u"상세정보")
            return QVariant(QStringLiteral("접수번호 %1 상세정보").arg(o.regi_id));
        return QVariant();
    });
}

const QStringList& PaymentDataSource::paymentColumns() {
    static const QStringList titles{
        QStringLiteral("선택"),     QStringLiteral("운행날짜"), QStringLiteral("운행구분"),
        QStringLiteral("지점명"),   QStringLiteral("의뢰자명"), QStringLiteral("차량번호"),
        QStringLiteral("출발지"),   QStringLiteral("도착지"),   QStringLiteral("요금"),
        QStringLiteral("상세정보"), QStringLiteral("접수번호")};
    return titles;
}

// Holds an entry for each title of paymentColumns(); a QMap sorts by key, so the column order has
// to come from that list.
const QMap<QString, int>& PaymentDataSource::paymentColumnWidths() {
    static const QMap<QString, int> widths{
        {QStringLiteral("선택"), 60},     {QStringLiteral("운행날짜"), 110},
        {QStringLiteral("운행구분"), 88}, {QStringLiteral("지점명"), 80},
        {QStringLiteral("의뢰자명"), 75}, {QStringLiteral("차량번호"), 95},
        {QStringLiteral("출발지"), 270},  {QStringLiteral("도착지"), 270},
        {QStringLiteral("요금"), 90},     {QStringLiteral("상세정보"), 70},
        {QStringLiteral("접수번호"), 0}};
    return widths;
}

// For example, "50000", "5000", "", "0" and "abc" add up to 55000.
qint64 PaymentDataSource::amountOf(const InfoListForCustomer& o) {
    return money(o.regi_pay) + money(o.regi_pay_plus) + money(o.regi_fuel) + money(o.regi_misc) +
           money(o.regi_rent);
}

QString PaymentDataSource::getValueForPayment(const InfoListForCustomer& o, const QString& title) {
    if (title == u"운행날짜")
        return o.regi_date;
    if (title == u"운행구분")
        return o.regi_type;
    if (title == u"지점명")
        return o.regi_company_branch;
    if (title == u"의뢰자명")
        return o.regi_name;
    if (title == u"차량번호")
        return o.regi_car_num;
    if (title == u"출발지")
        return o.regi_d_address;
    if (title == u"도착지")
        return o.regi_a_address;
    // The one computed cell: it goes through amountOf, so the text shown matches the amount other
    // callers get.
    if (title == u"요금")
        return StringNumberFormatter::amount(amountOf(o));
    if (title == u"접수번호")
        return o.regi_id;
    return {};
}
