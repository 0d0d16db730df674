#pragma once

#include "FakeServer.h"
#include "LookupFixtures.h"
#include "employees/controller/AddNewCompanyController.h"
#include "employees/controller/CompanyInfoController.h"
#include "model/InfoDatum.h"
#include "platform/Registry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QVariantMap>

// A small company register and member directory for the register page's tests: the office
// (company 1 with branch 2 "외부기사") and a customer (company 10 "한빛렌터카" with branches 11
// "강남지점" and 12 "분당지점"; members 3 "박고객" and 4 "최현우" in 11, 5 "정미영" in 12).
namespace RegisterFixtures {

inline const QString kRegisterPath = QStringLiteral("/companies/getAllCompanyInfo");
// The member directory is the lookups' own: one name, so that both sets of fixtures can be in use.
using LookupFixtures::kDirectoryPath;
inline const QString kLabelsPath = QStringLiteral("/companies/checkHasAdditionalInfo");
inline const QString kAddCompany = QStringLiteral("/companies/addNewCompany");
inline const QString kAddBranch = QStringLiteral("/companies/addNewBranch");
inline const QString kAddUser = QStringLiteral("/users/addNewUser");
inline const QString kEditUser = QStringLiteral("/companies/editUser");
inline const QString kDelete = QStringLiteral("/users/deleteMember");

// The names of members, the values of one key of list entries, the first entry with a value.
template <typename Members> QStringList names(const Members& members) {
    QStringList out;
    for (const InfoDatum& m : members)
        out << m.user_name;
    return out;
}

template <typename Entries> QStringList column(const Entries& entries, const QString& key) {
    QStringList out;
    for (const QVariantMap& e : entries)
        out << e.value(key).toString();
    return out;
}

template <typename Entries>
QVariantMap entryNamed(const Entries& entries, const QString& key, const QString& name) {
    for (const QVariantMap& e : entries)
        if (e.value(key).toString() == name)
            return e;
    return {};
}

inline QByteArray envelope(const QJsonArray& rows) {
    return QJsonDocument(
               QJsonObject{{QStringLiteral("success"), true}, {QStringLiteral("infoData"), rows}})
        .toJson(QJsonDocument::Compact);
}

inline QJsonObject branchRow(int company, const QString& companyName, int level, int branch,
                             const QString& branchName, const QString& type) {
    return QJsonObject{
        {QStringLiteral("CompanyID"), company},
        {QStringLiteral("CompanyName"), companyName},
        {QStringLiteral("CompanyLevel"), level},
        {QStringLiteral("BranchID"), branch},
        {QStringLiteral("BranchName"), branchName},
        {QStringLiteral("BranchType"), type},
        {QStringLiteral("BranchAddress"), QStringLiteral("서울 강남구 테헤란로 427")},
        {QStringLiteral("BranchAddressLat"), QStringLiteral("37.5066")},
        {QStringLiteral("BranchAddressLong"), QStringLiteral("127.0538")},
        {QStringLiteral("upperAddrName"), QStringLiteral("서울")},
        {QStringLiteral("middleAddrName"), QStringLiteral("강남구")},
        {QStringLiteral("lowerAddrName"), QStringLiteral("삼성동")},
        {QStringLiteral("detailAddrName"), QStringLiteral("143-40")},
        {QStringLiteral("hasAdditionalInfo"), 0}};
}

// The office (company 1, branch 2) and a customer (company 10 with branches 11 and 12).
inline QByteArray registerRows() {
    return envelope({branchRow(1, QStringLiteral("드라벨론"), 0, 2, QStringLiteral("외부기사"),
                               QStringLiteral("외부기사")),
                     branchRow(10, QStringLiteral("한빛렌터카"), 1, 11, QStringLiteral("강남지점"),
                               QStringLiteral("계약업체")),
                     branchRow(10, QStringLiteral("한빛렌터카"), 1, 12, QStringLiteral("분당지점"),
                               QStringLiteral("계약업체"))});
}

// A member of company 10, branch 11. With `ownAddress` the member has an address of their own;
// without, the address an order starts from is the branch's.
inline QJsonObject member(int id, const QString& name, const QString& phone, bool ownAddress) {
    QJsonObject m{{QStringLiteral("user_id"), id},
                  {QStringLiteral("CompanyID"), 10},
                  {QStringLiteral("BranchID"), 11},
                  {QStringLiteral("CompanyName"), QStringLiteral("한빛렌터카")},
                  {QStringLiteral("BranchType"), QStringLiteral("계약업체")},
                  {QStringLiteral("BranchName"), QStringLiteral("강남지점")},
                  {QStringLiteral("user_position"), QStringLiteral("과장")},
                  {QStringLiteral("user_phone_number"), phone},
                  {QStringLiteral("user_name"), name},
                  {QStringLiteral("user_level"), 2},
                  {QStringLiteral("user_id_number"), QStringLiteral("900101-1234567")},
                  {QStringLiteral("user_drive_license"), QStringLiteral("123456789012")},
                  {QStringLiteral("CompanyLevel"), 1},
                  {QStringLiteral("user_regidate"), QStringLiteral("2023-01-16T02:00:00.000Z")},
                  {QStringLiteral("BranchAddress"), QStringLiteral("서울 강남구 테헤란로 427")}};
    if (ownAddress) {
        for (const auto& [key, value] : {std::pair{"user_address", "인천 연수구 컨벤시아대로 165"},
                                         {"one_of_address", "인천 연수구 컨벤시아대로 165"},
                                         {"user_address_lat", "37.3890"},
                                         {"user_address_long", "126.6440"},
                                         {"upperAddrName", "인천"},
                                         {"middleAddrName", "연수구"},
                                         {"lowerAddrName", "송도동"},
                                         {"detailAddrName", "24-5"}})
            m.insert(QString::fromUtf8(key), QString::fromUtf8(value));
    } else {
        for (const auto& [key, value] : {std::pair{"one_of_address", "서울 강남구 테헤란로 427"},
                                         {"upperAddrName", "서울"},
                                         {"middleAddrName", "강남구"},
                                         {"lowerAddrName", "삼성동"},
                                         {"detailAddrName", "143-40"}})
            m.insert(QString::fromUtf8(key), QString::fromUtf8(value));
    }
    return m;
}

inline QByteArray directoryRows() {
    QJsonObject other = member(5, QStringLiteral("정미영"), QStringLiteral("01055552002"), false);
    other.insert(QStringLiteral("BranchID"), 12);
    other.insert(QStringLiteral("BranchName"), QStringLiteral("분당지점"));
    return envelope({member(3, QStringLiteral("박고객"), QStringLiteral("01033333333"), true),
                     member(4, QStringLiteral("최현우"), QStringLiteral("01044441001"), false),
                     other});
}

// Serves the register and the directory and registers the directory and the company register
// as the office shell has them, once both have loaded. False when a load does not end.
inline bool registerLoaded(FakeServer& server, AddNewCompanyController*& companies,
                           CompanyInfoController*& directory) {
    server.setReply(kRegisterPath, 200, registerRows());
    server.setReply(kDirectoryPath, 200, directoryRows());
    server.setReply(kLabelsPath, 200, R"({"success":false})");
    directory = Registry::instance().put<CompanyInfoController>();
    QSignalSpy directoryLoaded(directory, &CompanyInfoController::updated);
    if (!directoryLoaded.wait(5000))
        return false;
    companies = Registry::instance().put<AddNewCompanyController>();
    AddNewCompanyController* c = companies;
    return QTest::qWaitFor([c] { return !c->isLoading() && !c->uniqueCompanyNames.isEmpty(); });
}

} // namespace RegisterFixtures
