/*
 * Builds canned JSON for two services, in two steps each. Row helpers return editable
 * QJsonObjects; the test gathers them in a QJsonArray, and directory() or callLogReply() wraps
 * that array in its service's envelope and serializes it to compact bytes. The helpers keep no
 * state between calls, so equal arguments give equal replies.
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
    // The ids stay 3 and 8 whatever company or branchType is passed, so members with different
    // company names still share them. The memo follows the id: userId 42 gives "memo 42".
    QJsonObject m{{QStringLiteral("user_id"), userId},
                  {QStringLiteral("CompanyID"), 3},
                  {QStringLiteral("BranchID"), 8},
                  {QStringLiteral("CompanyName"), company},
                  {QStringLiteral("BranchType"), branchType},
                  {QStringLiteral("BranchName"), QStringLiteral("강남지점")},
                  {QStringLiteral("user_name"), name},
                  {QStringLiteral("user_memo"), QStringLiteral("memo %1").arg(userId)}};
    // Only a null QString drops the key; an empty but non-null phone is kept as "".
    if (!phone.isNull())
        m.insert(QStringLiteral("user_phone_number"), phone);
    // The level is stored as a number: "2" becomes 2, and text that is not an integer becomes 0.
    if (!level.isEmpty())
        m.insert(QStringLiteral("CompanyLevel"), level.toInt());
    return m;
}

inline QByteArray directory(const QJsonArray& members) {
    // An empty array still yields a successful reply, with infoData as [].
    return QJsonDocument(QJsonObject{{QStringLiteral("success"), true},
                                     {QStringLiteral("infoData"), members}})
        .toJson(QJsonDocument::Compact);
}

inline const QString kDirectoryPath = QStringLiteral("/companies/getCompanyInfo");

// One inbound call as the call-log provider lists it.
inline QJsonObject inboundCall(int no, const QString& time, const QString& src,
                               const QString& dst = QStringLiteral("0212345678")) {
    return QJsonObject{{QStringLiteral("NO"), no},
                       {QStringLiteral("TIME"), time},
                       {QStringLiteral("SRC"), src},
                       {QStringLiteral("DST"), dst},
                       {QStringLiteral("DURATION"), QStringLiteral("35")},
                       {QStringLiteral("STATUS"), QStringLiteral("ANSWERED")},
                       {QStringLiteral("CHANNEL"), QStringLiteral("SIP/1")},
                       {QStringLiteral("DSTCHANNEL"), QStringLiteral("SIP/200")},
                       {QStringLiteral("ENDTIME"), time},
                       {QStringLiteral("APPDATA"), QString()}};
}

// One line's answer of the call-log provider.
inline QByteArray callLogReply(const QJsonArray& calls) {
    // total is a string while page and numperpage are numbers. It follows the array, so two calls
    // give "2" and none gives "0", still with SVC_RT "0000". Rows are not paged: 31 calls all land
    // in DATAS.
    return QJsonDocument(
               QJsonObject{{QStringLiteral("SVC_RT"), QStringLiteral("0000")},
                           {QStringLiteral("SVC_MSG"), QStringLiteral("OK")},
                           {QStringLiteral("LISTINFO"),
                            QJsonObject{{QStringLiteral("page"), 1},
                                        {QStringLiteral("numperpage"), 30},
                                        {QStringLiteral("total"), QString::number(calls.size())}}},
                           {QStringLiteral("DATAS"), calls}})
        .toJson(QJsonDocument::Compact);
}

} // namespace LookupFixtures
