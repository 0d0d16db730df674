#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class QRandomGenerator;

// The demo server's data, kept in memory for one run.

// An address with its coordinates and the four parts the fares are looked up by.
struct DemoAddress {
    QString text;
    QString lat;
    QString lng;
    QString upper;
    QString middle;
    QString lower;
    QString detail;

    bool isEmpty() const { return text.isEmpty(); }
};

struct DemoCompany {
    int id = 0;
    QString name;
    int level = 1;               // 0 the office itself, 1 a customer company
    QStringList additionalNames; // labels of the company's extra order fields, at most six
};

struct DemoBranch {
    int id = 0;
    int companyId = 0;
    QString name;
    QString type; // "본사", "외부기사", "계약업체", "일반계약", "일반업체"
    DemoAddress address;
};

// A registered person: a customer company's user, office staff or a driver.
struct DemoMember {
    int id = 0;
    int companyId = 0;
    int branchId = 0;
    QString name;
    QString phone; // digits only
    QString position;
    int level = 1;
    QString memo;
    QString driveLicense; // digits only
    DemoAddress address;  // empty when the member has none of their own
    QDateTime registered;
    QString idNumber; // resident registration number, as entered
};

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

// A place the point-of-interest search finds.
struct DemoPlace {
    int id = 0;
    QString name;
    QString lat;
    QString lon;
    QString upper;
    QString middle;
    QString lower;
    QString firstNo;
    QString secondNo;
    QString roadName;
    QString buildingNo;
    QString roadAddress;
    QString bizUpper; // business category; empty for a plain address
    QString bizMiddle;
    QString telNo;
    QString zipCode;
    QString alsoKnownAs; // the short names people search for it by
};

// A fare from one address area to another; an empty part matches any.
struct DemoRegionalFare {
    int id = 0;
    QString startUpper, startMiddle, startLower, startDetail;
    QString endUpper, endMiddle, endLower, endDetail;
    int price = 0;
};

// One row of a distance fare table: from `fromKm` up to `toKm` kilometres costs `price`. The
// distance tables list it by `toKm`, the range tables by both bounds.
struct DemoDistanceFare {
    int id = 0;
    int fromKm = 0;
    int toKm = 0;
    int price = 0;
};

// One row of the day drivers' table by base time.
struct DemoTimeFare {
    int id = 0;
    int baseTime = 0;
    int before9 = 0;
    int after9 = 0;
};

// The delay minutes of one user level, as the administrators set them.
struct DemoDelay {
    int id = 0;
    int level = 0;
    int minutes = 0;
};

// One inbound call on an office line.
struct DemoCall {
    int line = 0; // 0 the first line, 1 the second
    int no = 0;
    QDateTime start;
    QString src;
    int seconds = 0;
    QString status;
};

class DemoData {
public:
    DemoData();

    // ---- Sign-in and notices ----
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

    // ---- Member register ----
    QList<DemoCompany> companies;
    QList<DemoBranch> branches;
    QList<DemoMember> members;

    DemoCompany* companyById(int id);
    DemoCompany* companyByName(const QString& name);
    DemoBranch* branchById(int id);
    DemoBranch* branchByName(int companyId, const QString& name);
    DemoMember* memberById(int id);
    DemoMember* memberByPhone(const QString& phone);
    // A driver: a member of one of the office's "외부기사" branches.
    bool isDriver(const DemoMember& member);
    int nextCompanyId() const;
    int nextBranchId() const;
    int nextMemberId() const;
    // The address an order starts from when the member is picked: their own, else their
    // branch's; empty when neither has one.
    DemoAddress pickupAddressOf(const DemoMember& member);

    // ---- Fares ----
    QList<DemoRegionalFare> regionalFares;       // the customers'
    QList<DemoRegionalFare> regionalDriverFares; // the drivers'
    // Distance fare tables by kind ("delivery", "designated", "chauffeur", "carrier"); the
    // tables of the key 0 are the base fares, other keys a branch's own.
    QHash<QString, QHash<int, QList<DemoDistanceFare>>> distanceFares;
    // The day drivers' tables by base time, keyed the same way.
    QHash<int, QList<DemoTimeFare>> timeFares;
    int nextFareRowId = 1;
    int nextRegionalFareId() const;

    // The most specific regional fare for the two areas; none when no row covers them.
    static std::optional<int> regionalFare(const QList<DemoRegionalFare>& fares,
                                           const DemoAddress& from, const DemoAddress& to);
    // The distance fare of a branch (its own table, else the base one); none for an unknown kind.
    std::optional<int> distanceFare(const QString& kind, int branchId, int km) const;

    // ---- Administration ----
    QList<DemoDelay> delays; // by level
    // Deletes the orders of these ids for good; returns how many there were.
    int deleteOrders(const QList<int>& ids);

    // ---- Orders ----
    // Each order as the order lists answer it, oldest first.
    QList<QJsonObject> orders;
    int nextOrderId = 1;
    int nextStopoverId = 1;

    // What is wrong with the body of a new order; empty when it can be stored.
    QString orderProblem(const QJsonObject& body);
    // Stores a checked order body as registered at `posted`; returns the stored order.
    QJsonObject addOrder(const QJsonObject& body, const QDateTime& posted);
    // Whether an order belongs to the recent orders of a car ("carNum": `number` is the car
    // number), a customer, a driver or an unknown caller (`number` is a phone number).
    // Moves a few of today's orders one status on (a driver takes a request, starts, arrives)
    // and now and then adds a new request, as a working day does; returns how many changed.
    int advanceDesk(const QDateTime& now);
    static bool orderConcerns(const QJsonObject& order, const QString& userId,
                              const QString& number, const QString& type);

    // ---- Orders changed on the desk ----
    QJsonObject* orderById(int id);
    // What is wrong with the body of an order update; empty when it can be applied.
    QString updateProblem(const QJsonObject& body);
    // Whether the order changed since the sender loaded it: `loaded` is its last change as the
    // list gave it (the customer side hands that text back unchanged) or as the desk reads it,
    // local time "yyyy-MM-dd HH:mm:ss"; empty for none.
    static bool changedSince(const QJsonObject& order, const QString& loaded);
    // A scheduled request time as the programs send it: local time "yyyy-MM-dd HH:mm" (the
    // office), or with seconds and milliseconds "yyyy-MM-dd HH:mm:ss.zzz" (the customer side),
    // or the server's own form as a list gave it; invalid for any other text.
    static QDateTime localMoment(const QString& text);
    // Applies a checked update; the sender (`myId`) becomes the last to change it, at `at`.
    void applyUpdate(QJsonObject& order, const QJsonObject& body, const QDateTime& at);
    // The order as a refused update returns it, with the company, branch and name of the one
    // who changed it last.
    QJsonObject changedInfo(const QJsonObject& order);
    // A colleague at the office changes the first open order the desk opens in a run (an
    // earlier reservation and a note in the office memo), so that saving it meets a real
    // conflict. True when this order was the one.
    bool changeUnderTheUser(QJsonObject& order, const QDateTime& at);
    // That colleague, who also registers the desk's orders; none of the demo accounts.
    static constexpr int kColleagueId = 8;

    // ---- The desk's notifications ----
    // Every notification the desk's panel lists, removed ones too, oldest first.
    QList<QJsonObject> deskNotifications;
    int nextNotificationId = 1;
    // A notification of `type` (the panel's kinds) about `order`, made by the member `userId`,
    // with the values before and after the change; stored and returned.
    QJsonObject& notifyDesk(int type, const QJsonObject& order, int userId, const QString& before,
                            const QString& after);
    // A customer company's member is the one the desk is told of: a new order of theirs waits
    // for a driver, a change of date, departure or arrival and a cancellation are named as such.
    // Orders of office members tell the desk nothing.
    void tellDeskOfNewOrder(const QJsonObject& order, int senderId);
    void tellDeskOfChange(const QJsonObject& before, const QJsonObject& after, int senderId);

    // ---- Providers ----
    QList<DemoPlace> places;
    // Places whose name or address holds every word of the keyword, case ignored.
    QList<DemoPlace> placesMatching(const QString& keyword) const;
    QList<DemoCall> calls;
    // The length of a drive through the points (latitude, longitude), in metres: the straight
    // lines between them lengthened by the detours of roads.
    static double drivingMetres(const QList<QPair<double, double>>& points);

    static QString digits(const QString& phone);
    // The form the server writes times in: UTC "yyyy-MM-ddTHH:mm:ss.zzzZ".
    static QString serverTime(const QDateTime& t);

private:
    void seedRegister();
    void seedUsers();
    void seedNotices();
    void seedFares();
    void seedPlaces();
    void seedCalls();
    void seedOrders();
    void seedDesk();
    // Marks the order changed by `userId` at `at`, always later than its previous change, so
    // that two changes within one second still differ as the desk reads them.
    static void markChanged(QJsonObject& order, int userId, const QDateTime& at);
    bool m_colleagueHasEdited = false;
    // One of the `count` members from `firstId` on that the register still holds, drawn at
    // random; none when it holds none of them.
    const DemoMember* drawMember(QRandomGenerator& random, int firstId, int count);
    // A desk order of `day` registered at `posted` and taken on to `level`; stored and returned.
    // None when the register holds none of the demo requesters.
    QJsonObject* addDeskOrder(QRandomGenerator& random, const QDate& day, const QDateTime& posted,
                              const QString& level);
    // One status further: a driver for a request, then departure, then arrival.
    void advanceDeskOrder(QRandomGenerator& random, QJsonObject& order, const QDateTime& at);
};

// An amount as an order form sends it: digits, or nothing when left empty.
bool isSentAmount(const QString& s);

// The identifiers of the demo's two office lines and the password of their call log; the demo
// script writes the same values into the program's configuration.
namespace DemoCallLog {
inline const QString kFirstLine = QStringLiteral("0270001000");
inline const QString kSecondLine = QStringLiteral("0270002000");
inline const QString kPassword = QStringLiteral("demo-pass1");
} // namespace DemoCallLog
