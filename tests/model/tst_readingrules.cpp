/*
 * Pushes the same odd JSON spellings through several ways of turning a reply into records and
 * requires one outcome from all of them. A fixture is loaded, one member of it is rewritten byte
 * for byte, and the result goes to the order list reader, to the single-record readers, or to a
 * service call answered by the test server. Each outcome is reduced to a text, either the field's
 * value or "refused", so unlike record types and unlike ways of failing can be compared as
 * strings. The server is started once and reset before each row, and a reply has to be set before
 * the service that reads it is run.
 */
#include "BuildPaths.h"
#include "ServerTestBase.h"
#include "TestMain.h"

#include "employees/service/BillingStatusService.h"
#include "employees/service/GetAllCompanyInfoService.h"
#include "employees/service/GetLevelDelayTimeService.h"
#include "employees/service/GetPriceListService.h"
#include "employees/service/GetRegionalPayService.h"
#include "model/GetInfo.h"
#include "model/User.h"
#include "platform/JsonReader.h"
#include "service/DesktopNotificationService.h"
#include "service/GetCompanyInfoService.h"
#include "service/LoginService.h"
#include "service/NoticeServices.h"
#include "service/Result.h"
#include "service/SearchPOIService.h"

#include <QFile>
#include <functional>
#include <limits>

namespace {
// A fixture under tests/fixtures.
QByteArray readingRulesFixture(const QString& path) {
    // A file that cannot be opened gives an empty array instead of an error. The tests rely on
    // this: an empty fixture makes the later check for its text or its member fail, so a wrong
    // path shows up as a failed test.
    QFile f(BuildPaths::fixtures() + QStringLiteral("/") + path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
}

// The fixture with the member written `from` in it written `to` instead.
QByteArray readingRulesCase(const QString& fixture, const QByteArray& from, const QByteArray& to) {
    // The search compares bytes, so `from` must be spelled exactly as the fixture writes it, down
    // to the space after the colon. The first match is the one replaced.
    QByteArray text = readingRulesFixture(QStringLiteral("model/") + fixture);
    const qsizetype at = text.indexOf(from);
    // A member that is not found gives an empty array, not the unchanged text. Otherwise an edited
    // fixture could leave a case running without its rewrite, and a case that expects the original
    // value would still pass.
    return at < 0 ? QByteArray() : text.replace(at, from.size(), to);
}

// What a path made of the text: the field's text, or "refused".
const QString kRefused = QStringLiteral("refused");

// Any name other than regi_id falls through to regi_user_id, so a case on another field needs a
// branch here first. The two fields cover both kinds of rule: an integer, and a value kept in its
// text form.
QString orderField(const GetInfo& order, const QString& field) {
    if (field == QLatin1String("regi_id"))
        return QString::number(order.regi_id);
    return order.regi_user_id;
}

// As with orders, an unknown field name is not reported. It yields user_name.
QString userField(const User& user, const QString& field) {
    return field == QLatin1String("user_id") ? QString::number(user.user_id) : user.user_name;
}

// Every way the program reads a reply into records, with the outcome for one field.
QStringList orderPaths(const QByteArray& order, const QString& field) {
    // Collects three outcomes in a fixed order: the list read whole, the list read in pieces, and
    // the order read by itself.
    QStringList out;
    // The same order is put in the list twice and the second row is the one examined, so the
    // reader has to get past a complete record and start another correctly. With small pieces, the
    // boundaries also fall at different places in the two copies.
    const QByteArray list = "{\"success\":true,\"infoData\":[" + order + "," + order + "]}";
    // The order list read whole, and in pieces of a few bytes.
    for (const JsonReader::Chunking& chunking :
         {JsonReader::Chunking{std::numeric_limits<qsizetype>::max(), 0},
          JsonReader::Chunking{0, 7}}) {
        // The list reader reports a refusal through its outcome value. The rows are looked at only
        // after a successful read, because at(1) requires that two rows exist.
        const OrderListText read = readOrderListText(list, chunking);
        out << (read.outcome == OrderListText::Outcome::Read ? orderField(read.rows.at(1), field)
                                                             : kRefused);
    }
    // One order read from a reply of its own.
    QString one = kRefused;
    // Here a refusal arrives as an exception, unlike in the list reader.
    try {
        JsonReader::readObject(
            order, [&](JsonReader::Nested& o) { one = orderField(GetInfo::read(o), field); });
    } catch (const JsonReadError&) {
        // The callback may already have stored a value when the reader meets a fault further on.
        // Resetting it keeps a half-finished read from passing as a success.
        one = kRefused;
    }
    out << one;
    return out;
}

// Gives a list of one outcome, so that the test can loop over it exactly as it loops over the
// three from orderPaths.
QStringList signInPaths(const QByteArray& user, const QString& field) {
    QString read = kRefused;
    try {
        JsonReader::readObject("{\"success\":true,\"infoData\":" + user + "}",
                               [&](JsonReader::Nested& o) {
                                   const Login login = Login::read(o);
                                   // A reply that reads well but carries no user leaves the
                                   // outcome at "refused", the value it started with.
                                   if (login.infoData)
                                       read = userField(*login.infoData, field);
                               });
    } catch (const JsonReadError&) {
        read = kRefused;
    }
    return {read};
}

// What a service made of its reply: the first record's field, or "refused" when the call raised,
// failed or gave nothing.
template <typename T, typename Field>
QString serviceOutcome(QCoro::Task<T>&& call, const Field& field) {
    // Used for calls that hand back their value directly and signal failure by throwing.
    // Exceptions outside the std::exception family are not caught and would escape to the test.
    try {
        return field(await(std::move(call), 5000));
    } catch (const std::exception&) {
        return kRefused;
    }
}

// Partial ordering of templates picks this overload whenever the task yields a Result, since it is
// the more specialised of the two. Failure is then read from ok(), and there is no try block: an
// exception from such a service is not counted as a refusal.
template <typename T, typename Field>
QString serviceOutcome(QCoro::Task<Result<T>>&& call, const Field& field) {
    const Result<T> result = await(std::move(call), 5000);
    return result.ok() ? field(result.value()) : kRefused;
}

// An empty list counts as a refusal. A service that answers an unreadable reply with no records
// therefore compares equal to one that throws.
template <typename List, typename Field> QString firstOf(const List& list, const Field& field) {
    return list.isEmpty() ? kRefused : field(list.first());
}

// A service that reads records from a reply: where it is asked, the reply it gets (a fixture,
// or a text, around which `wrap` puts the envelope), the members the cases rewrite, and the field
// of the first record that the member fills. A record without such a member has none here.
struct ServicePath {
    // Becomes the first half of the test row's label, as in "sign-in: as sent".
    const char* name;
    // Used twice: as the key under which the reply is set, and as the path the last request must
    // have had.
    QString route;
    QString fixture; // under tests/fixtures, or the text itself when it starts with '{' or '['
    // Both are empty when the fixture is already a complete reply. For notices they add the
    // success flag and a list around a single record.
    QByteArray wrapBefore, wrapAfter;
    // Must match the reply byte for byte, spacing included. When empty, the integer cases are
    // skipped for this service.
    QByteArray integerMember; // a member the record needs as an integer, as the reply writes it
    QByteArray textMember;    // a member kept in its text form
    // Makes the call and reduces its result to a text. The reply has to be set on the server
    // beforehand.
    std::function<QString()> run;
};

// The list is built on first use and kept for the whole run. Test rows carry an index into it, so
// the data function and the test must see the same entries in the same order.
const QList<ServicePath>& servicePaths() {
    static const QList<ServicePath> paths = {
        {"sign-in",
         QStringLiteral("/users/loginByPassword"),
         QStringLiteral("model/user.json"),
         "{\"success\":true,\"infoData\":",
         "}",
         "\"user_id\": 7",
         {},
         [] {
             // LoginOutcome is a variant, and only its User alternative counts as a sign-in. A
             // call that completes with another alternative is recorded as "refused".
             return serviceOutcome(
                 LoginService().login(QStringLiteral("01012345678"), QStringLiteral("pw")),
                 [](const LoginOutcome& o) {
                     const User* u = std::get_if<User>(&o);
                     return u ? QString::number(u->user_id) : kRefused;
                 });
         }},
        {"notices",
         QStringLiteral("/notice/getNotice"),
         QStringLiteral("model/notice.json"),
         "{\"success\":true,\"infoData\":[",
         "]}",
         "\"id\": 5",
         {},
         [] {
             // The reply is set by route and not by argument, so the values passed here have no
             // bearing on which record comes back.
             return serviceOutcome(GetNoticeService().getNotice(7, true), [](const auto& list) {
                 return firstOf(list, [](const NoticeDatum& n) { return QString::number(n.id); });
             });
         }},
        {"notifications",
         QStringLiteral("/notification/getDesktopNotification"),
         QStringLiteral("model/notification.json"),
         "{\"success\":true,\"infoData\":[",
         "]}",
         "\"id\": 31",
         {},
         [] {
             return serviceOutcome(DesktopNotificationService().fetchNotifications(),
                                   [](const auto& list) {
                                       return firstOf(list, [](const NotificationModel& n) {
                                           return QString::number(n.id);
                                       });
                                   });
         }},
        {"companies",
         QStringLiteral("/companies/getAllCompanyInfo"),
         QStringLiteral("service/allcompany.json"),
         {},
         {},
         "\"CompanyID\": 3",
         {},
         [] {
             return serviceOutcome(GetAllCompanyInfoService().getAllCompanyInfo(),
                                   [](const auto& list) {
                                       return firstOf(list, [](const AllCompany& c) {
                                           return QString::number(c.CompanyID);
                                       });
                                   });
         }},
        {"regional fares",
         QStringLiteral("/price/getRegionalPay"),
         QStringLiteral("service/regionalpay.json"),
         {},
         {},
         "\"id\": 4",
         {},
         [] {
             return serviceOutcome(
                 GetRegionalPayService().getRegionalPay(), [](const QList<RegionalPayList>& r) {
                     return firstOf(r,
                                    [](const RegionalPayList& p) { return QString::number(p.id); });
                 });
         }},
        {"billing",
         QStringLiteral("/payment/getBillingStatus"),
         QStringLiteral("service/billingstatus.json"),
         {},
         {},
         "\"CompanyID\": 3",
         {},
         [] {
             return serviceOutcome(BillingStatusService().getBillingStatus(QStringLiteral("2024"),
                                                                           QStringLiteral("03")),
                                   [](const auto& list) {
                                       return firstOf(list, [](const BillingStatus& b) {
                                           return QString::number(b.CompanyID);
                                       });
                                   });
         }},
        {"distance fares",
         QStringLiteral("/price/getPriceList"),
         QStringLiteral("service/pricelist.json"),
         {},
         {},
         "\"id\": 1",
         {},
         [] {
             // Of the tables in the result, only the delivery rows are examined, so the rewritten
             // member has to be the id of the first delivery row.
             return serviceOutcome(GetPriceListService().getPriceList(QStringLiteral("8")),
                                   [](const InfoData& tables) {
                                       return firstOf(tables.delivery, [](const Delivery& row) {
                                           return QString::number(row.id);
                                       });
                                   });
         }},
        {"delay times",
         QStringLiteral("/users/getLevelDelayTime"),
         QStringLiteral("[{\"id\": 1, \"level\": 0, \"delay\": 5}]"),
         {},
         {},
         "\"id\": 1",
         {},
         [] {
             // This service has no fixture file. Its reply is written out in the entry, and its
             // opening bracket tells servicePathReply to use it as it is.
             return serviceOutcome(
                 GetLevelDelayTimeService().getLevelDelayTime(), [](const QList<DelayTime>& rows) {
                     return firstOf(rows, [](const DelayTime& d) { return QString::number(d.id); });
                 });
         }},
        {"member directory",
         QStringLiteral("/companies/getCompanyInfo"),
         QStringLiteral("service/companyinfo.json"),
         {},
         {},
         {},
         "\"user_id\": 17",
         [] {
             // The one entry with a text member and no integer member. Its user_id is kept as text
             // although the reply sends the number 17, so this service carries all the text-form
             // cases.
             return serviceOutcome(GetCompanyInfoService().fetchGetCompanyInfo(),
                                   [](const QList<InfoDatum>& members) {
                                       return firstOf(members,
                                                      [](const InfoDatum& m) { return m.user_id; });
                                   });
         }},
    };
    return paths;
}

QByteArray servicePathReply(const ServicePath& path) {
    // The first character decides between literal text and a file path, so a fixture path must not
    // begin with a bracket or a brace.
    const QByteArray text = path.fixture.startsWith(u'{') || path.fixture.startsWith(u'[')
                                ? path.fixture.toUtf8()
                                : readingRulesFixture(path.fixture);
    // A missing fixture stays empty and is not turned into a bare envelope. The test then fails at
    // its search for the member, before any service is called.
    return text.isEmpty() ? QByteArray() : path.wrapBefore + text + path.wrapAfter;
}
} // namespace

// One rule on every path: a reply's records come out the same whether the reply is read whole,
// in pieces, or as a single record (the sign-in reply, a notice). Qt's JSON types cannot hold
// a whole real, so records are never read from them.
class TestReadingRules : public ServerTestBase {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(startServer()); }
    // Qt Test calls init before each data row, not just before each test function, so a reply set
    // for one row does not carry over to the next.
    void init() { resetServer(); }

    void onePathOneOutcome_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        const QString order = QStringLiteral("order.json");
        const QString user = QStringLiteral("user.json");
        // The fixture sends regi_id as a text and regi_user_id as a number. The cases depend on
        // both spellings: one shows a text accepted as an integer, the other a number kept as
        // text.
        const QByteArray id = "\"regi_id\": \"17\"";
        const QByteArray by = "\"regi_user_id\": 12";
        // Replacing the member with itself gives the baseline, the fixture as it is stored.
        QTest::newRow("order: integer as text") << order << id << id << "regi_id"
                                                << "17";
        // The rule looks at how the number is written and not at its value: 17.0 has a fraction,
        // so it is no integer even though it equals 17.
        QTest::newRow("order: 17.0 where an integer is needed")
            << order << id << QByteArray("\"regi_id\": 17.0") << "regi_id" << kRefused;
        // This row and the next form a pair. The text form keeps the difference between 127.0 and
        // 127, which a conversion through a double would lose.
        QTest::newRow("order: 127.0 kept as a text")
            << order << by << QByteArray("\"regi_user_id\": 127.0") << "regi_user_id"
            << "127.0";
        QTest::newRow("order: 127 as a text")
            << order << by << QByteArray("\"regi_user_id\": 127") << "regi_user_id"
            << "127";
        // The three bytes are U+FEFF in UTF-8. They make a different key, so regi_user_id counts
        // as absent, and an absent member read in text form gives the word "null" and no refusal.
        QTest::newRow("order: U+FEFF in a key is another key")
            << order << by << QByteArray("\"\xEF\xBB\xBFregi_user_id\": 12") << "regi_user_id"
            << "null";
        // The literal is split after \xBF on purpose. A hex escape takes in every hex digit that
        // follows, so an unbroken \xBF12 would be read as one oversized escape.
        QTest::newRow("order: U+FEFF in a text is kept")
            << order << by
            << QByteArray("\"regi_user_id\": \"\xEF\xBB\xBF"
                          "12\"")
            << "regi_user_id" << QStringLiteral("\uFEFF12");
        // Neither the first nor the last value wins. The whole order is refused, even though 12
        // and 13 would each be readable alone.
        QTest::newRow("order: a key given twice")
            << order << by << QByteArray("\"regi_user_id\": 12, \"regi_user_id\": 13")
            << "regi_user_id" << kRefused;
        // The smallest positive double is about 4.9e-324, so 1e-400 would silently become zero. It
        // is refused instead.
        QTest::newRow("order: 1e-400")
            << order << by << QByteArray("\"regi_user_id\": 1e-400") << "regi_user_id" << kRefused;
        // A value no record reads is held to the rules all the same, as Qt's types hold it.
        QTest::newRow("order: 1e-400 in a field no record reads")
            << order << by << QByteArray("\"regi_user_id\": 12, \"extra\": {\"x\": [1e-400]}")
            << "regi_user_id" << kRefused;
        QTest::newRow("order: a key given twice in a field no record reads")
            << order << by << QByteArray("\"regi_user_id\": 12, \"extra\": [{\"k\": 1, \"k\": 2}]")
            << "regi_user_id" << kRefused;
        QTest::newRow("order: a key no record reads, given twice")
            << order << by << QByteArray("\"regi_user_id\": 12, \"extra\": 1, \"extra\": 2")
            << "regi_user_id" << kRefused;
        // The number is 2 to the power of 64, one more than the largest unsigned 64-bit integer.
        QTest::newRow("order: an integer beyond 64 bits in a field no record reads")
            << order << by
            << QByteArray("\"regi_user_id\": 12, \"extra\": {\"x\": 18446744073709551616}")
            << "regi_user_id" << kRefused;
        // The key k appears twice here, but in two different objects, one inside the other, which
        // is allowed. The 0.0 is a true zero and not a number that shrank to zero, so it is
        // allowed as well.
        QTest::newRow("order: a field no record reads, within the rules")
            << order << by
            << QByteArray("\"regi_user_id\": 12, \"extra\": {\"k\": [1e-300, {\"k\": 0.0}]}")
            << "regi_user_id"
            << "12";
        QTest::newRow("order: 1e-300 is a real")
            << order << by << QByteArray("\"regi_user_id\": 1e-300") << "regi_user_id"
            << "1e-300";

        const QByteArray userId = "\"user_id\": 7";
        QTest::newRow("sign-in: integer") << user << userId << userId << "user_id"
                                          << "7";
        QTest::newRow("sign-in: 17.0 where an integer is needed")
            << user << userId << QByteArray("\"user_id\": 17.0") << "user_id" << kRefused;
        // The same rewrite gives "null" for the order's text field, but user_id is a required
        // integer. Once its key has changed it is missing, and the sign-in is refused.
        QTest::newRow("sign-in: U+FEFF in a key is another key")
            << user << userId << QByteArray("\"\xEF\xBB\xBFuser_id\": 7") << "user_id" << kRefused;
        QTest::newRow("sign-in: a key given twice")
            << user << userId << QByteArray("\"user_id\": 7, \"user_id\": 8") << "user_id"
            << kRefused;
        QTest::newRow("sign-in: 1e-400")
            << user << userId << QByteArray("\"user_id\": 7, \"x\": 1e-400") << "user_id"
            << kRefused;
        // Both copies of k have the value 1. Equal values do not excuse a repeated key.
        QTest::newRow("sign-in: a key given twice in a field no record reads")
            << user << userId << QByteArray("\"user_id\": 7, \"x\": {\"k\": 1, \"k\": 1}")
            << "user_id" << kRefused;
    }
    void onePathOneOutcome() {
        QFETCH(QString, fixture);
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        const QByteArray text = readingRulesCase(fixture, from, to);
        QVERIFY2(!text.isEmpty(), "the fixture holds the member");
        const QStringList outcomes = fixture == QLatin1String("order.json")
                                         ? orderPaths(text, field)
                                         : signInPaths(text, field);
        // QCOMPARE leaves the test function at the first mismatch, so later paths of the same row
        // are not compared after one has failed.
        for (const QString& outcome : outcomes)
            QCOMPARE(outcome, expected);
    }

    // Members of the order list's envelope that no record reads are held to the rules too,
    // whether the list is read whole or a piece at a time.
    void theEnvelopeReadsByTheSameRules_data() {
        QTest::addColumn<QByteArray>("member");
        QTest::addColumn<bool>("readable");
        QTest::newRow("within the rules") << QByteArray("\"other\": [{\"k\": [1e-300]}]") << true;
        QTest::newRow("1e-400 in a list") << QByteArray("\"other\": [1e-400]") << false;
        QTest::newRow("a key given twice in a list")
            << QByteArray("\"other\": [{\"k\": 1, \"k\": 2}]") << false;
        QTest::newRow("a key given twice") << QByteArray("\"other\": 1, \"other\": 2") << false;
    }
    void theEnvelopeReadsByTheSameRules() {
        QFETCH(QByteArray, member);
        QFETCH(bool, readable);
        const QByteArray order = readingRulesFixture(QStringLiteral("model/order.json"));
        QVERIFY(!order.isEmpty());
        const QByteArray rows = "\"infoData\":[" + order + "," + order + "]";
        // The member is tried on both sides of the rows. Placed before them, a fault is met before
        // any order has been read. Placed after them, it comes when both orders are already
        // complete, and the outcome must still not be Read.
        const QByteArray before = "{\"success\":true," + member + "," + rows + "}";
        const QByteArray after = "{\"success\":true," + rows + "," + member + "}";
        for (const QByteArray& text : {before, after}) {
            // A plain parse of the same text must agree with the list reader, so the order list is
            // neither stricter nor looser than the general reader.
            QCOMPARE(JsonReader::parse(text).has_value(), readable);
            for (const JsonReader::Chunking& chunking :
                 {JsonReader::Chunking{std::numeric_limits<qsizetype>::max(), 0},
                  JsonReader::Chunking{0, 7}}) {
                const OrderListText read = readOrderListText(text, chunking);
                // The two texts differ only in where the member is placed, so comparing contents
                // is enough to tell which one is being read.
                const QString where = QStringLiteral("the member %1 the rows, read %2")
                                          .arg(text == before ? "before" : "after",
                                               chunking.bytes == 0 ? "whole" : "in pieces");
                QVERIFY2((read.outcome == OrderListText::Outcome::Read) == readable,
                         qPrintable(where));
            }
        }
    }

    // The same cases through every service that reads records: each is asked by the fake
    // server, with one member of its reply rewritten (%1 stands for the member's key).
    void everyServiceReadsByTheSameRules_data() {
        // Holds the position of the service in servicePaths, which the test uses to find the entry
        // again.
        QTest::addColumn<int>("path");
        QTest::addColumn<bool>("onText");
        QTest::addColumn<QByteArray>("rewrite");
        QTest::addColumn<QString>("expected");
        // In the rewrites, %1 is replaced by the member's key and %2 by its original value. One
        // table can so serve members with different names and values.
        const struct {
            const char* name;
            bool onText; // rewrites the member kept as text, else the integer one
            const char* rewrite;
            const char* expected; // with %1 for the value the reply first had
        } cases[] = {
            {"as sent", false, "\"%1\": %2", "%2"},
            {"17.0 where an integer is needed", false, "\"%1\": 17.0", "refused"},
            {"U+FEFF in the key", false, "\"\xEF\xBB\xBF%1\": %2", "refused"},
            {"a key given twice", false, "\"%1\": %2, \"%1\": 18", "refused"},
            {"1e-400 beside it", false, "\"%1\": %2, \"x\": 1e-400", "refused"},
            {"127.0 kept as a text", true, "\"%1\": 127.0", "127.0"},
            {"127 as a text", true, "\"%1\": 127", "127"},
            {"1e-300 is a real", true, "\"%1\": 1e-300", "1e-300"},
            {"1e-400 as a text", true, "\"%1\": 1e-400", "refused"},
            {"a text key given twice", true, "\"%1\": 1, \"%1\": 2", "refused"},
        };
        for (qsizetype p = 0; p < servicePaths().size(); ++p) {
            const ServicePath& path = servicePaths().at(p);
            for (const auto& c : cases) {
                const QByteArray member = c.onText ? path.textMember : path.integerMember;
                // A case applies only to a service that has that kind of member. Sign-in, for
                // example, gets the five integer cases and none of the five text cases.
                if (member.isEmpty())
                    continue;
                const qsizetype colon = member.indexOf(':');
                // Cuts the key out from between its quotes. In "user_id": 7 the colon is at index
                // 9, so seven characters are taken from index 1, giving user_id. What follows the
                // colon, trimmed, is the value 7.
                const QByteArray key = member.mid(1, colon - 2);
                const QByteArray value = member.mid(colon + 1).trimmed();
                // For sign-in, the case with the key given twice becomes "user_id": 7, "user_id":
                // 18. Only the case sent unchanged has %2 in its expected text, which becomes 7
                // there.
                QTest::addRow("%s: %s", path.name, c.name)
                    << int(p) << c.onText
                    << QByteArray(c.rewrite).replace("%1", key).replace("%2", value)
                    << QString::fromUtf8(QByteArray(c.expected).replace("%2", value));
            }
        }
    }
    void everyServiceReadsByTheSameRules() {
        QFETCH(int, path);
        QFETCH(bool, onText);
        QFETCH(QByteArray, rewrite);
        QFETCH(QString, expected);
        const ServicePath& service = servicePaths().at(path);
        QByteArray reply = servicePathReply(service);
        const QByteArray member = onText ? service.textMember : service.integerMember;
        // The envelope is already around the text at this point, so the search covers it too. The
        // first occurrence in the whole reply is rewritten, which is why the member must belong to
        // the first record.
        const qsizetype at = reply.indexOf(member);
        QVERIFY2(at >= 0, "the reply holds the member");
        reply.replace(at, member.size(), rewrite);
        server.setReply(service.route, 200, reply);
        QCOMPARE(service.run(), expected);
        // A call to a wrong route could also end as "refused" and so satisfy most cases. Checking
        // the path shows that the outcome came from the prepared reply.
        QCOMPARE(server.lastRequest().path, service.route);
    }

    // The place search reads its reply by the same rules, straight from the text.
    void thePlaceSearchReadsByTheSameRules_data() {
        QTest::addColumn<QByteArray>("place");
        QTest::addColumn<QString>("expected");
        // Holds the members without their surrounding braces, so a case can add another member
        // simply by appending a comma and its text.
        const QByteArray seoul = "\"name\": \"서울역\", \"noorLat\": \"37.5547\", "
                                 "\"noorLon\": \"126.9707\", \"upperAddrName\": \"서울\", "
                                 "\"middleAddrName\": \"용산구\", \"lowerAddrName\": \"동자동\"";
        QTest::newRow("as sent") << seoul << "서울역";
        // The replacement changes the array it is called on, so it works on a copy of the
        // constant. A latitude sent as a number is refused here, whereas the order's text-form
        // fields would accept it.
        QTest::newRow("127.0 where a text is needed")
            << QByteArray(seoul).replace("\"37.5547\"", "127.0") << kRefused;
        QTest::newRow("a key given twice") << seoul + ", \"name\": \"용산역\"" << kRefused;
        // The name is required, so changing its key makes the place unreadable and does not leave
        // it nameless.
        QTest::newRow("U+FEFF in the key")
            << QByteArray(seoul).replace("\"name\"", "\"\xEF\xBB\xBFname\"") << kRefused;
        QTest::newRow("1e-400 beside it") << seoul + ", \"x\": 1e-400" << kRefused;
        QTest::newRow("a key given twice in a field no record reads")
            << seoul + ", \"x\": {\"k\": 1, \"k\": 2}" << kRefused;
        QTest::newRow("1e-300 in a field no record reads") << seoul + ", \"x\": [1e-300]"
                                                           << "서울역";
    }
    void thePlaceSearchReadsByTheSameRules() {
        QFETCH(QByteArray, place);
        // Has to come before the search, which must send its request to the test server for the
        // prepared reply to be used.
        pointProvidersAtServer();
        server.setReply(QStringLiteral("/tmap/pois"), 200,
                        "{\"searchPoiInfo\":{\"pois\":{\"poi\":[{" + place + "}]}}}");
        const QString outcome = serviceOutcome(
            SearchPOIService::searchPOI(QStringLiteral("서울역")), [](const QList<POI>& places) {
                return firstOf(places, [](const POI& p) { return p.name; });
            });
        // Compares with the row's "expected" column directly, which is why that column is not
        // fetched above.
        QTEST(outcome, "expected");
        QCOMPARE(server.lastRequest().path, QStringLiteral("/tmap/pois"));
    }

    // The reader's own promises hold on the path to Qt's types as well: a key keeps its
    // U+FEFF, and a key given twice or a real below a double's range makes the text unreadable.
    void qtTypesFollowTheReader() {
        const std::optional<QJsonObject> bom = JsonReader::parseObject("{\"\xEF\xBB\xBFk\":1}");
        // The optional must hold an object before the next line looks inside it.
        QVERIFY(bom);
        QCOMPARE(bom->keys(), QStringList{QStringLiteral("\uFEFFk")});
        QVERIFY(!JsonReader::parseObject("{\"k\":1,\"k\":2}"));
        QVERIFY(!JsonReader::parseObject("{\"k\":1e-400}"));
        // A negative sign and a capital E do not change the rule, and the readable 0.0 in front
        // does not rescue the list.
        QVERIFY(!JsonReader::parseObject("{\"k\":[0.0,-1E-999]}"));
        // Zero stays zero whatever its exponent or sign, so 0e-999 and -0.0 lose nothing. The
        // quoted 1e-400 is a text and is not measured as a number.
        QVERIFY(JsonReader::parseObject("{\"k\":[0.0,0e-999,-0.0,\"1e-400\"]}"));
        QVERIFY(!JsonReader::parseObject("{\"k\":{\"x\":[1e-400]}}"));
        QVERIFY(!JsonReader::parseObject("{\"k\":[{\"x\":1,\"x\":2}]}"));
    }
};

DD_TEST(TestReadingRules)
#include "tst_readingrules.moc"
