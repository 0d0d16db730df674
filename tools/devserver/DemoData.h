#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

// The demo server's data, kept in memory for one run.
struct DemoUser {
    QJsonObject record; // the user record as the sign-in answers it
    QString password;

    int id() const { return record.value(QStringLiteral("user_id")).toInt(); }
    QString phoneDigits() const;
    bool isOffice() const { return record.value(QStringLiteral("CompanyLevel")).toInt() == 0; }
};

struct DemoNotice {
    int id = 0;
    QString title;
    QString content;
    int writer = 0;
    QDateTime created;
    int postType = 0;
};

class DemoData {
public:
    DemoData();

    QList<DemoUser> users;
    QList<DemoNotice> notices;
    QSet<QPair<int, int>> readMarks;  // (user id, notice id)
    QHash<QString, QString> smsCodes; // phone digits -> code sent
    QSet<QString> verifiedPhones;     // digits whose code was accepted

    DemoUser* userByPhone(const QString& phone);
    DemoUser* userById(int id);
    // The notices a user sees, newest first, each with its read mark.
    QJsonObject noticesFor(int userId, bool isOffice) const;
    int nextNoticeId() const;

    static QString digits(const QString& phone);
};
