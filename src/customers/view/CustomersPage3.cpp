#include "customers/view/CustomersPage3.h"

#include "controller/InputFormatters.h"
#include "controller/LoginController.h"
#include "customers/controller/CustomerPayments.h"
#include "customers/controller/GetInfoForCustomerController.h"
#include "customers/controller/PaymentDataSource.h"
#include "customers/controller/WebViewController2.h"
#include "customers/view/Payments.h"
#include "platform/Registry.h"
#include "view/AccessibleNames.h"
#include "view/Ask.h"
#include "view/Dialogs.h"
#include "view/FlyoutController.h"
#include "view/Icons.h"
#include "view/PopupShadow.h"
#include "view/Scheme.h"
#include "view/WindowPlacement.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <functional>
#include <qcorotask.h>

namespace {
enum ListPage { ListLoading = 0, ListGrid = 1, ListEmpty = 2, ListFailed = 3 };
enum DetailsPage { NothingSelectedPage = 0, SelectionPage = 1 };

constexpr int kRowHeight = 40;
constexpr int kDetailsWidth = 400;
// The scrolling columns show at least a date and a type beside the fixed ones.
constexpr int kScrollingMinimum = 240;

QString won(qint64 amount) {
    return StringNumberFormatter::amount(amount) + QStringLiteral("원");
}

// An amount stands at the right edge of its line. The "원" that ends it fills its advance to
// its right edge, so it keeps a little room there: without it a screen that rounds the text a
// pixel further cuts its last stroke.
void alignAmount(QLabel* amount) {
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    amount->setIndent(2);
}

QString levelLabel(const QString& level) {
    static const QStringList labels{QStringLiteral("운행대기"), QStringLiteral("접수요청"),
                                    QStringLiteral("접수승인"), QStringLiteral("운행시작"),
                                    QStringLiteral("운행종료"), QStringLiteral("접수취소")};
    bool ok = false;
    const int n = level.toInt(&ok);
    return ok && n >= 0 && n < labels.size() && level == QString::number(n)
               ? labels.at(n)
               : QStringLiteral("알 수 없는 상태");
}

const QColor kRowLine(0xE1, 0xDF, 0xDD);

// The tick box of "선택" and the info icon of "상세정보"; the other cells as usual, 10 px in from
// each side. Every cell draws its row's line over its whole width, so that the line runs on
// unbroken from cell to cell and from a fixed column to the scrolling ones.
class PaymentCellDelegate : public QStyledItemDelegate {
public:
    PaymentCellDelegate(CustomerPayments& payments, QObject* parent)
        : QStyledItemDelegate(parent), m_payments(payments),
          m_info(Icons::icon(QStringLiteral("info"))) {}

    // A column that the grid leaves in part under a fixed one while it rests at an end.
    void setHiddenAtRest(std::function<bool(int)> hidden) { m_hiddenAtRest = std::move(hidden); }
    // The column that draws a line down its left edge.
    void setLeftEdge(int column) { m_leftEdge = column; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (!m_hiddenAtRest || !m_hiddenAtRest(index.column()))
            paintCell(painter, option, index);
        if (index.column() == m_leftEdge)
            painter->fillRect(QRect(option.rect.topLeft(), QSize(1, option.rect.height())),
                              kRowLine);
        painter->fillRect(QRect(option.rect.left(), option.rect.bottom(), option.rect.width(), 1),
                          kRowLine);
    }

private:
    void paintCell(QPainter* painter, const QStyleOptionViewItem& option,
                   const QModelIndex& index) const {
        const auto* rows = static_cast<const PaymentDataSource*>(index.model());
        const QString title = rows->title(index.column());
        if (title != u"선택" && title != u"상세정보") {
            // Drawn where the cell is, whole: a cell half under a fixed column passes under it
            // as it is, rather than squeezing its text into the part still in sight.
            QStyleOptionViewItem cell = option;
            cell.rect.adjust(10, 0, -10, 0);
            QStyledItemDelegate::paint(painter, cell, index);
            return;
        }
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        QRect mark;
        if (title == u"상세정보") {
            const int size = qMin(20, option.rect.height() - 4);
            mark = QRect(option.rect.center() - QPoint(size / 2, size / 2), QSize(size, size));
            m_info.paint(painter, mark);
        } else {
            const InfoListForCustomer* order = rows->recordAt(index.row());
            QStyleOptionButton box;
            box.state = QStyle::State_Enabled |
                        (order && m_payments.isTicked(order->regi_id) ? QStyle::State_On
                                                                      : QStyle::State_Off);
            const QSize indicator(style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, widget),
                                  style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, widget));
            mark =
                QRect(option.rect.center() - QPoint(indicator.width() / 2, indicator.height() / 2),
                      indicator);
            box.rect = mark;
            style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, widget);
        }
        // The keyboard's place: a ring round the box or the icon of the focused row.
        if (option.state & QStyle::State_HasFocus) {
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(QPen(Scheme::primaryBlue, 2));
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(QRectF(mark.adjusted(-4, -4, 4, 4)), 3, 3);
            painter->restore();
        }
    }

    CustomerPayments& m_payments;
    QIcon m_info;
    std::function<bool(int)> m_hiddenAtRest;
    int m_leftEdge = -1;
};

// The grid's header: bold titles, each centred in its column, which passes whole under the fixed
// columns as the grid scrolls.
class PaymentHeader : public QHeaderView {
public:
    explicit PaymentHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

    void setHiddenAtRest(std::function<bool(int)> hidden) { m_hiddenAtRest = std::move(hidden); }
    void setLeftEdge(int column) { m_leftEdge = column; }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.rect = rect;
        opt.section = logicalIndex;
        opt.textAlignment = Qt::AlignCenter;
        style()->drawControl(QStyle::CE_HeaderSection, &opt, painter, this);
        if (logicalIndex == m_leftEdge)
            painter->fillRect(QRect(rect.topLeft(), QSize(1, rect.height() - 1)), kRowLine);
        if (m_hiddenAtRest && m_hiddenAtRest(logicalIndex))
            return;
        const QString title = model()->headerData(logicalIndex, orientation()).toString();
        const QRect label = rect.adjusted(10, 0, -10, 0);
        QFont bold = font();
        bold.setBold(true);
        painter->save();
        painter->setFont(bold);
        painter->setPen(palette().color(QPalette::WindowText));
        painter->drawText(label, Qt::AlignCenter,
                          QFontMetrics(bold).elidedText(title, Qt::ElideRight, label.width()));
        painter->restore();
    }

private:
    std::function<bool(int)> m_hiddenAtRest;
    int m_leftEdge = -1;
};

// A fixed column of the payment grid as the keyboard reaches it: its current cell stays in
// `keyColumn` and moves from row to row with the arrows, Space (or Enter) acts on it, and Tab
// leaves the grid for the next control.
class KeyColumnView : public QTableView {
public:
    using Act = std::function<void(const QModelIndex&)>;

    void setKeyColumn(int column, Act act) {
        m_keyColumn = column;
        m_act = std::move(act);
        setFocusPolicy(Qt::StrongFocus);
    }
    void setPartner(QTableView* partner) { m_partner = partner; }

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
        const QModelIndex moved = QTableView::moveCursor(action, modifiers);
        return m_keyColumn < 0 || !moved.isValid() ? moved : moved.siblingAtColumn(m_keyColumn);
    }

    // Tab brings the keyboard's place to the row the partner column was on. A click puts it
    // where it clicks, and the focus coming back (from the details, or with the window made
    // active again) finds it where it was left.
    void focusInEvent(QFocusEvent* event) override {
        QTableView::focusInEvent(event);
        const bool tabbed =
            event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
        if (m_keyColumn < 0 || !model() || model()->rowCount() == 0 ||
            (!tabbed && currentIndex().isValid()))
            return;
        int row = qMax(0, currentIndex().row());
        if (m_partner && m_partner->currentIndex().isValid())
            row = m_partner->currentIndex().row();
        setCurrentIndex(model()->index(row, m_keyColumn));
    }

    void keyPressEvent(QKeyEvent* event) override {
        const bool acts = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
                          event->key() == Qt::Key_Enter;
        if (acts && m_act && currentIndex().isValid() && event->modifiers() == Qt::NoModifier) {
            m_act(currentIndex());
            event->accept();
            return;
        }
        QTableView::keyPressEvent(event);
        // An arrow that moves nowhere (sideways in a column of one) stays here: passed on, it
        // would move the grid under the column, which a screen reader would then be told has
        // the keys.
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            event->accept();
            break;
        default:
            break;
        }
    }

private:
    int m_keyColumn = -1;
    Act m_act;
    QPointer<QTableView> m_partner;
};

QTableView* paymentView(QTableView* view, PaymentDataSource& rows, CustomerPayments& payments,
                        const QString& name) {
    view->setObjectName(name);
    view->setHorizontalHeader(new PaymentHeader(view));
    view->setModel(&rows);
    view->setItemDelegate(new PaymentCellDelegate(payments, view));
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setFocusPolicy(Qt::NoFocus);
    // Tab leaves the grid, also from the header's box laid over it.
    view->setTabKeyNavigation(false);
    view->setShowGrid(false);
    view->setWordWrap(false);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(kRowHeight);
    view->horizontalHeader()->setFixedHeight(kRowHeight);
    view->horizontalHeader()->setHighlightSections(false);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setFrameShape(QFrame::NoFrame);
    view->setStyleSheet(
        QStringLiteral("QHeaderView::section { border: none; border-bottom: 1px solid #C8C6C4;"
                       " border-right: 1px solid #E1DFDD; background: white; }"));
    return view;
}

QFrame* whiteBox(const QString& name) {
    auto* box = new QFrame;
    box->setObjectName(name);
    box->setStyleSheet(QStringLiteral("#%1{background:white;border:1px solid #E1DFDD;"
                                      "border-radius:8px;}")
                           .arg(name));
    return box;
}

QLabel* paymentHeading(const QString& text, int extraPoints = 0) {
    auto* label = new QLabel(text);
    QFont f = label->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + extraPoints);
    label->setFont(f);
    return label;
}

// One line of the detail flyout: up to two entries, each a label beside a grey value box.
QWidget* detailLine(const QList<QPair<QString, QString>>& entries) {
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    for (const auto& [label, value] : entries) {
        auto* title = new QLabel(label);
        title->setFixedWidth(60);
        auto* text = new QLabel(value);
        text->setWordWrap(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        text->setStyleSheet(
            QStringLiteral("background:#F3F2F1;border-radius:4px;padding:4px 6px;"));
        row->addWidget(title);
        row->addWidget(text, 1);
    }
    return line;
}

// The round trip is a flag: a check box shows it, as everywhere else, but the flyout only reads
// the order, so it takes no click and no focus.
QWidget* paymentRoundTripLine(bool isReturn, const QString& returnCar) {
    QList<QPair<QString, QString>> entries;
    if (isReturn)
        entries.append({QStringLiteral("회수차량"), returnCar});
    QWidget* line = detailLine(entries);
    auto* row = static_cast<QHBoxLayout*>(line->layout());
    auto* title = new QLabel(QStringLiteral("왕복여부"));
    title->setFixedWidth(60);
    auto* check = new QCheckBox;
    check->setObjectName(QStringLiteral("paymentDetailRoundTrip"));
    check->setChecked(isReturn);
    check->setAttribute(Qt::WA_TransparentForMouseEvents);
    check->setFocusPolicy(Qt::NoFocus);
    row->insertWidget(0, title);
    row->insertWidget(1, check);
    if (!isReturn)
        row->addStretch(1);
    return line;
}
} // namespace

CustomersPage3::CustomersPage3(GetInfoForCustomerController& list, LoginController& login,
                               QWidget* parent)
    : QWidget(parent), m_list(list), m_payments(list.payments), m_login(login),
      m_detailFlyout(new FlyoutController(this)) {
    setObjectName(QStringLiteral("CustomersPage3"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(12);
    layout->addWidget(buildListArea(), 1);
    layout->addWidget(buildDetailsPane());
    // Tab goes from the header's box to the rows' boxes and on to their info buttons.
    QWidget::setTabOrder(m_selectAll, m_ticks);
    QWidget::setTabOrder(m_ticks, m_right);

    connect(&m_payments.paymentLoading, &RxBase::changed, this, &CustomersPage3::showListArea);
    connect(&m_payments.paymentList, &RxBase::changed, this, &CustomersPage3::showListArea);
    connect(&m_payments.paymentFailure, &RxBase::changed, this, &CustomersPage3::showListArea);
    connect(&m_payments.selectedPayments, &RxBase::changed, this, &CustomersPage3::rebuildDetails);
    showListArea();
    rebuildDetails();
}

void CustomersPage3::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    fetch();
}

void CustomersPage3::fetch() {
    if (!m_login.user())
        return;
    const User& u = *m_login.user();
    GetInfoForCustomerController* list = &m_list;
    whenDone(this, list->fetchPaymentData(u.user_level, u.CompanyID, u.BranchID, u.user_id),
             [this, list](bool fetched) {
                 if (!fetched && !list->payments.paymentFailure().isEmpty())
                     Dialogs::showInfoBar(this, QStringLiteral("조회 실패"),
                                          QStringLiteral("결제 대기 목록을 불러오지 못했습니다. ") +
                                              list->payments.paymentFailure(),
                                          InfoBarSeverity::Error);
             });
}

QWidget* CustomersPage3::buildListArea() {
    m_listArea = new QStackedWidget;
    m_listArea->setObjectName(QStringLiteral("paymentListArea"));
    auto* loading = new QWidget;
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addStretch(1);
    auto* ring = new QProgressBar;
    ring->setObjectName(QStringLiteral("paymentLoading"));
    ring->setRange(0, 0);
    ring->setMaximumWidth(240);
    loadingColumn->addWidget(ring, 0, Qt::AlignHCenter);
    loadingColumn->addStretch(1);
    m_listArea->insertWidget(ListLoading, loading);
    m_listArea->insertWidget(ListGrid, buildGrid());
    auto* empty = new QLabel(QStringLiteral("결제 대기중인 데이터가 없습니다."));
    empty->setObjectName(QStringLiteral("noPayments"));
    empty->setAlignment(Qt::AlignCenter);
    m_listArea->insertWidget(ListEmpty, empty);
    auto* failed = new QLabel(QStringLiteral("결제 대기 목록을 불러오지 못했습니다."));
    failed->setObjectName(QStringLiteral("paymentsNotFetched"));
    failed->setAlignment(Qt::AlignCenter);
    m_listArea->insertWidget(ListFailed, failed);
    return m_listArea;
}

QWidget* CustomersPage3::buildGrid() {
    PaymentDataSource& rows = m_payments.paymentDataSource();
    const int columns = rows.columnCount();
    const int tick = rows.columnOf(QStringLiteral("선택"));
    const int info = rows.columnOf(QStringLiteral("상세정보"));
    const int firstRight = rows.columnOf(QStringLiteral("요금"));

    // One grid of every column scrolls sideways under two fixed ones laid over its edges: "선택"
    // at the left, the last three columns at the right. The fixed ones cover the same columns of
    // the grid under them, which the grid scrolls into their place at its either end, so that the
    // columns between pass whole under the fixed ones with their lines and header. The three
    // views share one row source and scroll together.
    m_scrolling = paymentView(new QTableView, rows, m_payments, QStringLiteral("paymentGrid"));
    auto* ticks = new KeyColumnView;
    auto* right = new KeyColumnView;
    m_ticks = paymentView(ticks, rows, m_payments, QStringLiteral("paymentTicks"));
    m_right = paymentView(right, rows, m_payments, QStringLiteral("paymentFixedRight"));
    for (int c = 0; c < columns; ++c) {
        const int width = int(m_payments.paymentColumnWidths.get(rows.title(c)));
        m_ticks->setColumnHidden(c, c != tick);
        m_scrolling->setColumnHidden(c, width <= 0);
        m_right->setColumnHidden(c, c < firstRight || width <= 0);
        for (QTableView* v : {m_ticks, m_scrolling, m_right})
            v->setColumnWidth(c, width);
    }
    m_ticks->horizontalHeader()->hide();
    for (QTableView* v : {m_ticks, m_right}) {
        v->setParent(m_scrolling);
        v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        v->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    }
    m_scrolling->horizontalHeader()->setStretchLastSection(false);
    int rightWidth = 0;
    for (int c = firstRight; c < columns; ++c)
        if (!m_right->isColumnHidden(c))
            rightWidth += m_right->columnWidth(c);
    m_right->setFixedWidth(rightWidth);
    // The fares have a line of their own at their left edge, where the grid's columns meet them.
    static_cast<PaymentCellDelegate*>(m_right->itemDelegate())->setLeftEdge(firstRight);
    static_cast<PaymentHeader*>(m_right->horizontalHeader())->setLeftEdge(firstRight);
    const int tickWidth = m_ticks->columnWidth(tick);
    m_scrolling->setMinimumWidth(tickWidth + kScrollingMinimum + rightWidth +
                                 m_scrolling->verticalScrollBar()->sizeHint().width());
    // The fixed columns' own headers stay put: only the grid's columns between them resize.
    QHeaderView* titles = m_scrolling->horizontalHeader();
    for (int c = 0; c < columns; ++c)
        if (c == tick || c >= firstRight)
            titles->setSectionResizeMode(c, QHeaderView::Fixed);
    connect(titles, &QHeaderView::sectionResized, this,
            [this, &rows, tick, firstRight](int column, int, int width) {
                // What fitting the columns to a wide grid does is no width the user gave.
                if (m_fitting || column == tick || column >= firstRight)
                    return;
                // The width a column is given lasts as long as the program runs: the room it shares
                // at a resting end is not part of it.
                m_payments.paymentColumnWidths.insert(rows.title(column),
                                                      qMax(1, width - m_extra.value(column)));
                fitColumns();
            });
    for (QTableView* a : {m_ticks, m_scrolling, m_right})
        for (QTableView* b : {m_ticks, m_scrolling, m_right})
            if (a != b)
                connect(a->verticalScrollBar(), &QScrollBar::valueChanged, b->verticalScrollBar(),
                        &QScrollBar::setValue);

    const auto toggle = [this, &rows](const QModelIndex& index) {
        if (const InfoListForCustomer* order = rows.recordAt(index.row()))
            m_payments.setTicked(order->regi_id, !m_payments.isTicked(order->regi_id));
    };
    const auto openDetail = [this, &rows](const QModelIndex& index) {
        if (rows.title(index.column()) != QStringLiteral("상세정보"))
            return;
        if (const InfoListForCustomer* order = rows.recordAt(index.row()))
            showDetail(m_right->viewport(), m_right->visualRect(index), *order);
    };
    ticks->setKeyColumn(tick, toggle);
    right->setKeyColumn(info, openDetail);
    // The keyboard's row is one: Tab from a row's box goes on to the same row's info button.
    ticks->setPartner(right);
    right->setPartner(ticks);
    connect(m_ticks, &QTableView::clicked, this, toggle);
    connect(m_right, &QTableView::clicked, this, openDetail);
    connect(&m_payments.selectedPayments, &RxBase::changed, m_ticks,
            [this] { m_ticks->viewport()->update(); });

    m_ticks->setAccessibleName(QStringLiteral("결제 선택"));
    m_right->setAccessibleName(QStringLiteral("요금과 상세정보"));
    m_tickColumn = new QWidget(m_scrolling);
    m_tickColumn->setObjectName(QStringLiteral("paymentTickColumn"));
    auto* tickLayout = new QVBoxLayout(m_tickColumn);
    tickLayout->setContentsMargins(0, 0, 0, 0);
    tickLayout->setSpacing(0);
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("tickHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    header->setFixedHeight(kRowHeight);
    // Only the header cell has the line under it, not the check box in it.
    header->setStyleSheet(
        QStringLiteral("#tickHeader { background: white; border-bottom: 1px solid #C8C6C4;"
                       " border-right: 1px solid #E1DFDD; }"));
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    m_selectAll = new QCheckBox;
    m_selectAll->setObjectName(QStringLiteral("selectAllPayments"));
    m_selectAll->setToolTip(QStringLiteral("전체 선택"));
    headerLayout->addWidget(m_selectAll, 0, Qt::AlignCenter);
    connect(m_selectAll, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            m_payments.selectAllRows();
        else
            m_payments.deselectAllRows();
    });
    auto showAll = [this] { m_selectAll->setChecked(m_payments.allPaymentsSelected()); };
    connect(&m_payments.allPaymentsSelected, &RxBase::changed, m_selectAll, showAll);
    showAll();
    tickLayout->addWidget(header);
    tickLayout->addWidget(m_ticks, 1);
    m_tickColumn->setFixedWidth(tickWidth);
    m_right->raise();
    // Resting at either end, the grid shows a column whole or not at all: the one the fixed
    // columns would cut there keeps only its lines. Between the ends it passes under them.
    const auto hiddenAtRest = [this](int column) {
        const QScrollBar* bar = m_scrolling->horizontalScrollBar();
        if (bar->value() != bar->minimum() && bar->value() != bar->maximum())
            return false;
        const QHeaderView* h = m_scrolling->horizontalHeader();
        const int left = h->sectionViewportPosition(column);
        const int right = left + h->sectionSize(column);
        const int from = m_tickColumn->width();
        const int to = m_scrolling->viewport()->width() - m_right->width();
        return (left < from && right > from) || (left < to && right > to);
    };
    static_cast<PaymentCellDelegate*>(m_scrolling->itemDelegate())->setHiddenAtRest(hiddenAtRest);
    static_cast<PaymentHeader*>(titles)->setHiddenAtRest(hiddenAtRest);
    // Scrolling moves what was drawn; a column that was left out at an end is drawn afresh.
    connect(m_scrolling->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        m_scrolling->viewport()->update();
        m_scrolling->horizontalHeader()->viewport()->update();
    });
    m_scrolling->viewport()->installEventFilter(this);
    return m_scrolling;
}

bool CustomersPage3::eventFilter(QObject* watched, QEvent* event) {
    if (m_scrolling && watched == m_scrolling->viewport() && event->type() == QEvent::Resize)
        placeFixedColumns();
    return QWidget::eventFilter(watched, event);
}

void CustomersPage3::fitColumns() {
    // Where every column fits, nothing scrolls: the last scrolling column reaches to the fixed
    // ones, which the grid then leaves to them rather than showing them a second time beside.
    // Where they do not, the grid rests at either end on whole columns: the columns that show
    // whole at the left end share what the next one would leave cut under the fixed ones, and
    // those that show whole at the right end likewise, so that a column shows with its title or
    // not at all until the grid is scrolled to it. No column is wider than the room between the
    // fixed ones.
    PaymentDataSource& rows = m_payments.paymentDataSource();
    const int tick = rows.columnOf(QStringLiteral("선택"));
    const int firstRight = rows.columnOf(QStringLiteral("요금"));
    const auto stored = [this, &rows](int column) {
        return qMax(0, int(m_payments.paymentColumnWidths.get(rows.title(column))));
    };
    const int room =
        qMax(1, m_scrolling->viewport()->width() - m_tickColumn->width() - m_right->width());
    QList<int> middle;
    QHash<int, int> width;
    int wanted = 0;
    for (int c = 0; c < firstRight; ++c)
        if (c != tick && stored(c) > 0) {
            middle << c;
            width[c] = qMin(stored(c), room);
            wanted += width[c];
        }
    const bool fits = wanted <= room;
    // What the columns `first` to `first + count` of the middle are given of `spare`, each by its
    // width, the last what is left.
    const auto share = [&](qsizetype first, qsizetype count, int spare) {
        int base = 0;
        for (qsizetype i = first; i < first + count; ++i)
            base += width[middle.at(i)];
        int given = 0;
        for (qsizetype i = first; i < first + count; ++i) {
            const int c = middle.at(i);
            const int more = i + 1 == first + count ? spare - given
                                                    : int(qint64(spare) * width[c] / qMax(1, base));
            width[c] += more;
            given += more;
        }
    };
    const qsizetype n = middle.size();
    if (fits && n > 0) {
        width[middle.last()] += room - wanted;
    } else if (n > 0) {
        qsizetype fromLeft = 0;
        int leftWidth = 0;
        while (fromLeft < n && leftWidth + width[middle.at(fromLeft)] <= room)
            leftWidth += width[middle.at(fromLeft++)];
        qsizetype fromRight = 0;
        int rightWidth = 0;
        while (fromRight < n && rightWidth + width[middle.at(n - 1 - fromRight)] <= room)
            rightWidth += width[middle.at(n - 1 - fromRight++)];
        // Columns whole at both ends keep their widths: those whole only at the left end take
        // up the room left there, those whole only at the right end the room left there.
        const qsizetype rightOnly = qMin(fromRight, n - fromLeft);
        share(0, qMin(fromLeft, n - fromRight), room - leftWidth);
        share(n - rightOnly, rightOnly, room - rightWidth);
    }
    m_fitting = true;
    for (int c = firstRight; c < rows.columnCount(); ++c)
        if (stored(c) > 0)
            m_scrolling->setColumnHidden(c, fits);
    m_extra.clear();
    for (int c : std::as_const(middle)) {
        m_scrolling->setColumnWidth(c, width[c]);
        m_extra[c] = width[c] - stored(c);
    }
    m_fitting = false;
}

void CustomersPage3::placeFixedColumns() {
    // Over the grid's header and rows, never over its scroll bars.
    const QRect rows = m_scrolling->viewport()->geometry();
    const int top = m_scrolling->horizontalHeader()->geometry().top();
    const int height = rows.bottom() + 1 - top;
    m_tickColumn->setGeometry(rows.left(), top, m_tickColumn->width(), height);
    m_right->setGeometry(rows.right() + 1 - m_right->width(), top, m_right->width(), height);
    fitColumns();
    m_scrolling->viewport()->update();
}

void CustomersPage3::showListArea() {
    // A list that could not be fetched is never shown as an empty one.
    if (m_payments.paymentLoading())
        m_listArea->setCurrentIndex(ListLoading);
    else if (!m_payments.paymentList.isEmpty())
        m_listArea->setCurrentIndex(ListGrid);
    else
        m_listArea->setCurrentIndex(m_payments.paymentFailure().isEmpty() ? ListEmpty : ListFailed);
    if (m_rowsTakeFocus && !m_payments.paymentLoading()) {
        m_rowsTakeFocus = false;
        if (m_ticks->isVisible())
            m_ticks->setFocus(Qt::OtherFocusReason);
    }
}

QWidget* CustomersPage3::buildDetailsPane() {
    m_details = new QStackedWidget;
    m_details->setObjectName(QStringLiteral("paymentDetails"));
    m_details->setFixedWidth(kDetailsWidth);
    auto* nothing = new QLabel(QStringLiteral("No items selected."));
    nothing->setAlignment(Qt::AlignCenter);
    m_details->insertWidget(NothingSelectedPage, nothing);

    auto* pane = new QWidget;
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(paymentHeading(QStringLiteral("결제하기"), 6));

    QFrame* lines = whiteBox(QStringLiteral("paymentLines"));
    auto* linesColumn = new QVBoxLayout(lines);
    linesColumn->addWidget(paymentHeading(QStringLiteral("상세금액"), 1));
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lines to read, nothing to act on: no stop for Tab that would show nothing.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* linesPanel = new QWidget;
    m_lines = new QVBoxLayout(linesPanel);
    m_lines->setContentsMargins(0, 0, 0, 0);
    m_lines->addStretch(1);
    scroll->setWidget(linesPanel);
    linesColumn->addWidget(scroll, 1);
    column->addWidget(lines, 1);

    QFrame* totals = whiteBox(QStringLiteral("paymentTotals"));
    totals->setFixedHeight(250);
    auto* totalsColumn = new QVBoxLayout(totals);
    totalsColumn->addWidget(paymentHeading(QStringLiteral("최종결제 금액"), 1));
    auto amountLine = [totalsColumn](const QString& title, const QString& name, bool strong) {
        auto* row = new QHBoxLayout;
        QLabel* label = strong ? paymentHeading(title, 1) : new QLabel(title);
        QLabel* value = strong ? paymentHeading(QString(), 1) : new QLabel;
        value->setObjectName(name);
        alignAmount(value);
        if (strong)
            value->setStyleSheet(QStringLiteral("color:#0078D4;"));
        row->addWidget(label);
        row->addWidget(value, 1);
        totalsColumn->addLayout(row);
        return value;
    };
    m_supply = amountLine(QStringLiteral("공급가액"), QStringLiteral("supplyAmount"), false);
    m_vat = amountLine(QStringLiteral("VAT"), QStringLiteral("vatAmount"), false);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    totalsColumn->addWidget(divider);
    m_total = amountLine(QStringLiteral("총 결제금액"), QStringLiteral("totalAmount"), true);
    totalsColumn->addStretch(1);
    column->addWidget(totals);

    m_payButton = new QPushButton(QStringLiteral("결제하기"));
    m_payButton->setObjectName(QStringLiteral("payButton"));
    m_payButton->setMinimumHeight(40);
    m_payButton->setStyleSheet(
        QStringLiteral("QPushButton{background:#0078D4;color:white;border:2px solid transparent;"
                       "border-radius:4px;font-weight:bold;} QPushButton:hover{background:#106EBE;}"
                       " QPushButton:focus{border-color:#1B1B1B;}"));
    connect(m_payButton, &QPushButton::clicked, this, &CustomersPage3::pay);
    column->addWidget(m_payButton);
    m_details->insertWidget(SelectionPage, pane);
    return m_details;
}

void CustomersPage3::rebuildDetails() {
    const bool any = !m_payments.selectedPayments.isEmpty();
    m_details->setCurrentIndex(any ? SelectionPage : NothingSelectedPage);
    while (m_lines->count() > 1) {
        QLayoutItem* item = m_lines->takeAt(0);
        delete item->widget();
        delete item;
    }
    int at = 0;
    for (const InfoListForCustomer& order : m_payments.selectedPayments) {
        auto* line = new QWidget;
        line->setObjectName(QStringLiteral("paymentLine"));
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 2, 0, 2);
        row->addWidget(new QLabel(QStringLiteral("차량번호: ") + order.regi_car_num));
        auto* amount = new QLabel(won(PaymentDataSource::amountOf(order)));
        alignAmount(amount);
        row->addWidget(amount, 1);
        m_lines->insertWidget(at++, line);
    }
    const PaymentAmounts a = m_payments.amounts();
    m_supply->setText(won(a.supply));
    m_vat->setText(won(a.vat));
    m_total->setText(won(a.total));
}

void CustomersPage3::showDetail(QWidget* target, QRect cell, const InfoListForCustomer& o) {
    const auto phone = [](const QString& text) { return NumberFormatter().format(text); };
    const auto amount = [](const QString& text) { return StringNumberFormatter().format(text); };
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    const auto section = [column](const QString& title, const QString& picture) {
        auto* head = new QWidget;
        auto* row = new QHBoxLayout(head);
        row->setContentsMargins(0, 6, 0, 0);
        auto* icon = new QLabel;
        icon->setPixmap(Icons::icon(picture).pixmap(20, 20));
        row->addWidget(icon);
        row->addWidget(paymentHeading(title), 1);
        column->addWidget(head);
    };
    section(QStringLiteral("기본정보"), QStringLiteral("assets/images/Today.png"));
    column->addWidget(detailLine({{QStringLiteral("운행날짜"), o.regi_date},
                                  {QStringLiteral("출발예약"), o.regi_reserve_dt}}));
    column->addWidget(detailLine({{QStringLiteral("운행구분"), o.regi_type}}));
    section(QStringLiteral("의뢰자정보"), QStringLiteral("assets/images/User.png"));
    column->addWidget(detailLine({{QStringLiteral("회원구분"), o.regi_branch_type}}));
    column->addWidget(detailLine({{QStringLiteral("회사명"), o.regi_company},
                                  {QStringLiteral("지점명"), o.regi_company_branch}}));
    column->addWidget(detailLine({{QStringLiteral("고객명"), o.regi_name},
                                  {QStringLiteral("연락처"), phone(o.regi_contact)}}));
    section(QStringLiteral("기사/차량정보"), QStringLiteral("assets/images/Car.png"));
    column->addWidget(detailLine({{QStringLiteral("승인유무"), levelLabel(o.regi_level)}}));
    column->addWidget(
        detailLine({{QStringLiteral("기사명"), o.user_name.value_or(QString())},
                    {QStringLiteral("기사번호"), phone(o.user_contact.value_or(QString()))}}));
    column->addWidget(paymentRoundTripLine(o.regi_is_return, o.regi_return_car_num));
    column->addWidget(detailLine({{QStringLiteral("차량종류"), o.regi_car_type},
                                  {QStringLiteral("차량번호"), o.regi_car_num}}));
    column->addWidget(detailLine({{QStringLiteral("출발시간"), o.regi_depart_time},
                                  {QStringLiteral("출발Km"), o.regi_depart_km}}));
    column->addWidget(detailLine({{QStringLiteral("도착시간"), o.regi_arrive_time},
                                  {QStringLiteral("도착Km"), o.regi_arrive_km}}));
    section(QStringLiteral("주소정보"), QStringLiteral("assets/images/Location.png"));
    column->addWidget(detailLine({{QStringLiteral("출발지"), o.regi_d_address}}));
    column->addWidget(detailLine({{QStringLiteral("도착지"), o.regi_a_address}}));
    column->addWidget(detailLine({{QStringLiteral("출발전화"), phone(o.regi_d_contact)},
                                  {QStringLiteral("도착전화"), phone(o.regi_a_contact)},
                                  {QStringLiteral("거리"), o.distance}}));
    const QStringList memo = o.regi_memo_for_customer.split(u'\n');
    column->addWidget(
        detailLine({{QStringLiteral("고객메모"),
                     memo.size() > 4 ? memo.mid(0, 4).join(u'\n') + QStringLiteral("…")
                                     : o.regi_memo_for_customer}}));
    section(QStringLiteral("요금정보"), QStringLiteral("assets/images/DollarCoin.png"));
    column->addWidget(detailLine(
        {{QStringLiteral("결제방법"), o.regi_pay_type},
         {QStringLiteral("청구요금"),
          amount(QString::number(o.regi_pay.toLongLong() + o.regi_pay_plus.toLongLong()))}}));
    column->addWidget(detailLine({{QStringLiteral("주유비"), amount(o.regi_fuel)},
                                  {QStringLiteral("잡비"), amount(o.regi_misc)},
                                  {QStringLiteral("렌트비"), amount(o.regi_rent)}}));
    column->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("paymentDetail"));
    AccessibleNames::setRole(scroll, QAccessible::Pane);
    scroll->setAccessibleName(QStringLiteral("결제 상세정보"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(panel);
    m_detailFlyout->showFlyout(target, scroll, QSize(580, 520), FlyoutController::Placement::Left,
                               cell);
}

void CustomersPage3::pay() {
    if (m_payments.selectedPayments.isEmpty() || m_checkout || !m_login.user())
        return;
    const User& u = *m_login.user();
    const PaymentAmounts a = m_payments.amounts();
    WebViewController2::Checkout checkout;
    checkout.amount = a.total;
    checkout.orderName = a.orderName;
    checkout.customerKey = u.customer_key;
    checkout.customerName = u.user_name;
    checkout.customerMobilePhone = u.user_phone_number;
    checkout.regiIdList = m_payments.selectedIds();

    auto* dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("checkoutDialog"));
    dialog->setWindowTitle(QStringLiteral("결제하기"));
    dialog->setModal(true);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setMaximumSize(1000, 800);
    dialog->resize(qMin(1000, window()->width()), qMin(800, window()->height()));
    // As high as a window larger than its screen (maximised, its borders past the screen's
    // edges), the dialog with its own frame would reach past the screen.
    WindowPlacement::fitDialog(dialog);
    // The page under it dims, as under every other dialog.
    PopupShadow::attach(dialog, true);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* content = new Payments(std::move(checkout), dialog);
    layout->addWidget(content);
    connect(content, &Payments::closeRequested, dialog, &QDialog::close);
    connect(dialog, &QDialog::finished, this, &CustomersPage3::checkoutClosed);
    m_checkout = dialog;
    dialog->open();
}

void CustomersPage3::checkoutClosed() {
    // Whatever the page did, the list as the server now has it tells what was paid.
    m_payments.deselectAllRows();
    fetch();
    Registry::instance().remove<WebViewController2>();
    // "결제하기" is off with nothing ticked: the keys go back to the rows that were paid for, in
    // this window, once the list is in again; not to the empty details beside them.
    if (isVisible()) {
        window()->activateWindow();
        m_rowsTakeFocus = true;
        showListArea();
    }
}
