/*
 * Turns a branch's orders into the parts of its monthly statement: the summed charges with their
 * taxes, the footer rows, the CSV text and bytes, the path of the file and the record sent for
 * billing. StatementTotals is computed from the orders first, and both the footer and the billing
 * record take their amounts from it. For a file, the rows pass through fileText and then
 * fileBytes, while the result of fileName goes to freePath. No results are kept between calls; the
 * footer's bank and contact lines are read from the configuration whenever they are built.
 */
#include "employees/controller/BranchStatement.h"

#include "controller/InputFormatters.h"
#include "model/FareNumbers.h"
#include "platform/Config.h"
#include "platform/Csv.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <algorithm>

namespace {
// Positions of the footer cells among the statement columns.
enum Column : int { Label = 15, Caption = 16, Fare = 17, Fuel = 19, Misc = 20 };
} // namespace

StatementTotals StatementTotals::of(const QList<GetInfo>& orders) {
    StatementTotals t;
    for (const GetInfo& o : orders) {
        t.fare += amountOrZero(o.regi_pay);
        t.fuel += amountOrZero(o.regi_fuel);
        t.misc += amountOrZero(o.regi_misc);
    }
    return t;
}

qint64 StatementTotals::vat(qint64 sum) {
    // Integer division truncates toward zero, so the half is added to the magnitude and the sign
    // put back afterwards: -15 gives 20 / 10 = 2 and so -2, where (-15 + 5) / 10 would give -1.
    const qint64 magnitude = sum < 0 ? -sum : sum;
    const qint64 tax = (magnitude + 5) / 10;
    return sum < 0 ? -tax : tax;
}

qint64 StatementTotals::amountDue() const {
    // Each sum is taxed and rounded by itself. With 15 in all three the result is 3 * (15 + 2) =
    // 51, while taxing the joined 45 would give 50.
    return fare + vat(fare) + fuel + vat(fuel) + misc + vat(misc);
}

namespace BranchStatement {

QList<CompanyNode> branchTree(const QList<GetInfo>& orders) {
    QList<CompanyNode> companies;
    // The hashes hold list positions, not pointers, because appending to a list may move its
    // elements.
    QHash<QString, qsizetype> companyAt;
    QHash<QString, QPair<qsizetype, qsizetype>> branchAt;
    for (const GetInfo& o : orders) {
        if (o.regi_pay_type != u"업체결제")
            continue;
        auto company = companyAt.constFind(o.company_id);
        if (company == companyAt.constEnd()) {
            company = companyAt.insert(o.company_id, companies.size());
            companies.append({o.company_id, o.regi_company, {}});
        }
        // Taken after the append above, which may have moved the nodes; nothing is appended to
        // companies again before the next order.
        CompanyNode& node = companies[*company];
        const auto branch = branchAt.constFind(o.branch_id);
        if (branch == branchAt.constEnd()) {
            // The size is read before the append below, so it is the index the new branch is about
            // to get.
            branchAt.insert(o.branch_id, {*company, node.branches.size()});
            node.branches.append({o.branch_id, o.regi_company_branch});
        } else {
            companies[branch->first].branches[branch->second].name = o.regi_company_branch;
        }
        if (node.branches.constFirst().id == o.branch_id)
            node.name = o.regi_company;
    }
    return companies;
}

const QStringList& columns() {
    // The Column values count into this list: a title inserted before "잡비" shifts the footer cells
    // unless the enum moves with it.
    static const QStringList titles = {
        QStringLiteral("번호"),     QStringLiteral("운행날짜"),  QStringLiteral("운행구분"),
        QStringLiteral("업체명"),   QStringLiteral("지점명"),    QStringLiteral("의뢰자명"),
        QStringLiteral("담당기사"), QStringLiteral("차량종류"),  QStringLiteral("차량번호"),
        QStringLiteral("출발지"),   QStringLiteral("도착지"),    QStringLiteral("거리"),
        QStringLiteral("출발시간"), QStringLiteral("도착시간"),  QStringLiteral("출발Km"),
        QStringLiteral("도착Km"),   QStringLiteral("편도/왕복"), QStringLiteral("청구요금"),
        QStringLiteral("추가요금"), QStringLiteral("주유비"),    QStringLiteral("잡비"),
        QStringLiteral("고객메모"), QStringLiteral("사무실메모")};
    return titles;
}

bool isAmountColumn(const QString& title) {
    return title == u"청구요금" || title == u"추가요금" || title == u"주유비" || title == u"잡비";
}

QString contactLine() {
    return Config::value(kOfficePhoneKey, QStringLiteral("1500-2718")) + QStringLiteral(" / Fax:") +
           Config::value(kOfficeFaxKey);
}

QString bankAccountLine() {
    return Config::value(kBankAccountKey);
}

QList<QStringList> summaryRows(const StatementTotals& t) {
    const auto row = [](std::initializer_list<std::pair<int, QString>> cells) {
        // Full width from the start, so every column index is valid and row({}) gives a blank row
        // as wide as an order's.
        QStringList r(columns().size());
        for (const auto& [column, text] : cells)
            r[column] = text;
        return r;
    };
    // The three cells of the "총계" row add up to amountDue(), which rounds each sum in the same
    // way.
    const auto withTax = [](qint64 sum) { return sum + StatementTotals::vat(sum); };
    const auto vat = &StatementTotals::vat;
    return {
        row({{Caption, QStringLiteral("합계")},
             {Fare, StringNumberFormatter::amount(t.fare)},
             {Fuel, StringNumberFormatter::amount(t.fuel)},
             {Misc, StringNumberFormatter::amount(t.misc)}}),
        row({{Caption, QStringLiteral("V.A.T")},
             {Fare, StringNumberFormatter::amount(vat(t.fare))},
             {Fuel, StringNumberFormatter::amount(vat(t.fuel))},
             {Misc, StringNumberFormatter::amount(vat(t.misc))}}),
        row({{Caption, QStringLiteral("총계")},
             {Fare, StringNumberFormatter::amount(withTax(t.fare))},
             {Fuel, StringNumberFormatter::amount(withTax(t.fuel))},
             {Misc, StringNumberFormatter::amount(withTax(t.misc))}}),
        row({}),
        row({{Label, QStringLiteral("청구금액:")},
             {Caption, StringNumberFormatter::amount(t.amountDue())},
             {Fare, QStringLiteral("원")}}),
        row({}),
        row({{Label, bankAccountLine()}}),
        row({{Label, contactLine()}}),
    };
}

QString fileName(const QString& company, const QString& branch) {
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    // "A/B" and "C" give "A_B(C).csv". Different names can therefore end up as one file name,
    // which freePath tells apart.
    QString name = company + u'(' + branch + QStringLiteral(").csv");
    for (QChar& c : name)
        // Control characters are no more welcome in a file name than the reserved ones.
        if (forbidden.contains(c) || c.unicode() < 0x20)
            c = u'_';
    return name;
}

QString freePath(const QString& folder, const QString& name, const QStringList& taken) {
    const QDir dir(folder);
    const QFileInfo info(name);
    // The base runs up to the last dot, so a second "A.B(C).csv" becomes "A.B(C) (2).csv".
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    QString path = dir.filePath(name);
    // Whole paths are compared, so `taken` has to hold paths built from the same folder. The disk
    // is not consulted.
    for (int n = 2; taken.contains(path, Qt::CaseInsensitive); ++n)
        path = dir.filePath(QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix));
    return path;
}

QString fileText(const QList<QStringList>& rows) {
    QString text = Csv::write({columns()});
    if (!rows.isEmpty())
        text += u'\n' + Csv::write(rows, QStringLiteral("\n"), Csv::Quoting::Always);
    return text;
}

Cp949::Replacing fileBytes(const QString& text) {
    // The code page holds NUL and the other control characters, but a spreadsheet cuts a cell
    // or a line at them: they are not written either. Tabs and line breaks are a cell's own.
    QString writable = text;
    QStringList controls;
    for (QChar& c : writable) {
        if (c.category() != QChar::Other_Control || c == u'\t' || c == u'\n' || c == u'\r')
            continue;
        if (!controls.contains(QString(c)))
            controls.append(QString(c));
        // Replaced before encoding, so the encoder meets an ordinary "?" and has nothing to
        // report; that is why these characters are added to its list below.
        c = u'?';
    }
    Cp949::Replacing encoded = Cp949::encodeReplacing(writable);
    if (controls.isEmpty())
        return encoded;
    // Named together, in the order they first occur.
    encoded.replaced += controls;
    // Positions are looked up in the original text, since the control characters are gone from the
    // writable copy.
    std::stable_sort(
        encoded.replaced.begin(), encoded.replaced.end(),
        [&text](const QString& a, const QString& b) { return text.indexOf(a) < text.indexOf(b); });
    return encoded;
}

QString charactersText(const QStringList& characters) {
    QStringList named;
    for (const QString& c : characters) {
        // A surrogate pair becomes one code point here; an empty string would count as code 0.
        const char32_t code = c.toUcs4().value(0);
        const QString point =
            QStringLiteral("U+%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
        // A space character counts as printable, so it needs the second test: U+00A0 is named by
        // its code point alone.
        const bool visible = QChar::isPrint(code) && !QChar::isSpace(code);
        named.append(visible ? c + QStringLiteral(" (") + point + u')' : point);
    }
    return named.join(QStringLiteral(", "));
}

OrderedJson billingInfo(const QString& year, const QString& month, const QString& branchId,
                        const QString& startDate, const QString& endDate,
                        const StatementTotals& t) {
    using T = StatementTotals;
    OrderedJson o = OrderedJson::object();
    o.insert(QStringLiteral("billing_year"), year);
    o.insert(QStringLiteral("billing_month"), month);
    o.insert(QStringLiteral("branch_id"), branchId);
    o.insert(QStringLiteral("start_date"), startDate);
    o.insert(QStringLiteral("end_date"), endDate);
    o.insert(QStringLiteral("billing_fare"), t.fare);
    // The taxes come from the same function amountDue() uses, so the three sums and three taxes in
    // the record add up to its total.
    o.insert(QStringLiteral("billing_vat"), T::vat(t.fare));
    o.insert(QStringLiteral("billing_fuel"), t.fuel);
    o.insert(QStringLiteral("billing_fuel_vat"), T::vat(t.fuel));
    o.insert(QStringLiteral("billing_misc"), t.misc);
    o.insert(QStringLiteral("billing_misc_vat"), T::vat(t.misc));
    o.insert(QStringLiteral("billing_total"), t.amountDue());
    // The whole amount due is entered as still outstanding.
    o.insert(QStringLiteral("outstanding_amount"), t.amountDue());
    return o;
}

} // namespace BranchStatement
