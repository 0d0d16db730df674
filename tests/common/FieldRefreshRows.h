#pragma once

#include <QString>
#include <QTest>

#include <initializer_list>

// The rows of a table over the fetches that reload the open order: each field left alone, typed,
// and typed while a colleague changed it on the server, under each fetch in `triggers` (its
// index is the row's "trigger").
namespace FieldRefreshRows {

struct Field {
    const char* key;
    const char* server;
    const char* typed;
};

inline void add(std::initializer_list<Field> fields, std::initializer_list<const char*> triggers) {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("serverText");
    QTest::addColumn<QString>("typedText"); // empty: left alone
    QTest::addColumn<bool>("colleague");    // the server changed the typed field itself
    QTest::addColumn<int>("trigger");
    for (const Field& f : fields) {
        int t = 0;
        for (const char* trigger : triggers) {
            const QString where = QStringLiteral(" by ") + QString::fromUtf8(trigger);
            QTest::addRow("%s untouched%s", f.key, qPrintable(where))
                << f.key << f.server << QString() << false << t;
            QTest::addRow("%s typed%s", f.key, qPrintable(where))
                << f.key << f.server << QString::fromUtf8(f.typed) << false << t;
            QTest::addRow("%s typed, a colleague changed it%s", f.key, qPrintable(where))
                << f.key << f.server << QString::fromUtf8(f.typed) << true << t;
            ++t;
        }
    }
}

} // namespace FieldRefreshRows
