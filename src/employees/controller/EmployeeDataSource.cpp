/*
 * Turns the desk's orders into grid cells: a column's title is mapped to a Field, which picks the
 * order's text, and from that come label, sort key and emphasis. New orders arrive in three steps:
 * prepareUpdate gathers rows, moment and viewer without changing the model, the work's run
 * computes the difference, and applyUpdate installs the result unless the model has moved on.
 * Elapsed times in cells, sort keys and highlights are all counted up to `m_builtAt`, so they
 * agree with each other until the next update.
 */
#include "employees/controller/EmployeeDataSource.h"

#include "model/DateTimeUtils.h"

#include "controller/LoginController.h"
#include "employees/controller/DeskOrderList.h"
#include "model/OrderLevel.h"
#include "platform/Registry.h"

#include <QHash>

// What a column shows, apart from its title. A new column needs a value here, its title in fieldOf
// and a case in valueOf; without the title it falls to Empty and stays blank.
enum class EmployeeDataSource::Field {
    Number,
    Date,
    PostDate,
    Reserve,
    Status,
    Elapsed,
    Type,
    BranchType,
    Company,
    Branch,
    Requester,
    Driver,
    CarType,
    CarNum,
    Departure,
    Arrival,
    DepartTime,
    ArriveTime,
    DepartKm,
    ArriveKm,
    PayType,
    Pay,
    Distance,
    RegiId,
    Empty, // "특이사항" and any title the grid does not know
};

namespace {
using Field = EmployeeDataSource::Field;

// The table is built once, on the first call, and then shared.
Field fieldOf(const QString& title) {
    static const QHash<QString, Field> fields = {
        {QStringLiteral("번호"), Field::Number},
        {QStringLiteral("운행날짜"), Field::Date},
        {QStringLiteral("접수날짜"), Field::PostDate},
        {QStringLiteral("출발예약"), Field::Reserve},
        {QStringLiteral("운행상태"), Field::Status},
        {QStringLiteral("경과시간"), Field::Elapsed},
        {QStringLiteral("운행구분"), Field::Type},
        {QStringLiteral("회원구분"), Field::BranchType},
        {QStringLiteral("업체명"), Field::Company},
        {QStringLiteral("지점명"), Field::Branch},
        {QStringLiteral("의뢰자명"), Field::Requester},
        {QStringLiteral("담당기사"), Field::Driver},
        {QStringLiteral("차량종류"), Field::CarType},
        {QStringLiteral("차량번호"), Field::CarNum},
        {QStringLiteral("출발지"), Field::Departure},
        {QStringLiteral("도착지"), Field::Arrival},
        {QStringLiteral("출발시간"), Field::DepartTime},
        {QStringLiteral("도착시간"), Field::ArriveTime},
        {QStringLiteral("출발Km"), Field::DepartKm},
        {QStringLiteral("도착Km"), Field::ArriveKm},
        {QStringLiteral("결제방법"), Field::PayType},
        {QStringLiteral("요금"), Field::Pay},
        {QStringLiteral("거리"), Field::Distance},
        {QStringLiteral("접수번호"), Field::RegiId},
    };
    return fields.value(title, Field::Empty);
}

// The cell text of a field, "번호" aside (it depends on the row, not on the order).
QString valueOf(const GetInfo& o, Field field, const QDateTime& builtAt) {
    switch (field) {
    case Field::Date:
        return o.regi_date;
    case Field::PostDate:
        return EmployeeDataSource::postDateText(o.regi_post_date);
    case Field::Reserve:
        return o.regi_reserve_dt;
    // The bare code; shownText puts the label in its place for the grid.
    case Field::Status:
        return o.regi_level;
    case Field::Elapsed:
        // Time runs only for orders at level "1"; all others get an empty text, which
        // elapsedMinutes turns into -1.
        return o.regi_level == u"1" ? EmployeeDataSource::elapsedText(o.elapsed, builtAt)
                                    : QString();
    case Field::Type:
        return o.regi_type;
    case Field::BranchType:
        return o.regi_branch_type;
    case Field::Company:
        return o.regi_company;
    case Field::Branch:
        return o.regi_company_branch;
    case Field::Requester:
        return o.regi_name;
    case Field::Driver:
        return o.user_name;
    case Field::CarType:
        return o.regi_car_type;
    case Field::CarNum:
        return o.regi_car_num;
    case Field::Departure:
        return o.regi_d_address;
    case Field::Arrival:
        return o.regi_a_address;
    case Field::DepartTime:
        return o.regi_depart_time;
    case Field::ArriveTime:
        return o.regi_arrive_time;
    case Field::DepartKm:
        return o.regi_depart_km;
    case Field::ArriveKm:
        return o.regi_arrive_km;
    case Field::PayType:
        return o.regi_pay_type;
    case Field::Pay:
        return o.regi_pay;
    case Field::Distance:
        return o.distance;
    case Field::RegiId:
        return QString::number(o.regi_id);
    // Named instead of covered by a default, so that a compiler can warn when a new Field has no
    // case.
    case Field::Number:
    case Field::Empty:
        break;
    }
    return {};
}

// Compares text, not a number: empty and exactly "0" count as unpriced.
bool isUnpriced(const GetInfo& o) {
    return o.regi_pay.isEmpty() || o.regi_pay == u"0";
}

// Without a login controller or a logged-in user the answer is no, so unpriced orders are not
// marked.
bool isAdministrator() {
    const LoginController* login = Registry::instance().peek<LoginController>();
    return login && login->user() && login->user()->user_level == 1;
}
} // namespace

EmployeeDataSource::EmployeeDataSource(DeskOrderList& controller, QObject* parent)
    : ListGridModel(
          GridColumn::list(DeskOrderList::allColumns(), DeskOrderList::defaultColumnWidths()),
          parent),
      m_controller(controller) {
    // Resolved once, in the order of the columns given to the base class, so a column's index
    // finds its Field in `m_fields` without a lookup by title for each cell.
    for (const QString& title : DeskOrderList::allColumns())
        m_fields.append(fieldOf(title));
    setRowId([](const GetInfo& o) { return o.regi_id; });
}

// Tells whether a row would look the same at both moments. For an order waiting since 10:00:00,
// 10:05:10 and 10:05:40 both show 00:05 and the row is unchanged; at 10:06:05 it shows 00:06 and
// differs.
EmployeeDataSource::Same EmployeeDataSource::sameRow(const QDateTime& before,
                                                     const QDateTime& after) {
    const bool sameMoment = before == after;
    // Converted once here and captured by value, so the comparison of many rows does not repeat
    // the conversion.
    const qint64 beforeSecs = before.toSecsSinceEpoch(), afterSecs = after.toSecsSinceEpoch();
    return [sameMoment, beforeSecs, afterSecs](const GetInfo& a, const GetInfo& b) {
        if (!(a == b))
            return false;
        // A waiting order's elapsed time moves on with the clock.
        return sameMoment || a.regi_level != u"1" ||
               elapsedText(a.elapsed, beforeSecs) == elapsedText(b.elapsed, afterSecs);
    };
}

// Const: the moment and the viewer travel in the Update and reach the members in applyUpdate, so
// an update that is dropped leaves the shown rows as they were.
EmployeeDataSource::Update EmployeeDataSource::prepareUpdate(QList<GetInfo> orders) const {
    Update update{prepare(std::move(orders)), m_controller.now(), isAdministrator()};
    const Same same = sameRow(m_builtAt, update.builtAt);
    // Marking unpriced orders depends on who looks: another user changes every such row.
    const bool sameViewer = update.administrator == m_administrator;
    // The new rows sort by their elapsed times as of the moment they are built for.
    if (update.work.sorter)
        update.work.sorter = sorterOf(sortCellsAt(update.builtAt), update.work.sortedBy);
    // Captures copies because the function is kept in the Update and runs after this method has
    // returned; the inner one may use references as it serves a single call. Rows are paired by
    // `regi_id`. Testing the price of `x` alone is enough, since same() has already found both
    // orders equal.
    update.work.differ = [same, sameViewer](const QList<GetInfo>& a, const QList<GetInfo>& b) {
        return GridChange::between(
            a, b, [](const GetInfo& o) { return o.regi_id; },
            [&same, sameViewer](const GetInfo& x, const GetInfo& y) {
                return same(x, y) && (sameViewer || !isUnpriced(x));
            });
    };
    return update;
}

bool EmployeeDataSource::applyUpdate(Update&& update, const GridChange& change) {
    // The change was computed against the rows of that revision and would not fit others. On false
    // nothing has been touched, and the caller has to prepare again.
    if (update.work.revision != revision())
        return false;
    // Set before apply, so that a cell read while the rows are exchanged already uses the new
    // moment and viewer.
    m_builtAt = update.builtAt;
    m_administrator = update.administrator;
    return apply(std::move(update.work), change);
}

// All three steps in one go on the calling thread, for callers that do not split the work.
void EmployeeDataSource::updateDataGridRows(const QList<GetInfo>& orders) {
    Update update = prepareUpdate(orders);
    const GridChange change = update.work.run();
    applyUpdate(std::move(update), change);
}

// Adds up flags: a row at level "4" is muted in every column, and its number cell can be
// highlighted on top of that.
int EmployeeDataSource::emphasis(const GetInfo& order, Field field) const {
    int flags = order.regi_level == u"4" ? GridEmphasis::Muted : GridEmphasis::None;
    // An order that is not waiting has no elapsed text and yields -1 minutes, which stays below a
    // threshold of zero or more.
    if (field == Field::Elapsed &&
        elapsedMinutes(valueOf(order, field, m_builtAt)) >= kStrongElapsedMinutes)
        flags |= GridEmphasis::Highlight | GridEmphasis::Strong;
    else if (field == Field::Number && m_administrator && isUnpriced(order))
        flags |= GridEmphasis::Highlight;
    return flags;
}

QVariant EmployeeDataSource::cell(int row, int column, int role) const {
    // Dereferenced unchecked, so `row` has to be a valid one; a column outside the list merely
    // becomes Empty.
    const GetInfo& order = *recordAt(row);
    const Field field = m_fields.value(column, Field::Empty);
    switch (role) {
    case Qt::DisplayRole:
        return shownText(order, field, row, rowCount(), m_builtAt);
    case GridRole::RowId:
        return order.regi_id;
    case GridRole::Status:
        return order.regi_level;
    case GridRole::Badge:
        // Only the status column has a badge; GridRole::Status, by contrast, gives the code in
        // every column.
        return field == Field::Status ? QVariant(statusLabel(order.regi_level)) : QVariant();
    case GridRole::Emphasis:
        return emphasis(order, field);
    case GridRole::SortKey:
        return sortKey(order, field, row, rowCount(), m_builtAt);
    default:
        return {};
    }
}

QString EmployeeDataSource::shownText(const GetInfo& order, Field field, int row, int rowCount,
                                      const QDateTime& builtAt) {
    // Numbers count down: of 10 rows the first shows 10 and the last 1. They follow the position,
    // so the same order gets another number when rows are added or sorted.
    if (field == Field::Number)
        return QString::number(rowCount - row);
    if (field == Field::Status)
        return statusLabel(order.regi_level);
    return valueOf(order, field, builtAt);
}

// Gives a key where the shown text would sort wrongly; for other fields it is an invalid QVariant,
// and sortCellsAt passes the shown text along beside it.
QVariant EmployeeDataSource::sortKey(const GetInfo& order, Field field, int row, int rowCount,
                                     const QDateTime& builtAt) {
    switch (field) {
    case Field::Number:
        return rowCount - row;
    // The stored text still has the year, which the cell drops; by the shown text 12-31 would come
    // after 01-01 of the following year.
    case Field::PostDate:
        return order.regi_post_date;
    case Field::Status:
        return order.regi_level;
    // As text "100:05" would sort before "99:10"; as minutes they are 6005 and 5950.
    case Field::Elapsed:
        return elapsedMinutes(valueOf(order, field, builtAt));
    default:
        return {};
    }
}

// The returned function holds its own copies of the fields and the moment and does not refer to
// the model, so prepareUpdate can hand it on within the Update.
EmployeeDataSource::SortCells EmployeeDataSource::sortCellsAt(const QDateTime& builtAt) const {
    return [fields = m_fields, builtAt](const GetInfo& order, int row, int rowCount, int column) {
        const Field field = fields.value(column, Field::Empty);
        return std::pair(sortKey(order, field, row, rowCount, builtAt),
                         shownText(order, field, row, rowCount, builtAt));
    };
}

// Sorts what is on display by the moment it was built for, not by the current time, so that order
// and shown elapsed times match.
EmployeeDataSource::SortCells EmployeeDataSource::sortCells() const {
    return sortCellsAt(m_builtAt);
}

// Searches from the top in the current row order; the result holds only until the rows change.
std::optional<int> EmployeeDataSource::findRowByRegiId(int regiId) const {
    const QList<GetInfo>& orders = records();
    for (qsizetype i = 0; i < orders.size(); ++i)
        if (orders.at(i).regi_id == regiId)
            return int(i);
    return std::nullopt;
}

// Works on a single order without a row, so "번호" gives an empty text, and the status column gives
// its code, not the label.
QString EmployeeDataSource::valueForColumn(const GetInfo& order, const QString& title,
                                           const QDateTime& now) {
    return valueOf(order, fieldOf(title), now);
}

// An unknown code gets a general label here, whereas the notification cards show the code itself.
QString EmployeeDataSource::statusLabel(const QString& code) {
    return orderLevelLabel(code).value_or(QStringLiteral("기타상황"));
}

// The empty check comes first to spare converting `now` for orders without a start.
QString EmployeeDataSource::elapsedText(const QString& since, const QDateTime& now) {
    return since.isEmpty() ? QString() : elapsedText(since, now.toSecsSinceEpoch());
}

QString EmployeeDataSource::elapsedText(const QString& since, qint64 nowSecs) {
    if (since.isEmpty())
        return {};
    // Compared on every refresh for each waiting order, so the server's own form is read by hand
    // (a local QDateTime looks at the machine's zone file at each conversion).
    std::optional<qint64> startSecs = DateTimeUtils::localSecsSinceEpoch(since);
    if (!startSecs) {
        // Other forms are tried in turn, ISO first and then the one with a space; if none fits,
        // the text is empty, just as for a missing start.
        QDateTime start = QDateTime::fromString(since, Qt::ISODateWithMs);
        if (!start.isValid())
            start = QDateTime::fromString(since, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!start.isValid())
            return {};
        startSecs = start.toSecsSinceEpoch();
    }
    // A start later than `now`, as when two clocks disagree, counts as zero. Hours do not wrap at
    // a day: 93900 seconds give "26:05", and from 100 hours on the text grows wider.
    const qint64 seconds = std::max<qint64>(0, nowSecs - *startSecs);
    const qint64 hours = seconds / 3600;
    const qint64 minutes = (seconds / 60) % 60;
    return QStringLiteral("%1:%2")
        .arg(hours, 2, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'));
}

// Reads back what elapsedText writes: "26:05" is 1565 minutes. Text without a colon gives -1 and
// so sorts below "00:00"; a part that is not a number counts as 0.
int EmployeeDataSource::elapsedMinutes(const QString& text) {
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0)
        return -1;
    bool hoursOk = false;
    bool minutesOk = false;
    const int hours = text.left(colon).toInt(&hoursOk);
    const int minutes = text.mid(colon + 1).toInt(&minutesOk);
    return (hoursOk ? hours : 0) * 60 + (minutesOk ? minutes : 0);
}

// Cutting 11 characters from position 5 takes "MM-dd HH:mm" out of "yyyy-MM-dd HH:mm:ss", without
// year and seconds.
QString EmployeeDataSource::postDateText(const QString& postDate) {
    // Drawn for every visible row at each paint: the server's own form is checked and cut by hand
    // rather than through a local QDateTime, which looks at the machine's zone file each time.
    if (DateTimeUtils::readLocalStamp(postDate))
        return postDate.mid(5, 11);
    // Reached when readLocalStamp does not accept the text; what cannot be parsed here either
    // shows as an empty cell.
    const QDateTime other = QDateTime::fromString(postDate, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return other.isValid() ? other.toString(QStringLiteral("MM-dd HH:mm")) : QString();
}
