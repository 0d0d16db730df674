/*
 * Builds a display-only, scrollable view of one order as a column of titled sections, each a
 * heading above a grid of label and value rows. buildRecentOrderDetail makes the scroll area and
 * its column, then hands the column to one short-lived Section after another; the widgets they add
 * stay behind in the layouts. The texts are put into labels during the call, so a later change to
 * the order does not show until the view is built again. The user level decides only whether the
 * billed fare appears.
 */
#include "employees/view/RecentOrderDetail.h"

#include "controller/InputFormatters.h"
#include "orders/controller/CurrentListController.h"
#include "view/Icons.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QString phone(const QString& text) {
    return NumberFormatter().format(text);
}
QString fareText(const QString& text) {
    return StringNumberFormatter().format(text);
}

QLabel* valueLabel(const QString& text, int maxLines = 1) {
    auto* label = new QLabel(text);
    label->setWordWrap(maxLines > 1);
    // Text beyond the last permitted line is cut off by the height limit. With a line spacing of
    // 16 pixels and four lines the limit is 16 * 4 + 4 = 68 pixels.
    if (maxLines > 1)
        label->setMaximumHeight(label->fontMetrics().lineSpacing() * maxLines + 4);
    return label;
}

// Appends to the column on construction, so the order in which sections are declared is their
// order on screen. The object may go out of scope at once: layouts and widgets belong to the Qt
// tree, and m_grid is only a borrowed pointer.
class Section {
public:
    Section(QVBoxLayout* column, const QString& picture, const QString& title) {
        auto* head = new QHBoxLayout;
        auto* icon = new QLabel;
        icon->setPixmap(Icons::icon(picture).pixmap(18, 18));
        auto* label = new QLabel(title);
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
        head->addWidget(icon);
        head->addWidget(label, 1);
        column->addLayout(head);
        m_grid = new QGridLayout;
        // The grid joins the column before it has rows; cells added later then get their parent
        // widget through it.
        column->addLayout(m_grid);
    }
    // One row of label and value pairs spread over the row's width.
    void row(QList<std::pair<QString, QWidget*>> pairs) {
        int col = 0;
        // The grid counts in twelfths: one pair spans 12 columns, two span 6 each, three 4 and
        // four 3, so rows of different sizes line up. The list must hold at least one pair, since
        // its size is the divisor.
        const int span = 12 / int(pairs.size());
        for (auto& [label, value] : pairs) {
            auto* cell = new QHBoxLayout;
            auto* name = new QLabel(label);
            name->setMinimumWidth(60);
            name->setStyleSheet(QStringLiteral("color:#666;"));
            cell->addWidget(name);
            cell->addWidget(value, 1);
            m_grid->addLayout(cell, m_row, col, 1, span);
            col += span;
        }
        ++m_row;
    }

private:
    QGridLayout* m_grid;
    int m_row = 0;
};

} // namespace

// The scroll area is returned without a parent, so the caller has to place it somewhere that owns
// it. The order is only read during the call.
QWidget* buildRecentOrderDetail(const GetInfo& o, int userLevel) {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("recentOrderDetail"));
    // Lets the content follow the width of the viewport, which the wrapped memos need to break
    // their lines.
    scroll->setWidgetResizable(true);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);

    Section basic(column, QStringLiteral("assets/images/Today.png"), QStringLiteral("기본정보"));
    basic.row({{QStringLiteral("운행날짜"), valueLabel(o.regi_date)},
               {QStringLiteral("출발예약"), valueLabel(o.regi_reserve_dt)}});
    basic.row({{QStringLiteral("운행구분"), valueLabel(o.regi_type)},
               {QStringLiteral("프로그램"), valueLabel(o.regi_program)}});

    Section requester(column, QStringLiteral("assets/images/User.png"),
                      QStringLiteral("의뢰자정보"));
    requester.row({{QStringLiteral("회원구분"), valueLabel(o.regi_branch_type)}});
    requester.row({{QStringLiteral("회사명"), valueLabel(o.regi_company)},
                   {QStringLiteral("지점명"), valueLabel(o.regi_company_branch)}});
    requester.row({{QStringLiteral("고객명"), valueLabel(o.regi_name)},
                   {QStringLiteral("연락처"), valueLabel(phone(o.regi_contact))}});

    Section car(column, QStringLiteral("assets/images/Car.png"), QStringLiteral("기사/차량정보"));
    car.row({{QStringLiteral("승인유무"),
              valueLabel(CurrentListController::getRegiLevelDescription(o.regi_level))}});
    car.row({{QStringLiteral("기사명"), valueLabel(o.user_name)},
             {QStringLiteral("기사번호"), valueLabel(o.user_contact)}});
    // A disabled box shows the flag without letting the user change it.
    auto* roundTrip = new QCheckBox;
    roundTrip->setChecked(o.regi_is_return);
    roundTrip->setEnabled(false);
    car.row({{QStringLiteral("왕복여부"), roundTrip},
             {QStringLiteral("회수차량"), valueLabel(o.regi_return_car_num)}});
    car.row({{QStringLiteral("차량종류"), valueLabel(o.regi_car_type)},
             {QStringLiteral("차량번호"), valueLabel(o.regi_car_num)}});
    car.row({{QStringLiteral("출발시간"), valueLabel(o.regi_depart_time)},
             {QStringLiteral("출발Km"), valueLabel(o.regi_depart_km)}});
    car.row({{QStringLiteral("도착시간"), valueLabel(o.regi_arrive_time)},
             {QStringLiteral("도착Km"), valueLabel(o.regi_arrive_km)}});

    Section address(column, QStringLiteral("assets/images/Location.png"),
                    QStringLiteral("주소정보"));
    address.row({{QStringLiteral("출발지"), valueLabel(o.regi_d_address)}});
    address.row({{QStringLiteral("도착지"), valueLabel(o.regi_a_address)}});
    address.row({{QStringLiteral("출발전화"), valueLabel(phone(o.regi_d_contact))},
                 {QStringLiteral("도착전화"), valueLabel(phone(o.regi_a_contact))},
                 {QStringLiteral("거리"), valueLabel(o.distance)}});
    address.row({{QStringLiteral("삼실메모"), valueLabel(o.regi_memo_for_office, 4)}});
    address.row({{QStringLiteral("고객메모"), valueLabel(o.regi_memo_for_customer, 4)}});
    address.row({{QStringLiteral("기사메모"), valueLabel(o.regi_memo_for_driver, 4)}});

    Section fares(column, QStringLiteral("assets/images/DollarCoin.png"),
                  QStringLiteral("요금정보"));
    // The billed fare is worked out from the order as a number, so it is turned into text to pass
    // through the same formatter as the other fares. For other levels the payment method stands
    // alone and takes all 12 columns instead of 6.
    if (userLevel == 1)
        fares.row({{QStringLiteral("결제방법"), valueLabel(o.regi_pay_type)},
                   {QStringLiteral("청구요금"),
                    valueLabel(fareText(QString::number(CurrentListController::billedFare(o))))}});
    else
        fares.row({{QStringLiteral("결제방법"), valueLabel(o.regi_pay_type)}});
    fares.row({{QStringLiteral("기사요금"), valueLabel(fareText(o.regi_pay_for_driver))},
               {QStringLiteral("주유비"), valueLabel(fareText(o.regi_fuel))},
               {QStringLiteral("잡비"), valueLabel(fareText(o.regi_misc))},
               {QStringLiteral("렌트비"), valueLabel(fareText(o.regi_rent))}});
    // Takes up spare height, so short content stays at the top instead of spreading out.
    column->addStretch(1);
    // The scroll area takes ownership of the content. QScrollArea wants the widget's layout in
    // place before this call.
    scroll->setWidget(content);
    return scroll;
}
