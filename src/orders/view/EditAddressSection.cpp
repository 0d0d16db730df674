/*
 * Keeps the address widgets of an edited order in step with its service type and sends the user's
 * changes to the EditedOrderRoute. When the type calls for the other form, the old content is
 * deleted, the new one is built and laid out, and its Tab place and lock are set again. Searches
 * for an end or a route row share one dialog builder, which resets the common
 * SearchAddressController and reports the picked place through a callback. The editor and the
 * controller are held by reference or pointer, so they must outlive the section and its dialogs.
 */
#include "orders/view/EditAddressSection.h"

#include "controller/EditedOrderRoute.h"
#include "controller/OrderRoute.h"
#include "controller/SearchAddressController.h"
#include "orders/view/OrderFormCells.h"
#include "orders/view/RouteSections.h"
#include "view/BoxBinding.h"
#include "view/Dialogs.h"
#include "view/Icons.h"
#include "view/ModalDialog.h"
#include "view/OneLineBox.h"
#include "view/PlaceResults.h"
#include "view/TabChain.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <qcorotask.h>

using namespace OrderFormCells;

namespace {

// The user may close the dialog during the await, so it is held by a QPointer and tested
// afterwards. The place is taken by value because a reference could dangle once the coroutine
// suspends. The editor is a plain pointer and has to live until the measurement ends.
QCoro::Task<> pickEnd(QPointer<ModalDialog> dialog, EditedOrderRoute* editor, POI place,
                      bool departure) {
    const bool measured = co_await editor->pickEndAddress(place, departure);
    if (measured && dialog)
        dialog->closeByButton();
}

} // namespace

EditAddressSection::EditAddressSection(EditedOrderRoute& editor, SearchAddressController& search,
                                       QWidget* parent, RowSearch rowSearch)
    : QWidget(parent), m_editor(editor), m_search(search), m_rowSearch(rowSearch) {
    setObjectName(QStringLiteral("editAddressSection"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    follow({&m_editor.serviceTypeField()}, this, [this] {
        const bool ends = routeLayoutFor(m_editor.serviceTypeField()()) == RouteLayout::Ends;
        // A change between two types of the same form keeps the widgets. The test of m_content
        // makes the first run build even for the route list, whose value false is also what
        // m_showsEnds starts with.
        if (m_content && ends == m_showsEnds)
            return;
        m_showsEnds = ends;
        rebuild();
    });
}

void EditAddressSection::setLocked(bool locked) {
    // Remembered as well as applied, because rebuild() replaces the widgets and must lock the new
    // ones in the same way.
    m_locked = locked;
    applyLock();
}

void EditAddressSection::applyLock() {
    if (!m_content)
        return;
    // The route list is disabled as a whole, while the two ends need a finer lock because the swap
    // button stands among them.
    if (!m_showsEnds) {
        m_content->setEnabled(!m_locked);
        return;
    }
    // The exchange stays active: only the rows' buttons are locked.
    for (const QString& name : {QStringLiteral("departRow"), QStringLiteral("arriveRow")})
        if (auto* row = m_content->findChild<QWidget*>(name))
            row->setEnabled(!m_locked);
}

void EditAddressSection::rebuild() {
    // On the first run m_content is null and the delete does nothing. Later it removes the old
    // widgets at once, and Qt takes them out of the layout, so the two forms never stand together.
    delete m_content;
    if (m_showsEnds) {
        m_content = buildEnds();
    } else {
        auto* route = new StopoverSection(m_editor, m_search, nullptr, false);
        // The dialog search is set before route->rebuild() is called. With RowSearch::UnderTheBox
        // no callback is given to the route list.
        if (m_rowSearch == RowSearch::Dialog)
            route->setRowSearch([this](const AddressPickTarget& target) {
                showRouteAddressSearchDialog(this, m_editor, m_search, target);
            });
        route->rebuild();
        m_content = route;
    }
    // Adding the content makes it a child of the section. This comes before the Tab order is set,
    // since Qt links only widgets of the same window.
    layout()->addWidget(m_content);
    placeInTabOrder();
    applyLock();
}

void EditAddressSection::placeInTabOrder() {
    // Made anew when the order's service type changes, long after the fields below the section,
    // the rows would come at the end of the window's Tab cycle, after the memos and the pane's
    // buttons: they take the section's own place.
    TabChain::placeAfter(this, TabChain::inChainOrder(m_content));
}

QWidget* EditAddressSection::buildEnds() {
    auto* ends = new QWidget;
    ends->setObjectName(QStringLiteral("editEnds"));
    auto* row = new QHBoxLayout(ends);
    row->setContentsMargins(0, 0, 0, 0);
    auto* rows = new QVBoxLayout;
    rows->setSpacing(kRowSpacing);
    rows->addWidget(buildEndRow(true));
    rows->addWidget(buildEndRow(false));
    row->addLayout(rows, 1);
    // The swap button is a sibling of the two rows, not a child of either. Disabling a widget
    // disables its children too, so this is what lets applyLock() lock the rows and leave the swap
    // active.
    QToolButton* swap = Icons::button(QStringLiteral("assets/images/change.png"),
                                      QStringLiteral("출발지와 도착지 바꾸기"));
    swap->setObjectName(QStringLiteral("swapButton"));
    swap->setIconSize(QSize(24, 24));
    connect(swap, &QToolButton::clicked, this, [this] { m_editor.swapAddresses(); });
    row->addWidget(swap);
    return ends;
}

// Builds either end from the same code; only the address field, the name prefix and the Korean
// texts differ. The lambdas keep a reference to the editor's address field, so the label and the
// copy button work with its current value after a pick or a swap.
QWidget* EditAddressSection::buildEndRow(bool departure) {
    Rx<QString>& address = departure ? m_editor.departAddress : m_editor.arriveAddress;
    const QString prefix = departure ? QStringLiteral("depart") : QStringLiteral("arrive");
    auto* cell = new QWidget;
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    auto* text = new QLabel;
    text->setObjectName(prefix + QStringLiteral("AddressText"));
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setMinimumWidth(60);
    follow({&address}, text, [text, &address] {
        // A long address is cut at the cell's end; the whole of it is in the tool tip.
        text->setText(address());
        text->setToolTip(address());
    });
    // Ignored keeps the text's own width out of the layout's reckoning, so a long address cannot
    // widen the form; the minimum of 60 set above still holds.
    text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(text, 1);
    QToolButton* copy = Icons::button(QStringLiteral("copy"), QStringLiteral("주소 복사"));
    copy->setObjectName(prefix + QStringLiteral("Copy"));
    connect(copy, &QToolButton::clicked, this, [this, &address, departure] {
        QGuiApplication::clipboard()->setText(address());
        Dialogs::showInfoBar(this, QStringLiteral("복사 완료"),
                             departure ? QStringLiteral("출발지 주소가 클립보드에 복사되었습니다.")
                                       : QStringLiteral("도착지 주소가 클립보드에 복사되었습니다."),
                             InfoBarSeverity::Success);
    });
    QToolButton* search =
        Icons::button(QStringLiteral("search"), QStringLiteral("주소 검색"), Icons::kAddressRed);
    search->setObjectName(prefix + QStringLiteral("Search"));
    connect(search, &QToolButton::clicked, this,
            [this, departure] { showAddressSearchDialog(this, m_editor, m_search, departure); });
    row->addWidget(copy);
    row->addWidget(search);
    QWidget* endRow =
        labelled(departure ? QStringLiteral("출발지주소") : QStringLiteral("도착지주소"), cell);
    // applyLock() looks the rows up by these names, "departRow" and "arriveRow", so a change here
    // must be made there too.
    endRow->setObjectName(prefix + QStringLiteral("Row"));
    return endRow;
}

namespace {
// The dialog's box, result list and "취소"; `picked` takes a place chosen in the list.
ModalDialog* openAddressSearch(QWidget* context, SearchAddressController& search,
                               Rx<QString>* keyword,
                               std::function<void(QPointer<ModalDialog>, const POI&)> picked) {
    // The dialog starts empty: no results of an earlier search, no keyword.
    search.resetSearch();
    // A route row passes no keyword, and its typed text then lives only in the line edit. For an
    // end, the field is emptied before the new box is bound to it.
    if (keyword)
        keyword->set(QString());

    QVBoxLayout* layout = nullptr;
    ModalDialog* dialog = ModalDialog::withTitle(context, QStringLiteral("주소검색"), layout);
    dialog->setObjectName(QStringLiteral("addressSearchDialog"));
    dialog->resize(460, 520);
    dialog->setMinimumSize(360, 360);
    auto* box = new QLineEdit(dialog);
    box->setObjectName(QStringLiteral("addressSearchBox"));
    box->setPlaceholderText(QStringLiteral("주소를 입력해주세요"));
    OneLineBox::keep(box);
    if (keyword)
        BoxBinding::bind(box, *keyword);
    QAction* find =
        box->addAction(Icons::icon(QStringLiteral("search")), QLineEdit::TrailingPosition);
    find->setObjectName(QStringLiteral("addressSearchAction"));
    find->setToolTip(QStringLiteral("검색"));
    SearchAddressController* places = &search;
    // Enter and the search icon share this lambda, which reads the box when it runs. Both
    // connections use the dialog as context, so they end with it.
    auto start = [places, box] { places->startSearch(box->text()); };
    QObject::connect(box, &QLineEdit::returnPressed, dialog, start);
    QObject::connect(find, &QAction::triggered, dialog, start);
    layout->addWidget(box);
    auto* results = new PlaceResults(search, dialog, PlaceResults::Lines::RoadAndParcel);
    results->takeArrowsFrom(box);
    layout->addWidget(results, 1);
    // The callback gets a guarded pointer because it may go on working after the dialog has been
    // deleted, as pickEnd() does across its await.
    QPointer<ModalDialog> guard(dialog);
    QObject::connect(
        results, &PlaceResults::picked, dialog,
        [guard, picked = std::move(picked)](const POI& place) { picked(guard, place); });
    auto* cancel = new QPushButton(QStringLiteral("취소"), dialog);
    cancel->setObjectName(QStringLiteral("addressSearchCancel"));
    // Enter searches; it must not reach the dialog's button.
    cancel->setAutoDefault(false);
    QObject::connect(cancel, &QPushButton::clicked, dialog,
                     [dialog] { dialog->closeByButton(QDialog::Rejected); });
    layout->addWidget(cancel);
    // open() returns without waiting for the user, so the caller gets the dialog while it is still
    // showing and the pick arrives later through the callback.
    dialog->open();
    return dialog;
}
} // namespace

ModalDialog* showAddressSearchDialog(QWidget* context, EditedOrderRoute& editor,
                                     SearchAddressController& search, bool departure) {
    Rx<QString>& keyword = departure ? editor.route().departure.box : editor.route().arrival.box;
    EditedOrderRoute* order = &editor;
    return openAddressSearch(context, search, &keyword,
                             [order, departure](QPointer<ModalDialog> dialog, const POI& place) {
                                 // The returned task is dropped on purpose of the flow: a QCoro
                                 // task starts at once and runs on without its handle, and
                                 // pickEnd() closes the dialog itself.
                                 pickEnd(dialog, order, place, departure);
                             });
}

ModalDialog* showRouteAddressSearchDialog(QWidget* context, EditedOrderRoute& editor,
                                          SearchAddressController& search,
                                          const AddressPickTarget& target) {
    EditedOrderRoute* order = &editor;
    SearchAddressController* places = &search;
    // The target is copied into the callback, since the caller's reference may be gone by the time
    // a place is picked.
    return openAddressSearch(
        context, search, nullptr,
        [order, places, target](QPointer<ModalDialog> dialog, const POI& place) {
            // Written into the row and the order's point, then measured through the stopovers.
            places->pick(place, target, nullptr, order);
            if (dialog)
                dialog->closeByButton();
        });
}
