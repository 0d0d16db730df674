#include "employees/view/RegionalFarePage.h"

#include "controller/SearchAddressController.h"
#include "employees/controller/RegionalPayControllerBase.h"
#include "employees/view/RegionalFareAddDialog.h"
#include "platform/Registry.h"
#include "view/Ask.h"
#include "view/Dialogs.h"
#include "view/GridDelegate.h"
#include "view/GridView.h"
#include "view/InputFormatterAdapter.h"
#include "view/OutcomeBar.h"
#include "view/Scheme.h"
#include "view/UnsavedChangesDialog.h"
#include "view/WriteRun.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The grid's drawing, and an editor for the price cells that groups the digits as they are typed.
class PriceCellDelegate : public GridDelegate {
public:
    using GridDelegate::GridDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = GridDelegate::createEditor(parent, option, index);
        if (auto* box = qobject_cast<QLineEdit*>(editor)) {
            box->setAlignment(Qt::AlignCenter);
            attachInputFormatter<StringNumberFormatter>(box);
        }
        return editor;
    }
};
} // namespace

RegionalFarePage::RegionalFarePage(RegionalPayControllerBase& fares, QWidget* parent)
    : QWidget(parent), m_fares(fares),
      m_search(Registry::instance().put<SearchAddressController>()) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(0);
    column->addWidget(_buildToolbar());

    m_grid = new GridView(m_fares.source(), this);
    m_grid->setObjectName(QStringLiteral("regionalFareGrid"));
    m_grid->setItemDelegate(new PriceCellDelegate(m_grid));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    m_grid->verticalHeader()->setDefaultSectionSize(40);
    m_grid->horizontalHeader()->setFixedHeight(40);
    m_grid->horizontalHeader()->setSectionsMovable(false);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // "요금" takes what the page has beside the other columns: no empty band after it.
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // The fares are read in bands: every odd row in the scheme's grey over the grid's white.
    m_grid->setAlternatingRowColors(true);
    QPalette bands = m_grid->palette();
    const QColor base = bands.color(QPalette::Base);
    const QColor tint = Scheme::mainGray15;
    const auto over = [&](int under, int above) {
        return qRound(under * (1 - tint.alphaF()) + above * tint.alphaF());
    };
    bands.setColor(QPalette::AlternateBase,
                   QColor(over(base.red(), tint.red()), over(base.green(), tint.green()),
                          over(base.blue(), tint.blue())));
    m_grid->setPalette(bands);
    m_grid->setMinimumHeight(240);
    column->addWidget(m_grid, 1);

    // What failed to load is said here; the grid keeps what it showed.
    connect(&m_fares, &RegionalPayControllerBase::loadFailed, this, [this](const QString& why) {
        Dialogs::showInfoBar(this, QStringLiteral("불러오기 실패"), why, InfoBarSeverity::Error);
    });
    // What a later load shows of a save or an add told as unknown is said here.
    tellSettledWrites(this, m_fares.saving);
    tellSettledWrites(this, m_fares.adding);
}

QWidget* RegionalFarePage::_buildToolbar() {
    auto* bar = new QWidget;
    bar->setFixedHeight(50);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 5, 8, 5);
    const auto searchBox = [&](const QString& label, const QString& name, Rx<QString>& text) {
        row->addWidget(new QLabel(label));
        auto* box = new QLineEdit;
        box->setObjectName(name);
        box->setAccessibleName(label);
        box->setPlaceholderText(label);
        box->setFixedSize(200, 40);
        box->setText(text());
        row->addWidget(box);
        connect(box, &QLineEdit::textChanged, this, [this, &text](const QString& typed) {
            text.set(typed);
            m_fares.filterData();
        });
    };
    searchBox(QStringLiteral("출발지 검색"), QStringLiteral("departureFilter"),
              m_fares.departureFilter);
    searchBox(QStringLiteral("도착지 검색"), QStringLiteral("arrivalFilter"),
              m_fares.arrivalFilter);
    const auto button = [&](const QString& text, const QString& name) {
        auto* b = new QPushButton(text);
        b->setObjectName(name);
        row->addWidget(b);
        return b;
    };
    QPushButton* reload = button(QStringLiteral("새로고침"), QStringLiteral("reloadFares"));
    QPushButton* save = button(QStringLiteral("수정"), QStringLiteral("saveFares"));
    QPushButton* add = button(QStringLiteral("추가"), QStringLiteral("addFare"));
    auto* unsaved = new QLabel(QStringLiteral("저장하지 않은 변경사항"));
    unsaved->setObjectName(QStringLiteral("unsavedFares"));
    unsaved->setStyleSheet(QStringLiteral("QLabel { color: #C42B1C; font-weight: 600; }"));
    row->addWidget(unsaved);
    const auto showUnsaved = [this, unsaved] { unsaved->setVisible(m_fares.isEdited()); };
    connect(&m_fares.isEdited, &RxBase::changed, unsaved, showUnsaved);
    showUnsaved();
    row->addStretch(1);
    connect(reload, &QPushButton::clicked, this, &RegionalFarePage::reload);
    connect(save, &QPushButton::clicked, this, &RegionalFarePage::save);
    connect(add, &QPushButton::clicked, this, &RegionalFarePage::openAddDialog);
    return bar;
}

void RegionalFarePage::save() {
    pressWrite(this, m_fares.saving, m_fares.pricesKey(), [this] { send(); });
}

void RegionalFarePage::send() {
    whenDone(this, m_fares.saveEditedPrices(), [this](const ActionOutcome& outcome) {
        showWriteOutcome(this, m_fares.saving, outcome);
    });
}

void RegionalFarePage::reload() {
    if (!m_fares.isEdited()) {
        m_fares.getRegionalPay();
        return;
    }
    QPointer<RegionalFarePage> self(this);
    askAboutUnsavedChanges(this, [self](UnsavedChoice choice) {
        if (!self || choice == UnsavedChoice::Cancel)
            return;
        // A "수정" under way when the question came may have sent the prices meanwhile: then
        // there is nothing left to save, and the table is loaded as asked.
        if (choice == UnsavedChoice::Save && self->m_fares.isEdited())
            self->save(); // the table is loaded again once the server took the prices
        else
            self->m_fares.getRegionalPay();
    });
}

void RegionalFarePage::openAddDialog() {
    auto* dialog = new RegionalFareAddDialog(m_fares, *m_search, this);
    // The added fares show after a reload, which edited prices not sent yet would not survive:
    // those are asked about as "새로고침" asks.
    connect(dialog, &QDialog::finished, this, [this] {
        m_fares.reset();
        reload();
    });
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}
