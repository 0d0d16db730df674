/*
 * Builds the JSON a fake server gives for a member lookup: member makes one entry, directory wraps
 * an array of them in a success reply, and kDirectoryPath is the address path for such replies.
 */
#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

// Small member-directory replies for the lookup controllers' tests.
namespace LookupFixtures {

// One member as the server lists it; `level` empty leaves CompanyLevel out.
inline QJsonObject member(int userId, const QString& name, const QString& phone,
                          const QString& level,
                          const QString& branchType = QStringLiteral("일반업체"),
                          const QString& company = QStringLiteral("한빛물류")) {
    QJsonObject m{{QStringLiteral("user_id"), userId},
                  {QStringLiteral("CompanyID"), 3},
                  {QStringLiteral("BranchID"), 8},
                  {QStringLiteral("CompanyName"), company},
                  {QStringLiteral("BranchType"), branchType},
                  {QStringLiteral("BranchName"), QStringLiteral("강남지점")},
                  {QStringLiteral("user_name"), name},
                  {QStringLiteral("user_memo"), QStringLiteral("memo %1").arg(userId)}};
    // Null and empty differ here: a null QString leaves the key out, while an empty one that is
    // not null is sent as "".
    if (!phone.isNull())
        m.insert(QStringLiteral("user_phone_number"), phone);
    // "2" goes out as the number 2; text that is not a number would go out as 0, which is what
    // toInt gives on failure.
    if (!level.isEmpty())
        m.insert(QStringLiteral("CompanyLevel"), level.toInt());
    return m;
}

inline QByteArray directory(const QJsonArray& members) {
    return QJsonDocument(QJsonObject{{QStringLiteral("success"), true},
                                     {QStringLiteral("infoData"), members}})
        .toJson(QJsonDocument::Compact);
}

inline const QString kDirectoryPath = QStringLiteral("/companies/getCompanyInfo");

} // namespace LookupFixtures
