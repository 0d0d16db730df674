#include "orders/view/RouteSections.h"

#include "controller/InputFormatters.h"
#include "controller/PricedRoute.h"
#include "model/StopoverModel.h"
#include "orders/controller/AddInfoController.h"
#include "orders/controller/OrderFormRules.h"
#include "orders/view/OrderFormCells.h"
#include "service/NaAddress.h"
#include "view/BoxBinding.h"
#include "view/FlyoutController.h"
#include "view/Icons.h"
#include "view/InputFormatterAdapter.h"
#include "view/PlaceResults.h"
#include "view/Scheme.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

using namespace OrderFormCells;

namespace {
// The route's rows, dragged by their handles. The dragged row's own picture would lie over the
// rows it passes and hide their fields, and over what stands below the list: the drag carries the
// handle's small picture, and a thin line between two rows shows where the row will go.
class RouteList : public QListWidget {
public:
    RouteList() { setDropIndicatorShown(false); }

protected:
    void startDrag(Qt::DropActions actions) override {
        QListWidgetItem* item = currentItem();
        if (!item)
            return;
        auto* drag = new QDrag(this);
        drag->setMimeData(mimeData({item}));
        const QPixmap handle = Icons::icon(QStringLiteral("drag")).pixmap(18, 18);
        drag->setPixmap(handle);
        drag->setHotSpot(QPoint(handle.width() / 2, handle.height() / 2));
        // The drop itself is the section's (StopoverSection::dropAt): the list removes nothing.
        drag->exec(actions, Qt::MoveAction);
        // A row is picked only to be dragged: once the drag ended, dropped or called off, no row
        // stays coloured as the chosen one.
        clearSelection();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        QListWidget::mouseReleaseEvent(event);
        clearSelection();
    }
};

constexpr int kDropMarkerHeight = 2;

// The line that shows where a dragged row will go.
class DropLine : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Scheme::primaryBlue); }
};
} // namespace

AddressBox::AddressBox(OrderRouteFields& form, SearchAddressController& search,
                       AddressPickTarget target, QWidget* parent)
    : QWidget(parent), m_form(form), m_search(search), m_target(target), m_box(plainBox()),
      m_flyout(new FlyoutController(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    BoxBinding::bind(m_box, *target.box.address, *target.box.box);
    QToolButton* clear =
        Icons::button(QStringLiteral("clear"), QStringLiteral("주소 지우기"), Icons::kAddressRed);
    clear->setObjectName(QStringLiteral("clearAddress"));
    QToolButton* searchButton =
        Icons::button(QStringLiteral("search"), QStringLiteral("주소 검색"), Icons::kAddressRed);
    searchButton->setObjectName(QStringLiteral("searchAddress"));
    m_searchButton = searchButton;
    layout->addWidget(m_box, 1);
    layout->addWidget(clear);
    layout->addWidget(searchButton);
    clear->setVisible(form.offersAddressClear());
    connect(m_box, &QLineEdit::returnPressed, this, &AddressBox::search);
    connect(searchButton, &QToolButton::clicked, this, &AddressBox::search);
    connect(clear, &QToolButton::clicked, this, [this] { m_form.clearAddress(m_target); });
    connect(m_box, &QLineEdit::textEdited, this, [this] { m_form.addressTyped(m_target); });
}

void AddressBox::search() {
    if (m_openSearch) {
        m_openSearch();
        return;
    }
    QPointer<AddressBox> self(this);
    PlaceResults::showFlyout(*m_flyout, m_searchButton, m_search, PlaceResults::Lines::Picked,
                             [self](const POI& place) {
                                 if (self)
                                     self->m_search.pick(place, self->m_target, &self->m_form);
                             });
    m_search.startSearch(m_box->text());
}

QString distanceText(const QString& distance, const QString& beforeFailure) {
    if (distance == NaAddress::kFailedRoute)
        return beforeFailure.isEmpty()
                   ? distance
                   : distanceText(beforeFailure, {}) + QStringLiteral(" (") + distance + u')';
    bool number = false;
    distance.toDouble(&number);
    return number ? distance + QStringLiteral(" km") : distance;
}

DistanceRow::DistanceRow(OrderRouteFields& form, bool withRing, QWidget* parent)
    : DistanceRow(form, withRing, Cells{}, parent) {}

DistanceRow::DistanceRow(OrderRouteFields& form, bool withRing, const Cells& cells, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* depart = plainBox();
    depart->setObjectName(QStringLiteral("departContactBox"));
    attachInputFormatter<NumberFormatter>(depart);
    BoxBinding::bind(depart, form.departContact, form.route().departure.contactBox);
    auto* arrive = plainBox();
    arrive->setObjectName(QStringLiteral("arriveContactBox"));
    attachInputFormatter<NumberFormatter>(arrive);
    BoxBinding::bind(arrive, form.arriveContact, form.route().arrival.contactBox);
    // A phone box shows a whole mobile number however narrow the row gets.
    for (QLineEdit* box : {depart, arrive})
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("010-0000-0000")) +
                             box->textMargins().left() + box->textMargins().right() + 8);
    auto* distance = new QLabel;
    distance->setObjectName(withRing ? QStringLiteral("routeDistanceText")
                                     : QStringLiteral("distanceText"));
    distance->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* ring = new QProgressBar;
    ring->setRange(0, 0);
    ring->setMaximumWidth(40);
    auto* distanceCell = new QWidget;
    auto* d = new QHBoxLayout(distanceCell);
    d->setContentsMargins(0, 0, 0, 0);
    d->addWidget(distance, 1);
    d->addWidget(ring);
    PricedRoute& route = form.route();
    // While the route is measured the cell shows that it is, not a length that may be the old
    // route's.
    follow({&route.distance, &route.distanceBeforeFailure, &route.isDistanceLoading}, distanceCell,
           [&route, distance, ring] {
               const bool loading = route.isDistanceLoading();
               ring->setVisible(loading);
               distance->setVisible(!loading);
               distance->setText(distanceText(route.distance(), route.distanceBeforeFailure()));
               const bool failed = route.distance() == NaAddress::kFailedRoute;
               distance->setStyleSheet(failed ? QStringLiteral("color: #C42B1C; font-weight: bold;")
                                              : QString());
           });
    layout->addWidget(labelled(cells.depart, depart), cells.stretch[0]);
    layout->addWidget(labelled(cells.arrive, arrive, cells.arriveLabelWidth), cells.stretch[1]);
    layout->addWidget(labelled(cells.distance, distanceCell, cells.distanceLabelWidth),
                      cells.stretch[2]);
}

EndsSection::EndsSection(AddInfoController& form, SearchAddressController& search, QWidget* parent,
                         bool withDistanceRow)
    : QWidget(parent) {
    setObjectName(QStringLiteral("addressSection"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    auto* rows = new QVBoxLayout;
    rows->setSpacing(5);
    // Both boxes are bound to the order's own departure and arrival.
    AddressPickTarget depart{form.departurePoint(), false, false, std::nullopt, true};
    AddressPickTarget arrive{form.arrivalPoint(), false, false, std::nullopt, true};
    auto* departBox = new AddressBox(form, search, depart);
    departBox->box()->setObjectName(QStringLiteral("departAddressBox"));
    auto* arriveBox = new AddressBox(form, search, arrive);
    arriveBox->box()->setObjectName(QStringLiteral("arriveAddressBox"));
    rows->addWidget(labelled(QStringLiteral("출발주소"), departBox));
    rows->addWidget(labelled(QStringLiteral("도착주소"), arriveBox));
    top->addLayout(rows, 1);
    QToolButton* swap =
        Icons::button(QStringLiteral("swap"), QStringLiteral("출발지와 도착지 바꾸기"));
    swap->setObjectName(QStringLiteral("swapButton"));
    connect(swap, &QToolButton::clicked, this, [&form] { form.swapLocations(); });
    top->addWidget(swap);
    column->addLayout(top);
    if (withDistanceRow) {
        column->addSpacing(5);
        column->addWidget(new DistanceRow(form, false));
    }
}

StopoverSection::StopoverSection(OrderRouteFields& form, SearchAddressController& search,
                                 QWidget* parent, bool withDistanceRow)
    : QWidget(parent), m_form(form), m_search(search), m_list(new RouteList),
      m_dropMarker(new DropLine(m_list->viewport())) {
    setObjectName(QStringLiteral("stopoverSection"));
    m_dropMarker->setObjectName(QStringLiteral("dropMarker"));
    m_dropMarker->hide();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_list->setObjectName(QStringLiteral("routeList"));
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setDragDropMode(QAbstractItemView::InternalMove);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setSpacing(2);
    // A row dropped where the list itself would copy it (on its border, say) and drop the
    // original would lose the row's fields: every drop is a move of the route's rows.
    m_list->viewport()->installEventFilter(this);
    m_list->installEventFilter(this);
    column->addWidget(m_list);
    if (withDistanceRow) {
        column->addSpacing(5);
        DistanceRow::Cells cells;
        cells.distance = QStringLiteral("거리");
        column->addWidget(new DistanceRow(form, true, cells));
    }
    for (RxBase* s : m_form.routeRowSources())
        connect(s, &RxBase::changed, this, &StopoverSection::scheduleRebuild);
}

void StopoverSection::scheduleRebuild() {
    if (m_rebuildPending)
        return;
    m_rebuildPending = true;
    QTimer::singleShot(0, this, [this] {
        m_rebuildPending = false;
        // Only the section on show follows the route; it is made afresh when it is chosen.
        if (!isHidden())
            rebuild();
    });
}

void StopoverSection::rebuild() {
    // Typing into a row box that stands for an end changes the end, which makes the rows again:
    // the box being typed into keeps the keys and its cursor.
    int typingRow = -1;
    int cursor = 0;
    for (int r = 0; r < m_list->count(); ++r)
        if (QWidget* row = m_list->itemWidget(m_list->item(r)))
            if (auto* box = row->findChild<QLineEdit*>(QStringLiteral("routeAddressBox"));
                box && box->hasFocus()) {
                typingRow = r;
                cursor = box->cursorPosition();
            }
    m_route = m_form.routeRows();
    m_list->clear();
    const int n = int(m_route.size());
    QList<QWidget*> stops;
    QList<QLineEdit*> boxes;
    for (int i = 0; i < n; ++i) {
        StopoverModel& s = *m_route.at(i);
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("routeRow%1").arg(i));
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* handle = new QLabel;
        handle->setPixmap(Icons::icon(QStringLiteral("drag")).pixmap(18, 18));
        handle->setToolTip(QStringLiteral("끌어서 순서 바꾸기 (Alt+↑, Alt+↓)"));
        handle->setCursor(Qt::OpenHandCursor);
        layout->addWidget(handle);
        const QString title = i == 0       ? QStringLiteral("출발지")
                              : i == n - 1 ? QStringLiteral("도착지")
                                           : QStringLiteral("경유지 ") + QString::number(i);
        AddressPickTarget target;
        target.box = stopoverPoint(s);
        target.isStartAddress = i == 0;
        target.isStopover = i > 0 && i < n - 1;
        if (target.isStopover || i - 1 >= 0)
            target.stopoverIndex = i - 1;
        auto* box = new AddressBox(m_form, m_search, target);
        box->box()->setObjectName(QStringLiteral("routeAddressBox"));
        box->box()->setAccessibleDescription(
            QStringLiteral("Alt+위 화살표, Alt+아래 화살표로 순서 바꾸기"));
        if (m_rowSearch)
            box->setSearchOpener([open = m_rowSearch, target] { open(target); });
        layout->addWidget(labelled(title, box), 1);
        QToolButton* action = nullptr;
        if (i == 0) {
            action =
                Icons::button(QStringLiteral("copy"), QStringLiteral("출발지를 도착지로 복사"));
            action->setObjectName(QStringLiteral("copyDeparture"));
            connect(action, &QToolButton::clicked, this,
                    [this] { m_form.copyDepartureToArrival(m_route); });
        } else if (i < n - 1) {
            action = Icons::button(QStringLiteral("removeStopover"), QStringLiteral("경유지 삭제"),
                                   Icons::kAddressRed);
            action->setObjectName(QStringLiteral("removeStopover"));
            connect(action, &QToolButton::clicked, this, [this, i] {
                m_form.removeRouteStopover(i - 1);
                // The keys go on in the row before, not to whatever follows the deleted button.
                m_focusRow = i - 1;
            });
        } else {
            action = Icons::button(QStringLiteral("addStopover"), QStringLiteral("경유지 추가"),
                                   Icons::kAddressRed);
            action->setObjectName(QStringLiteral("addStopover"));
            connect(action, &QToolButton::clicked, this, [this] {
                const qsizetype before = m_form.routeRows().size();
                m_form.addStopover();
                // The new stopover, the row before the arrival, is the next thing to fill in.
                if (m_form.routeRows().size() > before)
                    m_focusRow = int(before) - 1;
            });
        }
        layout->addWidget(action);
        auto* item = new QListWidgetItem(m_list);
        item->setSizeHint(QSize(0, 40));
        m_list->setItemWidget(item, row);
        stops << box->box();
        for (QToolButton* button : box->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
            stops << button;
        stops << action;
        boxes << box->box();
        for (QWidget* stop : {static_cast<QWidget*>(box->box()), static_cast<QWidget*>(action)})
            stop->installEventFilter(this);
    }
    m_list->setFixedHeight(n * 44 + 4);
    placeInTabOrder(stops);
    if (const int focus = std::exchange(m_focusRow, -1); focus >= 0 && focus < boxes.size()) {
        boxes.at(focus)->setFocus(Qt::OtherFocusReason);
    } else if (typingRow >= 0 && typingRow < boxes.size()) {
        boxes.at(typingRow)->setFocus(Qt::OtherFocusReason);
        boxes.at(typingRow)->setCursorPosition(cursor);
    }
}

void StopoverSection::placeInTabOrder(const QList<QWidget*>& stops) {
    // Rows made anew would come at the very end of the window's Tab cycle: each row's box and
    // buttons follow the list's place instead, in the rows' order. The list itself is no stop
    // (its rows are what takes the keys); it holds its place while the rows are put after it.
    m_list->setFocusPolicy(Qt::TabFocus);
    QWidget* previous = m_list;
    for (QWidget* stop : stops) {
        QWidget::setTabOrder(previous, stop);
        previous = stop;
    }
    m_list->setFocusPolicy(Qt::NoFocus);
}

int StopoverSection::placeAt(int y) const {
    for (int row = 0; row < m_list->count(); ++row)
        if (y < m_list->visualItemRect(m_list->item(row)).center().y())
            return row;
    return m_list->count();
}

void StopoverSection::dropAt(int y) {
    m_dropMarker->hide();
    const int before = placeAt(y);
    const int from = m_list->currentRow();
    QTimer::singleShot(0, this, [this, from, before] { moveRow(from, before); });
}

void StopoverSection::markPlace(int y) {
    const int n = m_list->count();
    if (n == 0)
        return;
    const int before = placeAt(y);
    // In the middle of the gap between the rows around the place, over no row's fields.
    const int above =
        before > 0 ? m_list->visualItemRect(m_list->item(before - 1)).bottom() + 1 : 0;
    const int below = before < n ? m_list->visualItemRect(m_list->item(before)).top()
                                 : m_list->viewport()->height();
    const int top = std::clamp((above + below - kDropMarkerHeight) / 2, 0,
                               m_list->viewport()->height() - kDropMarkerHeight);
    m_dropMarker->setGeometry(0, top, m_list->viewport()->width(), kDropMarkerHeight);
    m_dropMarker->show();
    m_dropMarker->raise();
}

bool StopoverSection::eventFilter(QObject* watched, QEvent* event) {
    // Alt or Ctrl with an arrow on a row's box or button moves that row, as a drag of its handle
    // does, before the box takes the key for its text.
    if (event->type() == QEvent::KeyPress && watched != m_list &&
        m_list->isAncestorOf(qobject_cast<QWidget*>(watched)))
        return keyOnRow(static_cast<QKeyEvent*>(event));
    if (watched != m_list->viewport() && watched != m_list)
        return QWidget::eventFilter(watched, event);
    // A key a row's box or button leaves reaches the list, which would move its own current row
    // and take the focus for itself: a stop Tab never reaches, with no name.
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        static const QList<int> listKeys = {Qt::Key_Up,       Qt::Key_Down, Qt::Key_PageUp,
                                            Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
        return listKeys.contains(static_cast<QKeyEvent*>(event)->key());
    }
    const auto inViewport = [this, watched](QPointF at) {
        QPoint p = at.toPoint();
        return watched == m_list ? m_list->viewport()->mapFrom(m_list, p) : p;
    };
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
        markPlace(inViewport(static_cast<QDropEvent*>(event)->position()).y());
        break;
    case QEvent::DragLeave:
        m_dropMarker->hide();
        break;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // The list copies nothing: the drag ends as ignored and the rows are made again.
        drop->setDropAction(Qt::IgnoreAction);
        drop->accept();
        dropAt(inViewport(drop->position()).y());
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool StopoverSection::keyOnRow(QKeyEvent* key) {
    const int step = key->key() == Qt::Key_Up ? -1 : key->key() == Qt::Key_Down ? 1 : 0;
    const bool moves = step != 0 && (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier));
    if (!moves)
        return false;
    int row = -1;
    QWidget* focused = QApplication::focusWidget();
    for (int r = 0; r < m_list->count() && row < 0; ++r)
        if (QWidget* w = m_list->itemWidget(m_list->item(r)); w && w->isAncestorOf(focused))
            row = r;
    const int to = row + step;
    if (row < 0 || to < 0 || to >= m_list->count())
        return true;
    // The rows are made again once the route has taken the move; the moved row keeps the keys,
    // in its new place.
    m_route = OrderFormRules::reorder(m_route, row, step < 0 ? to : to + 1);
    m_form.reorderRoute(m_route);
    m_focusRow = to;
    scheduleRebuild();
    return true;
}

void StopoverSection::moveRow(int a, int b) {
    if (a < 0 || a >= m_route.size())
        return;
    m_route = OrderFormRules::reorder(m_route, a, b);
    m_form.reorderRoute(m_route);
    rebuild();
}
