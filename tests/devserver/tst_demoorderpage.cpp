#include "ServerTestBase.h"
#include "TestMain.h"

#include "DemoData.h"
#include "Routes.h"

#include "employees/controller/AddInfoController.h"
#include "employees/controller/CompanyInfoController.h"
#include "employees/controller/CurrentListController.h"
#include "employees/view/NewWindowAddInfo.h"
#include "employees/view/OrderEntryHost.h"
#include "platform/Registry.h"
#include "view/InfoBar.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <memory>

namespace {
template <typename T> T* child(QWidget* root, const QString& name) {
    T* found = root->findChild<T*>(name);
    if (!found)
        qWarning() << "no widget" << name;
    return found;
}

// The visible flyout or dialog widget of that name.
template <typename T> T* anywhere(const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible())
            if (T* w = top->findChild<T*>(name))
                return w;
    return nullptr;
}

// The row of a table whose cells hold `text`.
int rowHolding(QTableView* view, const QString& text) {
    const QAbstractItemModel* m = view->model();
    for (int r = 0; m && r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->index(r, c).data().toString() == text)
                return r;
    return -1;
}

void typeInto(QLineEdit* box, const QString& text) {
    box->selectAll();
    box->del();
    for (const QChar c : text)
        box->insert(QString(c));
}
} // namespace

// The office order entry window against the demo server, as a person uses it.
class TestDemoOrderPage : public ServerTestBase {
    Q_OBJECT

    std::unique_ptr<DemoData> data;
    std::unique_ptr<NewWindowAddInfo> window;

    // Types a keyword into an address box, opens the result flyout and picks the named place.
    void searchAndPick(const QString& boxName, const QString& keyword, const QString& name) {
        QLineEdit* box = child<QLineEdit>(window.get(), boxName);
        QVERIFY(box);
        typeInto(box, keyword);
        QTest::keyClick(box, Qt::Key_Return);
        QListWidget* list = nullptr;
        QTRY_VERIFY((list = anywhere<QListWidget>(QStringLiteral("addressResultList"))) &&
                    list->count() > 0);
        const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchStartsWith);
        QVERIFY2(!found.isEmpty(), qPrintable(name));
        Q_EMIT list->itemClicked(found.first());
    }

private Q_SLOTS:
    void initTestCase() {
        data = std::make_unique<DemoData>();
        addDemoRoutes(server, *data);
        QVERIFY(server.start());
    }
    void init() {
        const QString base = server.baseUrl();
        Config::setValues({
            {QStringLiteral("API_HOST"), base},
            {QStringLiteral("NAVER_MAP_BASE_URL"), base + DemoPrefix::kDirections},
            {QStringLiteral("NAVER_MAP_CLIENT_ID"), QStringLiteral("id")},
            {QStringLiteral("NAVER_MAP_CLIENT_SECRET"), QStringLiteral("secret")},
            {QStringLiteral("SK_TMAP_BASE_URL"), base + DemoPrefix::kPlaces},
            {QStringLiteral("SK_APP_KEY"), QStringLiteral("key")},
        });
        Registry::instance().clear();
        // As the sub-window start registers them.
        Registry::instance().lazyPut<AddInfoController>();
        Registry::instance().lazyPut<CompanyInfoController>();
    }
    void cleanup() {
        if (window)
            window->hide();
        window.reset();
        Registry::instance().clear();
    }

    void anOrderIsRegisteredInTheWindow() {
        window = std::make_unique<NewWindowAddInfo>(
            QJsonObject{{QStringLiteral("args1"), QStringLiteral("Sub window")},
                        {QStringLiteral("companyLevel"), 0},
                        {QStringLiteral("userId"), 2},
                        {QStringLiteral("userLevel"), 2}});
        window->resize(1500, 800);
        window->show();
        AddInfoController& form = *Registry::instance().find<AddInfoController>();

        auto* members = child<QTableView>(window.get(), QStringLiteral("memberGrid"));
        QVERIFY(members);
        QTRY_VERIFY(rowHolding(members, QStringLiteral("정미영")) >= 0);
        Q_EMIT members->doubleClicked(
            members->model()->index(rowHolding(members, QStringLiteral("정미영")), 0));
        QCOMPARE(form.requesterId(), QStringLiteral("5"));
        // The member's own address is the departure.
        QCOMPARE(form.startUpperAddrName(), QStringLiteral("인천"));

        searchAndPick(QStringLiteral("arriveAddressBox"), QStringLiteral("김포공항"),
                      QStringLiteral("김포국제공항 국내선"));
        QTRY_VERIFY(!form.distance().isEmpty() && !form.payForDriver().isEmpty());
        QVERIFY(form.distance().toInt() > 10);
        QVERIFY(form.pay().toInt() > 0);

        QLineEdit* car = child<QLineEdit>(window.get(), QStringLiteral("carNumBox"));
        QVERIFY(car);
        typeInto(car, QStringLiteral("78라9012"));

        child<QPushButton>(window.get(), QStringLiteral("submitButton"))->click();
        QDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = window->host()->confirmation()) && dialog->isVisible());
        QPushButton* accept = nullptr;
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("접수"))
                accept = b;
        QVERIFY(accept);
        accept->click();
        QTRY_VERIFY(!window->findChildren<InfoBar*>().isEmpty() &&
                    window->findChildren<InfoBar*>().last()->title() ==
                        QStringLiteral("운행 접수 성공"));

        // The car's recent orders now hold it, as one of today's. (Leaving the box looks the
        // car up; the offscreen window has no focus to leave.)
        Q_EMIT car->editingFinished();
        QTRY_COMPARE(child<QLabel>(window.get(), QStringLiteral("carNumBoxCount"))->text(),
                     QStringLiteral("오늘 1건"));
        auto* recent = child<QTableView>(window.get(), QStringLiteral("recentGrid"));
        QVERIFY(recent);
        QTRY_COMPARE(recent->model()->rowCount(), 1);
        QCOMPARE(rowHolding(recent, form.arriveAddress()), 0);
        QCOMPARE(rowHolding(recent, QStringLiteral("78라9012")), 0);
    }
};

DD_TEST(TestDemoOrderPage)
#include "tst_demoorderpage.moc"
