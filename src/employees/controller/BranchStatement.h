#pragma once

#include "model/GetInfo.h"
#include "platform/Cp949.h"
#include "platform/OrderedJson.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The money of one branch's monthly statement: the sums of its orders' fares, fuel and other
// costs (a text that is no whole number counts 0), each with its 10 % value-added tax. The extra
// fare is listed order by order but billed by none of these: the company server reads the billing
// record's keys this way. The screen, the statement file and the billing record all bill from
// these figures, so the amount due is the same wherever it is read.
struct StatementTotals {
    qint64 fare = 0;
    qint64 fuel = 0;
    qint64 misc = 0;

    static StatementTotals of(const QList<GetInfo>& orders);
    // 10 % of `sum`, rounded to the nearest won, halves away from zero (15 gives 2).
    static qint64 vat(qint64 sum);
    // The three sums and their taxes added.
    qint64 amountDue() const;

    bool operator==(const StatementTotals&) const = default;
};

namespace BranchStatement {

// Configuration keys of the statement's footer lines.
inline const QString kBankAccountKey = QStringLiteral("STATEMENT_BANK_ACCOUNT");
inline const QString kOfficePhoneKey = QStringLiteral("OFFICE_PHONE_NUMBER");
inline const QString kOfficeFaxKey = QStringLiteral("OFFICE_FAX_NUMBER");

// A company of the branch tree with its branches, each a name and an id.
struct BranchNode {
    QString id;
    QString name;
    bool operator==(const BranchNode&) const = default;
};
struct CompanyNode {
    QString id;
    QString name;
    QList<BranchNode> branches;
    bool operator==(const CompanyNode&) const = default;
};

// The companies and branches that have company-paid orders in `orders`, each in the order of
// its first such order; a branch is named after its last order (its latest name), a company
// after the order that names its first branch.
QList<CompanyNode> branchTree(const QList<GetInfo>& orders);

// The 23 statement columns, in order.
const QStringList& columns();
// The columns of money, written with thousands separators.
bool isAmountColumn(const QString& title);

// "1500-2718 / Fax:" and the office fax number, from the configuration.
QString contactLine();
// The bank, account number and holder, from the configuration.
QString bankAccountLine();

// The eight rows under the orders: 합계, V.A.T, 총계, an empty row, the amount due, an empty
// row, the bank-account line and the contact line; one cell per statement column. "추가요금"
// stays empty in all of them.
QList<QStringList> summaryRows(const StatementTotals& totals);

// "company(branch).csv" with every character a Windows file name cannot hold as "_".
QString fileName(const QString& company, const QString& branch);
// The path in `folder` for `name`, or, when `taken` (the files this download wrote) holds it,
// "name (2).csv" and so on; paths are compared without regard to letter case, as Windows names
// files. A file of the folder that this download did not write is replaced.
QString freePath(const QString& folder, const QString& name, const QStringList& taken);
// The file's text: the titles unquoted, then every row with each field quoted, lines joined by
// "\n", none after the last.
QString fileText(const QList<QStringList>& rows);
// The text in code page 949; a character the code page cannot hold, and a control character
// other than a tab or a line break, is written as "?" and named among the replaced characters.
Cp949::Replacing fileBytes(const QString& text);
// Characters as the user can tell them apart: a visible one as itself followed by its code point
// in brackets ("(U+1F600)"), an invisible one by its code point alone ("U+200B"); joined by ", ".
QString charactersText(const QStringList& characters);

// The billing record of a branch for the server, its thirteen keys in order; `billing_total` is
// the statement's amount due.
OrderedJson billingInfo(const QString& year, const QString& month, const QString& branchId,
                        const QString& startDate, const QString& endDate,
                        const StatementTotals& totals);

} // namespace BranchStatement
