/*
 * Turns a customer's orders into the texts, badge labels and muting of a grid. The static
 * functions hold the fixed tables and the mapping from a column title to an order's field; the
 * constructor hands them to the base model as callbacks. A cell request enters through `cell`,
 * which answers the row number itself and passes the rest to the base. Columns are told apart by
 * their title text throughout, so a title must be spelled the same wherever it appears.
 */
#include "customers/controller/CustomerDataSource.h"

namespace {
const QString kNumber = QStringLiteral("번호");
const QString kStatus = QStringLiteral("배정현황");

// A money text as a whole number; 0 for anything else (empty, "실패", a fraction).
qint64 wholeNumber(const QString& text) {
    // `ok` also turns false on overflow and on a grouped number, so "12,000" counts as 0 while "
    // 12000 " counts as 12000.
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}
} // namespace

const QStringList& CustomerDataSource::allColumns() {
    // The order matters beyond display: the default widths are matched to these titles by
    // position.
    static const QStringList titles = {kNumber,
                                       QStringLiteral("운행날짜"),
                                       kStatus,
                                       QStringLiteral("출발예약"),
                                       QStringLiteral("운행구분"),
                                       QStringLiteral("업체명"),
                                       QStringLiteral("지점명"),
                                       QStringLiteral("의뢰자명"),
                                       QStringLiteral("담당기사"),
                                       QStringLiteral("차량종류"),
                                       QStringLiteral("차량번호"),
                                       QStringLiteral("출발지"),
                                       QStringLiteral("도착지"),
                                       QStringLiteral("출발시간"),
                                       QStringLiteral("도착시간"),
                                       QStringLiteral("출발Km"),
                                       QStringLiteral("도착Km"),
                                       QStringLiteral("특이사항"),
                                       QStringLiteral("결제방법"),
                                       QStringLiteral("요금"),
                                       QStringLiteral("거리"),
                                       QStringLiteral("접수번호")};
    return titles;
}

const QMap<QString, int>& CustomerDataSource::defaultColumnWidths() {
    static const QMap<QString, int> widths = [] {
        // One width per title, in the order of `allColumns()`: the first, 50, goes to "번호" and the
        // last, 0, to "접수번호". A title added or moved there needs the same change here, or the
        // widths after it shift to the wrong columns.
        const QList<int> w = {50,  120, 90, 70, 85, 140, 100, 110, 75, 80, 110,
                              200, 200, 75, 75, 90, 90,  130, 90,  90, 70, 0};
        QMap<QString, int> m;
        for (qsizetype i = 0; i < w.size(); ++i)
            m.insert(allColumns().at(i), w.at(i));
        return m;
    }();
    return widths;
}

const QMap<QString, CustomerDataSource::Badge>& CustomerDataSource::badges() {
    // Keys are compared as exact text, so "04" is not "4" and gets the other badge. "0" and "1"
    // look the same to the customer.
    static const QMap<QString, Badge> table = {
        {QStringLiteral("0"), {QStringLiteral("배정 중"), 0xFFECF3FF, 0xFF65A1FC}},
        {QStringLiteral("1"), {QStringLiteral("배정 중"), 0xFFECF3FF, 0xFF65A1FC}},
        {QStringLiteral("2"), {QStringLiteral("배정 됨"), 0xFFE4F4EF, 0xFF62B593}},
        {QStringLiteral("3"), {QStringLiteral("운행 중"), 0xFFFDF2E6, 0xFFF2A35A}},
        {QStringLiteral("4"), {QStringLiteral("운행완료"), 0xFFE8E9EA, 0xFF96989C}},
        // The cancelled red at 20 % opacity.
        {QStringLiteral("5"), {QStringLiteral("운행취소"), 0x33EE5865, 0xFFEE5865}},
    };
    return table;
}

const CustomerDataSource::Badge& CustomerDataSource::otherBadge() {
    static const Badge other{QStringLiteral("기타상황"), 0xFFF3F2F1, 0xFFB3B0AD};
    return other;
}

CustomerDataSource::Badge CustomerDataSource::badgeFor(const QString& level) {
    return badges().value(level, otherBadge());
}

QString CustomerDataSource::valueForColumn(const InfoListForCustomer& o, const QString& title) {
    // Pointers to members, so this table can only hold columns that show a plain QString field
    // unchanged; optional or computed ones are handled below it.
    static const QHash<QString, QString InfoListForCustomer::*> fields = {
        {QStringLiteral("운행날짜"), &InfoListForCustomer::regi_date},
        {kStatus, &InfoListForCustomer::regi_level},
        {QStringLiteral("출발예약"), &InfoListForCustomer::regi_reserve_dt},
        {QStringLiteral("운행구분"), &InfoListForCustomer::regi_type},
        {QStringLiteral("업체명"), &InfoListForCustomer::regi_company},
        {QStringLiteral("지점명"), &InfoListForCustomer::regi_company_branch},
        {QStringLiteral("의뢰자명"), &InfoListForCustomer::regi_name},
        {QStringLiteral("차량종류"), &InfoListForCustomer::regi_car_type},
        {QStringLiteral("차량번호"), &InfoListForCustomer::regi_car_num},
        {QStringLiteral("출발지"), &InfoListForCustomer::regi_d_address},
        {QStringLiteral("도착지"), &InfoListForCustomer::regi_a_address},
        {QStringLiteral("출발시간"), &InfoListForCustomer::regi_depart_time},
        {QStringLiteral("도착시간"), &InfoListForCustomer::regi_arrive_time},
        {QStringLiteral("출발Km"), &InfoListForCustomer::regi_depart_km},
        {QStringLiteral("도착Km"), &InfoListForCustomer::regi_arrive_km},
        {QStringLiteral("결제방법"), &InfoListForCustomer::regi_pay_type},
        {QStringLiteral("거리"), &InfoListForCustomer::distance},
        {QStringLiteral("접수번호"), &InfoListForCustomer::regi_id},
    };
    if (const auto it = fields.constFind(title); it != fields.constEnd())
        return o.*(*it);
    // The driver's name is optional; an order without one shows an empty cell.
    if (title == u"담당기사")
        return o.user_name.value_or(QString());
    // Fare and extra fare together; a text that is not a whole number counts as 0.
    if (title == u"요금")
        return QString::number(wholeNumber(o.regi_pay) + wholeNumber(o.regi_pay_plus));
    return {}; // "번호" is the row's, "특이사항" always empty
}

// Both tables are static, so they can be built here before the base object exists.
CustomerDataSource::CustomerDataSource(QObject* parent)
    : ListGridModel<InfoListForCustomer>(GridColumn::list(allColumns(), defaultColumnWidths()),
                                         parent) {
    setText([](const InfoListForCustomer& o, const QString& title) {
        return valueForColumn(o, title);
    });
    // The id is the order number as text, which `findRowByRegiId` has to match in type.
    setRowId([](const InfoListForCustomer& o) { return QVariant(o.regi_id); });
    // The title is ignored: the raw level is given for whichever column is asked, not only the
    // status one.
    setRole(GridRole::Status,
            [](const InfoListForCustomer& o, const QString&) { return QVariant(o.regi_level); });
    // Carries the label alone, without the colours; other columns give an invalid QVariant,
    // meaning no badge.
    setRole(GridRole::Badge, [](const InfoListForCustomer& o, const QString& title) {
        return title == kStatus ? QVariant(badgeFor(o.regi_level).label) : QVariant();
    });
    // Applies to the whole row, and only for level "4"; a cancelled order ("5") is not muted.
    setRole(GridRole::Emphasis, [](const InfoListForCustomer& o, const QString&) {
        return o.regi_level == QLatin1String("4") ? QVariant(int(GridEmphasis::Muted)) : QVariant();
    });
}

QVariant CustomerDataSource::cell(int row, int column, int role) const {
    // Answered here because the text callback gets the order but not its row. With 3 rows, row 0
    // shows "3" and row 2 shows "1", so adding or removing a row renumbers others.
    if (role == Qt::DisplayRole && columns().at(column).title == kNumber)
        return QString::number(rowCount() - row);
    return ListGridModel<InfoListForCustomer>::cell(row, column, role);
}

std::optional<int> CustomerDataSource::findRowByRegiId(int regiId) const {
    // The number is turned into text first, 42 into "42", because the row ids are strings.
    const int row = rowOfId(QVariant(QString::number(regiId)));
    if (row < 0)
        return std::nullopt;
    return row;
}
