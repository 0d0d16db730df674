/*
 * Lets the user enter a fare between two regions, in one of two forms: a single price with address
 * search, or the customer's and the driver's price for an order. Each public constructor describes
 * its form in a Use (prices, clearing, writes, save, busy flag), and build lays out and wires the
 * dialog from that alone. The entered values live in the controllers' Rx fields rather than in the
 * dialog: boxes show them, and picked places, clear buttons and typed prices change them. Pressing
 * save first walks through the writes, which may each ask a question, and only then starts the
 * save coroutine.
 */
#include "employees/view/RegionalFareAddDialog.h"

#include "controller/SearchAddressController.h"
#include "employees/controller/OrderSectionFares.h"
#include "employees/controller/RegionalPayControllerBase.h"
#include "view/Ask.h"
#include "view/BoxBinding.h"
#include "view/EnterKey.h"
#include "view/FlyoutController.h"
#include "view/Icons.h"
#include "view/InputFormatterAdapter.h"
#include "view/OneLineBox.h"
#include "view/OutcomeBar.h"
#include "view/PlaceResults.h"
#include "view/WriteRun.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The order upper, middle, lower, detail is a contract: the titles, the clear buttons and the
// picked place all address these fields by index 0 to 3. arrivalParts has to keep the same order.
QList<Rx<QString>*> departureParts(RegionalPayControllerBase& f) {
    return {&f.startUpperAddrName, &f.startMiddleAddrName, &f.startLowerAddrName,
            &f.startDetailAddrName};
}
QList<Rx<QString>*> arrivalParts(RegionalPayControllerBase& f) {
    return {&f.endUpperAddrName, &f.endMiddleAddrName, &f.endLowerAddrName, &f.endDetailAddrName};
}
QFrame* divider() {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setLineWidth(3);
    return line;
}

// The saves keep what they need in their own frames: the dialog, and with it the button's
// copy of the save, may be closed while the answer is on its way.
QCoro::Task<void> addFare(QPointer<QWidget> dialog, QPointer<RegionalPayControllerBase> fares) {
    if (!fares)
        co_return;
    // Either object may be destroyed while this waits. A QPointer turns null then, which is why
    // both are tested again before the outcome is shown.
    const ActionOutcome outcome = co_await fares->addEnteredFare();
    // Closed meanwhile: the page's follow-up has emptied the fields already.
    if (dialog && fares)
        showWriteOutcomeIn(dialog, dialog->parentWidget(), fares->adding, outcome);
}

// On success this closes the dialog and tells the outcome over its parent; otherwise the dialog
// stays open and the outcome is told inside it.
QCoro::Task<void> saveSectionFares(QPointer<ModalDialog> dialog,
                                   QPointer<OrderSectionFares> fares) {
    if (!fares)
        co_return;
    const ActionOutcome outcome = co_await fares->save();
    // A closed dialog can still exist for a while, so a valid pointer is not enough: a hidden one
    // gets no outcome and is not closed a second time.
    if (!dialog || !dialog->isVisible())
        co_return;
    if (outcome.isDone()) {
        // Taken before the close, so that showing the outcome does not depend on the dialog still
        // being there.
        QWidget* below = dialog->parentWidget();
        dialog->closeByButton();
        showOutcome(below, outcome);
        co_return;
    }
    showOutcome(dialog, outcome);
}
// Presses the writes of `writes` from the first on, each asking before a second copy of one
// told as unknown, then sends.
void pressEach(QWidget* dialog, const QList<RegionalFareAddDialog::Write>& writes,
               const std::function<void()>& send, qsizetype from = 0) {
    // The walk ends here. With two writes, `from` goes 0, 1, 2 and the send happens at 2; an empty
    // list sends at once.
    if (from == writes.size()) {
        send();
        return;
    }
    const RegionalFareAddDialog::Write& write = writes.at(from);
    // The key is computed when the write's turn comes, so it reflects the fields at that moment.
    // The callback keeps its own copies of the list and of `send`, so it can run after this call
    // has returned. Unless pressWrite calls back, neither the later writes nor the send are
    // reached.
    pressWrite(dialog, *write.path, write.key(),
               [dialog, writes, send, from] { pressEach(dialog, writes, send, from + 1); });
}
} // namespace

// Both public constructors delegate here first, so the name and size limits are in place before
// build fills the dialog.
RegionalFareAddDialog::RegionalFareAddDialog(QWidget* parent)
    : ModalDialog(parent), m_flyout(new FlyoutController(this)) {
    setObjectName(QStringLiteral("regionalFareAddDialog"));
    setMaximumSize(1000, 420);
    setMinimumWidth(760);
}

// The form with address search. Both controllers are kept by address and must outlive the dialog;
// triggerSearch depends on the two pointers set here.
RegionalFareAddDialog::RegionalFareAddDialog(RegionalPayControllerBase& fares,
                                             SearchAddressController& search, QWidget* parent)
    : RegionalFareAddDialog(parent) {
    m_fares = &fares;
    m_search = &search;
    Use use;
    use.searches = true;
    use.prices = {{QStringLiteral("요금"), &fares.price, QStringLiteral("price")}};
    use.clearPart = [&fares](bool departure, int index) {
        (departure ? departureParts(fares) : arrivalParts(fares)).at(index)->set(QString());
    };
    // The lambda is not a coroutine itself. Its captures would then live in the lambda object and
    // vanish with the dialog, whereas addFare's by-value parameters are copied into the
    // coroutine's own frame.
    use.save = [dialog = QPointer<QWidget>(this), fares = QPointer<RegionalPayControllerBase>(
                                                      &fares)] { return addFare(dialog, fares); };
    use.writes = {{&fares.adding, [&fares] { return fares.newFareKey(); }}};
    // Two views of one flag: `busy` signals that it changed, `isBusy` reads its value, which the
    // RxBase signal alone does not give build.
    use.busy = &fares.isAdding;
    use.isBusy = [&fares] { return fares.isAdding(); };
    build(fares, use);
}

// The form for an order's section, without search: the regions are those of the order's fares, and
// the user can only empty parts of them.
RegionalFareAddDialog::RegionalFareAddDialog(OrderSectionFares& orderFares, QWidget* parent)
    : RegionalFareAddDialog(parent) {
    // Has to come before build, so that the boxes open on the fields as this call leaves them.
    orderFares.prepare();
    Use use;
    use.prices = {
        {QStringLiteral("청구요금"), &orderFares.customer().price, QStringLiteral("customerPrice")},
        {QStringLiteral("기사요금"), &orderFares.driver().price, QStringLiteral("driverPrice")}};
    // The region boxes show the customer's fare only, but two fares are saved, so a clear goes to
    // orderFares and not to that one controller.
    use.clearPart = [&orderFares](bool departure, int index) {
        orderFares.clearPart(departure, index);
    };
    use.save = [dialog = QPointer<ModalDialog>(this),
                fares = QPointer<OrderSectionFares>(&orderFares)] {
        return saveSectionFares(dialog, fares);
    };
    // Either fare sent before without an answer may be there already: each is asked about.
    use.writes = {
        {&orderFares.customer().adding,
         [&orderFares] { return orderFares.customer().newFareKey(); }},
        {&orderFares.driver().adding, [&orderFares] { return orderFares.driver().newFareKey(); }}};
    use.busy = &orderFares.isSaving;
    use.isBusy = [&orderFares] { return orderFares.isSaving(); };
    // QDialog emits finished whatever the result, so this is not tied to the cancel button.
    connect(this, &QDialog::finished, &orderFares, &OrderSectionFares::abandon);
    build(orderFares.customer(), use);
}

// `use` is a local of the calling constructor, so any handler that outlives this call must copy
// what it needs from it, as the captures below do.
void RegionalFareAddDialog::build(RegionalPayControllerBase& shown, const Use& use) {
    QVBoxLayout* column = nullptr;
    QHBoxLayout* buttons = nullptr;
    // Fills in both layout pointers, which are used from here on.
    layOutWithTitle(QStringLiteral("구간요금 추가설정"), column, buttons);
    layout()->setContentsMargins(20, 16, 20, 16);

    // Fixes the direction and leaves only the index open: clear(true) called with 2 becomes
    // clearPart(true, 2), the departure's lower part.
    const auto clear = [use](bool departure) {
        return [clearPart = use.clearPart, departure](int index) { clearPart(departure, index); };
    };
    auto* regions = new QVBoxLayout;
    if (use.searches)
        regions->addWidget(
            _searchRow(QStringLiteral("출발지 검색"), QStringLiteral("departureKeyword"), true), 0,
            Qt::AlignRight);
    regions->addWidget(_parts({QStringLiteral("출발/시도"), QStringLiteral("출발/시군구"),
                               QStringLiteral("출발/동면"), QStringLiteral("출발/리")},
                              departureParts(shown), QStringLiteral("departure"), clear(true)));
    regions->addWidget(divider());
    if (use.searches)
        regions->addWidget(
            _searchRow(QStringLiteral("도착지 검색"), QStringLiteral("arrivalKeyword"), false), 0,
            Qt::AlignRight);
    regions->addWidget(_parts({QStringLiteral("도착/시도"), QStringLiteral("도착/시군구"),
                               QStringLiteral("도착/동면"), QStringLiteral("도착/리")},
                              arrivalParts(shown), QStringLiteral("arrival"), clear(false)));

    auto* prices = new QHBoxLayout;
    prices->addStretch(1);
    for (const Use::Price& price : use.prices)
        prices->addWidget(_priceColumn(price));
    prices->addStretch(1);
    if (use.searches) {
        // The fare page's single price stands beside the regions.
        regions->addStretch(1);
        auto* content = new QHBoxLayout;
        content->addLayout(regions, 1);
        content->addSpacing(12);
        content->addLayout(prices);
        column->addLayout(content, 1);
    } else {
        regions->addWidget(divider());
        regions->addLayout(prices);
        regions->addStretch(1);
        column->addLayout(regions, 1);
    }

    QPushButton* cancel = addButton(buttons, QStringLiteral("취소"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    m_save = addButton(buttons, QStringLiteral("저장"), this, true);
    m_save->setObjectName(QStringLiteral("save"));

    connect(cancel, &QPushButton::clicked, this, [this] { closeByButton(QDialog::Rejected); });
    // Escape leaves by the same path as the cancel button.
    setEscapePresses(cancel);
    m_saveTask = use.save;
    // The task returned by m_saveTask is dropped on purpose: a QCoro coroutine starts when called
    // and runs on without its Task object.
    connect(m_save, &QPushButton::clicked, this,
            [this, writes = use.writes] { pressEach(this, writes, [this] { m_saveTask(); }); });
    // A price is the last thing typed: Enter there saves. Enter in a search box only searches.
    for (const Use::Price& price : use.prices)
        if (auto* box = findChild<QLineEdit*>(price.name))
            EnterKey::presses(box, m_save);
    // The button is off while a save runs, so a second press cannot start another one.
    const auto follow = [this, isBusy = use.isBusy] { m_save->setEnabled(!isBusy()); };
    connect(use.busy, &RxBase::changed, this, follow);
    // The signal tells only of later changes, so the starting state is set by hand; a save may
    // already be running when the dialog opens.
    follow();
}

QWidget* RegionalFareAddDialog::_searchRow(const QString& label, const QString& name,
                                           bool isDeparture) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(label));
    auto* box = new QLineEdit;
    box->setObjectName(name);
    box->setFixedWidth(300);
    OneLineBox::keep(box);
    QToolButton* search = Icons::button(QStringLiteral("search"), label);
    search->setObjectName(name + QStringLiteral("Search"));
    auto* field = new QHBoxLayout;
    field->setSpacing(0);
    field->addWidget(box);
    field->addWidget(search);
    layout->addLayout(field);
    // Enter and the button do the same: both read the text at that moment and hang the results on
    // the button.
    connect(box, &QLineEdit::returnPressed, this,
            [this, box, search, isDeparture] { triggerSearch(box->text(), search, isDeparture); });
    connect(search, &QToolButton::clicked, this,
            [this, box, search, isDeparture] { triggerSearch(box->text(), search, isDeparture); });
    return row;
}

// Needs four titles and four fields in the same order; column i joins title, field and clear
// button i. The boxes are read-only, so from here the user can empty a part but not type one.
QWidget* RegionalFareAddDialog::_parts(const QStringList& titles, const QList<Rx<QString>*>& parts,
                                       const QString& name, const std::function<void(int)>& clear) {
    auto* table = new QWidget;
    table->setObjectName(name + QStringLiteral("Parts"));
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);
    // Shares of the spare width: the first column gets 2 of 11, the others 3 each.
    const int stretches[] = {2, 3, 3, 3};
    for (int i = 0; i < 4; ++i) {
        auto* title = new QLabel(titles.at(i));
        title->setAlignment(Qt::AlignCenter);
        grid->addWidget(title, 0, i);
        auto* box = new QLineEdit;
        box->setObjectName(name + QStringLiteral("Part%1").arg(i));
        box->setReadOnly(true);
        BoxBinding::show(box, *parts.at(i));
        QToolButton* clearButton =
            Icons::button(QStringLiteral("clear"), titles.at(i) + QStringLiteral(" 지우기"));
        clearButton->setObjectName(name + QStringLiteral("Clear%1").arg(i));
        auto* cell = new QHBoxLayout;
        cell->setSpacing(0);
        cell->addWidget(box, 1);
        cell->addWidget(clearButton);
        grid->addLayout(cell, 1, i);
        grid->setColumnStretch(i, stretches[i]);
        // The index is captured by value, so each button keeps its own column number after the
        // loop has moved on.
        connect(clearButton, &QToolButton::clicked, this, [clear, i] { clear(i); });
    }
    return table;
}

// Ties the box and the price field together in both directions. The box holds the formatted text
// and the field the text without commas: "12,000" in the box is stored as "12000".
QWidget* RegionalFareAddDialog::_priceColumn(const Use::Price& price) {
    auto* column = new QWidget;
    column->setFixedWidth(130);
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addStretch(1);
    stack->addWidget(new QLabel(price.label));
    auto* row = new QHBoxLayout;
    auto* box = new QLineEdit;
    box->setObjectName(price.name);
    box->setAlignment(Qt::AlignCenter);
    OneLineBox::keep(box);
    attachInputFormatter<StringNumberFormatter>(box);
    // Refers to the controller's field, which must outlive the box. Both connections below use the
    // box as context, so Qt drops them when it is destroyed.
    Rx<QString>& value = *price.price;
    // Comparing first stops the two directions from chasing each other. After typing, the field is
    // set and signals back here; "12,000" without its comma equals "12000", so the box is left
    // alone and the cursor does not jump.
    const auto showPrice = [box, &value] {
        if (removeComma(box->text()) != value())
            box->setText(StringNumberFormatter().format(value()));
    };
    // Shows the starting price, since the signal comes only with later changes.
    showPrice();
    connect(&value, &RxBase::changed, box, showPrice);
    // The box's own text: the change reports the text before the formatter took out what is not
    // a digit.
    connect(box, &QLineEdit::textChanged, box, [box, &value] {
        const QString digits = removeComma(box->text());
        // The other half of the guard: when showPrice has just written the box, the digits already
        // match and nothing is set.
        if (digits != value())
            value.set(digits);
    });
    row->addWidget(box, 1);
    row->addWidget(new QLabel(QStringLiteral("원")));
    stack->addLayout(row);
    stack->addStretch(1);
    return column;
}

void RegionalFareAddDialog::triggerSearch(const QString& keyword, QWidget* anchor,
                                          bool isDeparture) {
    // Past this check m_fares is set too, as the same constructor sets both.
    if (!m_search)
        return;
    // A place may be picked after the dialog is gone, so the callback goes through a guarded
    // pointer instead of `this`.
    QPointer<RegionalFareAddDialog> self(this);
    // Not awaited: the flyout is opened right after and is given the search controller to take the
    // results from.
    m_search->startSearch(keyword);
    PlaceResults::showFlyout(*m_flyout, anchor, *m_search, PlaceResults::Lines::RoadAndParcel,
                             [self, isDeparture](const POI& place) {
                                 if (!self)
                                     return;
                                 const QList<Rx<QString>*> parts =
                                     isDeparture ? departureParts(*self->m_fares)
                                                 : arrivalParts(*self->m_fares);
                                 // All four parts are written, empty ones included. Otherwise a
                                 // place without a detail name would keep the detail of the one
                                 // picked before.
                                 parts.at(0)->set(place.upperAddrName);
                                 parts.at(1)->set(place.middleAddrName);
                                 parts.at(2)->set(place.lowerAddrName);
                                 parts.at(3)->set(place.detailAddrName);
                             });
}
