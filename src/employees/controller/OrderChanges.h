#pragma once

#include <QList>
#include <QString>

struct GetInfo;
struct ChangedInfo;

// One field that someone else changed in an order since the desk loaded it.
struct ChangedRow {
    QString label;
    QString before;
    QString after;

    bool operator==(const ChangedRow&) const = default;
};

// The fields of the conflict dialog in its order, only those whose texts differ between the
// order as last fetched and the server's copy; levels as their labels, the server's reservation
// moment in local time like the fetched one.
QList<ChangedRow> changedRows(const GetInfo& before, const ChangedInfo& after);

// The conflict dialog's label of a status code; any other text as it is.
QString changedLevelLabel(const QString& code);
