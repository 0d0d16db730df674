/*
 * Sets up three list models, giving each its rules for cell text and row id before it starts
 * following a reactive list. The two name models share one helper that reads both values from a
 * map entry by key, while the member model reads fields of its own row type and chooses by column
 * title.
 */
#include "employees/controller/RegisterDataSources.h"

#include "controller/InputFormatters.h"

namespace {
// One column of entries shown by `key` and known by `idKey`.
void entryColumn(ListGridModel<QVariantMap>& model, const QString& key, const QString& idKey) {
    model.setText(
        [key](const QVariantMap& entry, const QString&) { return entry.value(key).toString(); });
    model.setRowId([idKey](const QVariantMap& entry) { return entry.value(idKey); });
}
} // namespace

CompanyNameDataSource::CompanyNameDataSource(const RxList<QVariantMap>& companies, QObject* parent)
    : ListGridModel<QVariantMap>({GridColumn{QStringLiteral("업체명")}}, parent) {
    entryColumn(*this, QStringLiteral("companyName"), QStringLiteral("companyId"));
    follow(companies);
}

BranchNameDataSource::BranchNameDataSource(const RxList<QVariantMap>& branches, QObject* parent)
    : ListGridModel<QVariantMap>({GridColumn{QStringLiteral("지점명")}}, parent) {
    entryColumn(*this, QStringLiteral("branchName"), QStringLiteral("branchId"));
    follow(branches);
}

CompanyDataSource::CompanyDataSource(const RxList<InfoDatum>& members, QObject* parent)
    : ListGridModel<InfoDatum>(
          {GridColumn{QStringLiteral("성함"), 100}, GridColumn{QStringLiteral("연락처"), 130}},
          parent) {
    setText([](const InfoDatum& m, const QString& title) {
        // Titles are compared as text, so this literal must match the one in the column list
        // above; any other title gets the formatted phone number.
        if (title == QStringLiteral("성함"))
            return m.user_name;
        return NumberFormatter().format(m.user_phone_number);
    });
    setRowId([](const InfoDatum& m) { return QVariant(m.user_id); });
    follow(members);
}
