#include "employees/view/RegionalFareAddDialog.h"

#include "controller/SearchAddressController.h"
#include "employees/controller/RegionalPayControllerBase.h"
#include "view/BoxBinding.h"
#include "view/FlyoutController.h"
#include "view/Icons.h"
#include "view/InputFormatterAdapter.h"
#include "view/OutcomeBar.h"
#include "view/PlaceResults.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

RegionalFareAddDialog::RegionalFareAddDialog(RegionalPayControllerBase& fares,
                                             SearchAddressController& search, QWidget* parent)
    : ModalDialog(parent), m_fares(fares), m_search(search), m_flyout(new FlyoutController(this)) {
    setObjectName(QStringLiteral("regionalFareAddDialog"));
    setWindowTitle(QStringLiteral("구간요금 추가설정"));
    setMaximumSize(1000, 420);
    setMinimumWidth(760);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    auto* heading = new QLabel(QStringLiteral("구간요금 추가설정"));
    heading->setObjectName(QStringLiteral("dialogTitle"));
    heading->setAlignment(Qt::AlignCenter);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    heading->setFont(bold);
    column->addWidget(heading);

    auto* content = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(
        _searchRow(QStringLiteral("출발지 검색"), QStringLiteral("departureKeyword"), true), 0,
        Qt::AlignRight);
    left->addWidget(_parts({QStringLiteral("출발/시도"), QStringLiteral("출발/시군구"),
                            QStringLiteral("출발/동면"), QStringLiteral("출발/리")},
                           {&fares.startUpperAddrName, &fares.startMiddleAddrName,
                            &fares.startLowerAddrName, &fares.startDetailAddrName},
                           QStringLiteral("departure")));
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setLineWidth(3);
    left->addWidget(divider);
    left->addWidget(
        _searchRow(QStringLiteral("도착지 검색"), QStringLiteral("arrivalKeyword"), false), 0,
        Qt::AlignRight);
    left->addWidget(_parts({QStringLiteral("도착/시도"), QStringLiteral("도착/시군구"),
                            QStringLiteral("도착/동면"), QStringLiteral("도착/리")},
                           {&fares.endUpperAddrName, &fares.endMiddleAddrName,
                            &fares.endLowerAddrName, &fares.endDetailAddrName},
                           QStringLiteral("arrival")));
    left->addStretch(1);
    content->addLayout(left, 1);
    content->addSpacing(12);
    content->addWidget(_priceColumn());
    column->addLayout(content, 1);

    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(QStringLiteral("취소"));
    cancel->setObjectName(QStringLiteral("cancel"));
    m_save = new QPushButton(QStringLiteral("저장"));
    m_save->setObjectName(QStringLiteral("save"));
    m_save->setDefault(true);
    buttons->addWidget(cancel, 1);
    buttons->addWidget(m_save, 1);
    column->addLayout(buttons);

    connect(cancel, &QPushButton::clicked, this, [this] { closeByButton(QDialog::Rejected); });
    connect(m_save, &QPushButton::clicked, this, &RegionalFareAddDialog::save);
    connect(&m_fares.isAdding, &RxBase::changed, this,
            [this] { m_save->setEnabled(!m_fares.isAdding()); });
    m_save->setEnabled(!m_fares.isAdding());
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
    QToolButton* search = Icons::button(QStringLiteral("search"), label);
    search->setObjectName(name + QStringLiteral("Search"));
    auto* field = new QHBoxLayout;
    field->setSpacing(0);
    field->addWidget(box);
    field->addWidget(search);
    layout->addLayout(field);
    connect(box, &QLineEdit::returnPressed, this,
            [this, box, search, isDeparture] { triggerSearch(box->text(), search, isDeparture); });
    connect(search, &QToolButton::clicked, this,
            [this, box, search, isDeparture] { triggerSearch(box->text(), search, isDeparture); });
    return row;
}

QWidget* RegionalFareAddDialog::_parts(const QStringList& titles, const QList<Rx<QString>*>& parts,
                                       const QString& name) {
    auto* table = new QWidget;
    table->setObjectName(name + QStringLiteral("Parts"));
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);
    const int stretches[] = {2, 3, 3, 3};
    for (int i = 0; i < 4; ++i) {
        auto* title = new QLabel(titles.at(i));
        title->setAlignment(Qt::AlignCenter);
        grid->addWidget(title, 0, i);
        auto* box = new QLineEdit;
        box->setObjectName(name + QStringLiteral("Part%1").arg(i));
        box->setReadOnly(true);
        BoxBinding::show(box, *parts.at(i));
        QToolButton* clear =
            Icons::button(QStringLiteral("clear"), titles.at(i) + QStringLiteral(" 지우기"));
        clear->setObjectName(name + QStringLiteral("Clear%1").arg(i));
        auto* cell = new QHBoxLayout;
        cell->setSpacing(0);
        cell->addWidget(box, 1);
        cell->addWidget(clear);
        grid->addLayout(cell, 1, i);
        grid->setColumnStretch(i, stretches[i]);
        Rx<QString>* part = parts.at(i);
        connect(clear, &QToolButton::clicked, this, [part] { part->set(QString()); });
    }
    return table;
}

QWidget* RegionalFareAddDialog::_priceColumn() {
    auto* column = new QWidget;
    column->setFixedWidth(130);
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addStretch(1);
    stack->addWidget(new QLabel(QStringLiteral("요금")));
    auto* row = new QHBoxLayout;
    auto* box = new QLineEdit;
    box->setObjectName(QStringLiteral("price"));
    box->setAlignment(Qt::AlignCenter);
    attachInputFormatter<StringNumberFormatter>(box);
    const auto showPrice = [box, this] {
        const QString shown = StringNumberFormatter().format(m_fares.price());
        if (removeComma(box->text()) != m_fares.price())
            box->setText(shown);
    };
    showPrice();
    connect(&m_fares.price, &RxBase::changed, box, showPrice);
    connect(box, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (removeComma(text) != m_fares.price())
            m_fares.price.set(removeComma(text));
    });
    row->addWidget(box, 1);
    row->addWidget(new QLabel(QStringLiteral("원")));
    stack->addLayout(row);
    stack->addStretch(1);
    return column;
}

void RegionalFareAddDialog::triggerSearch(const QString& keyword, QWidget* anchor,
                                          bool isDeparture) {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("placeFlyout"));
    content->setStyleSheet(QStringLiteral("#placeFlyout{background:white;}"));
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(4, 4, 4, 4);
    auto* close = new QPushButton(QStringLiteral("닫기"));
    close->setObjectName(QStringLiteral("closePlaces"));
    auto* results = new PlaceResults(m_search);
    stack->addWidget(close, 0, Qt::AlignRight);
    stack->addWidget(results, 1);
    FlyoutController* flyout = m_flyout;
    connect(close, &QPushButton::clicked, content, [flyout] { flyout->close(); });
    connect(results, &PlaceResults::picked, this, [this, flyout, isDeparture](const POI& place) {
        RegionalPayControllerBase& f = m_fares;
        const QList<Rx<QString>*> parts =
            isDeparture ? QList<Rx<QString>*>{&f.startUpperAddrName, &f.startMiddleAddrName,
                                              &f.startLowerAddrName, &f.startDetailAddrName}
                        : QList<Rx<QString>*>{&f.endUpperAddrName, &f.endMiddleAddrName,
                                              &f.endLowerAddrName, &f.endDetailAddrName};
        parts.at(0)->set(place.upperAddrName);
        parts.at(1)->set(place.middleAddrName);
        parts.at(2)->set(place.lowerAddrName);
        parts.at(3)->set(place.detailAddrName);
        flyout->close();
    });
    m_search.startSearch(keyword);
    m_flyout->showFlyout(anchor, content, QSize(300, 400));
}

void RegionalFareAddDialog::save() {
    auto run = [](QPointer<RegionalFareAddDialog> dialog,
                  QPointer<RegionalPayControllerBase> fares) -> QCoro::Task<void> {
        const ActionOutcome outcome = co_await fares->addEnteredFare();
        // Closed meanwhile: the page's follow-up has emptied the fields already.
        if (dialog)
            showOutcome(dialog, outcome);
    };
    run(this, &m_fares);
}
