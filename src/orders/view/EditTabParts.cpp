/*
 * Supplies free-standing pieces for order edit forms: functions that build a widget or a text and
 * keep no state of their own beyond a fixed list of service types. Widgets that follow an Rx field
 * hold a reference to it, so the field must outlive them, and the user's actions go back to the
 * caller through callbacks.
 */
#include "orders/view/EditTabParts.h"

#include "controller/InputFormatters.h"
#include "controller/PricedRoute.h"
#include "orders/view/OrderFormCells.h"
#include "orders/view/RouteSections.h"
#include "view/Icons.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace EditTabParts {

using namespace OrderFormCells;

QScrollArea* scrollUpAndDown(QWidget* owner, QWidget* content) {
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The fields take the keys (and Tab scrolls each into sight); the area round them is no stop.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(content);
    // With the horizontal bar switched off, anything wider than the view would be out of reach, so
    // the width allows for the content and the vertical bar: 400 and 16 give 416. It is measured
    // once, so the content must have its fields before it is passed in.
    scroll->setMinimumWidth(content->minimumSizeHint().width() +
                            scroll->verticalScrollBar()->sizeHint().width());
    // The owner must not have a layout yet, as a QWidget takes only one.
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    return scroll;
}

const QStringList& serviceTypes() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList types = {QStringLiteral("차량탁송"), QStringLiteral("대리운전"),
                                      QStringLiteral("일일기사"), QStringLiteral("셀프카")};
    return types;
}

QWidget* serviceTypeSelector(Rx<QString>& type, std::function<void(const QString&)> pick) {
    return choiceSelector(
        type, QStringLiteral("serviceType"), [](const QString& t) { return t; },
        [pick = std::move(pick)] {
            // Each choice holds its own copy of pick and of the type, so it still works after this
            // builder has returned.
            QList<Choice> choices;
            for (const QString& t : serviceTypes())
                choices.append({t, [pick, t] { pick(t); }});
            return choices;
        },
        true);
}

DistanceRow* contactRow(OrderRouteFields& form) {
    DistanceRow::Cells cells;
    cells.depart = QStringLiteral("출발지연락처");
    cells.arrive = QStringLiteral("도착지연락처");
    cells.distance = QStringLiteral("거리");
    cells.arriveLabelWidth = -1;
    cells.distanceLabelWidth = 0;
    cells.stretch[0] = 2;
    cells.stretch[1] = 2;
    cells.stretch[2] = 1;
    return new DistanceRow(form, false, cells);
}

QWidget* returnCarCell(QWidget* box, Rx<bool>& roundTrip, std::function<void()> find) {
    auto* cell = new QWidget;
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    box->setObjectName(QStringLiteral("returnCarNumBox"));
    // The caller's box becomes a child of the cell here and is deleted with it.
    row->addWidget(box, 1);
    QToolButton* findButton =
        Icons::button(QStringLiteral("search"), QStringLiteral("회수 운행 찾기"));
    findButton->setObjectName(QStringLiteral("findReturnOrder"));
    QObject::connect(findButton, &QToolButton::clicked, findButton, std::move(find));
    row->addWidget(findButton);
    QWidget* returnCar = labelled(QStringLiteral("회수차량번호"), cell);
    returnCar->setObjectName(QStringLiteral("returnCarCell"));
    QSizePolicy keep = returnCar->sizePolicy();
    // The hidden cell keeps its space, so the fields beside it do not shift when the round trip is
    // switched on or off.
    keep.setRetainSizeWhenHidden(true);
    returnCar->setSizePolicy(keep);
    follow({&roundTrip}, returnCar,
           [&roundTrip, returnCar] { returnCar->setVisible(roundTrip()); });
    return returnCar;
}

// The added sentence names a tab by its label, so it has to be changed whenever that label is.
QString repricedText(const QString& before, const QString& after) {
    return fareChangeText(before, after) +
           QStringLiteral(" \"요금정보 수정\" 탭에서 볼 수 있습니다.");
}

} // namespace EditTabParts
