/*
 * Builds the scrolling order form by stacking titled sections that work on one shared
 * AddInfoController. The sections read and write that controller's fields directly, so the form
 * itself passes no values between them; it keeps pointers just to the parts it has to steer later.
 * A change of the service type swaps the page of the route stack, and the remaining public calls
 * are handed on to the basic, stopover and fare sections. The controllers are held by reference
 * and have to outlive the widget.
 */
#include "employees/view/OrderForm.h"

#include "employees/view/OrderFormSections.h"
#include "orders/controller/AddInfoController.h"
#include "orders/view/AdditionalInfoSection.h"
#include "orders/view/OrderFormCells.h"
#include "orders/view/RouteSections.h"

#include <QStackedWidget>
#include <QVBoxLayout>

using namespace OrderFormCells;

namespace {
// The pages of the route stack, one per route layout.
} // namespace

OrderForm::OrderForm(AddInfoController& form, SearchAddressController& search,
                     AddNewCompanyController* companies, CurrentListController& currentList,
                     std::function<int()> userLevel, QWidget* parent)
    : QWidget(parent), m_form(form), m_clock([] { return QDateTime::currentDateTime(); }) {
    QVBoxLayout* column = scrollingColumn(this);

    m_basic = new BasicInfoSection(form, m_clock());
    m_stopovers = new StopoverSection(form, search);
    m_fares = new FareSection(form, std::move(userLevel));
    m_routeStack = new QStackedWidget;
    // The page constants double as the indexes showRouteSection passes to setCurrentIndex, so the
    // insertion has to leave each page at its own constant.
    m_routeStack->insertWidget(EndsPage, new EndsSection(form, search));
    m_routeStack->insertWidget(StopoversPage, m_stopovers);
    m_routeStack->insertWidget(NoRoutePage, new QWidget);

    // The array order is the order on screen. The driver section gets a lambda that reads m_clock
    // when called, so a clock set later reaches it without further work.
    const struct {
        const char16_t* title;
        const char16_t* icon;
        QWidget* section;
    } sections[] = {
        {u"운행정보", u"assets/images/Today.png", m_basic},
        {u"의뢰자정보", u"assets/images/User.png", new RequesterSection(form, companies)},
        {u"기사정보", u"assets/images/Car.png",
         new DriverSection(form, [this] { return m_clock(); })},
        {u"차량정보", u"assets/images/Car.png", new VehicleSection(form, currentList)},
        {u"주소정보", u"assets/images/Location.png", m_routeStack},
        {u"요금정보", u"assets/images/DollarCoin.png", m_fares},
        {u"메모", u"edit", new MemoSection(form)},
    };
    for (const auto& s : sections) {
        column->addWidget(heading(QString::fromUtf16(s.title), QString::fromUtf16(s.icon)));
        column->addWidget(s.section);
    }
    column->addWidget(new AdditionalInfoSection(form));
    column->addStretch(1);

    // Followed last because showRouteSection uses both m_routeStack and m_stopovers, which have to
    // exist by then.
    follow({&m_form.serviceType}, this, [this] { showRouteSection(); });
}

// A layout that is neither Ends nor Stopovers falls through to the empty page.
void OrderForm::showRouteSection() {
    int shown = NoRoutePage;
    if (m_form.routeLayout() == RouteLayout::Ends)
        shown = EndsPage;
    else if (m_form.routeLayout() == RouteLayout::Stopovers)
        shown = StopoversPage;
    // The stack is as tall as the page on show, not as the tallest page it ever showed (a list of
    // stopovers would stretch the two ends' last row).
    for (int i = 0; i < m_routeStack->count(); ++i)
        m_routeStack->widget(i)->setSizePolicy(
            QSizePolicy::Preferred, i == shown ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    m_routeStack->setCurrentIndex(shown);
    if (shown == StopoversPage)
        m_stopovers->rebuild();
    // Measured after the rebuild, so that the height counts the stopover rows just made.
    m_routeStack->adjustSize();
}

// The basic section was given a moment, not the clock, and so needs a fresh one here.
void OrderForm::setClock(std::function<QDateTime()> clock) {
    m_clock = std::move(clock);
    m_basic->setBuilt(m_clock());
}

void OrderForm::moveRouteRow(int a, int b) {
    m_stopovers->moveRow(a, b);
}

// The user level comes from a plain function that announces no change, so whoever changes the
// level has to call this.
void OrderForm::refreshFareRow() {
    m_fares->refresh();
}

const QList<std::shared_ptr<StopoverModel>>& OrderForm::routeRows() const {
    return m_stopovers->rows();
}
