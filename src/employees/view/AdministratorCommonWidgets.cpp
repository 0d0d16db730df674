/*
 * Builds the parts the administrator pages share: a date-range header that reloads the order list,
 * the look of the grids, and the link from edited cells to a write path. The functions keep no
 * state of their own. Their callbacks hold the controllers and the write path by reference, so the
 * caller must keep these alive for as long as the widgets can call back.
 */
#include "employees/view/AdministratorCommonWidgets.h"

#include "employees/controller/GetInfoListController.h"
#include "employees/controller/SummaryGridSource.h"
#include "orders/controller/DatePickerController.h"
#include "orders/view/OrderListParts.h"
#include "service/FailureMessage.h"
#include "view/Ask.h"
#include "view/DateSelector.h"
#include "view/Dialogs.h"
#include "view/FlyoutController.h"
#include "view/GridView.h"
#include "view/WriteRun.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

QLabel* buildRangeHeading(QWidget* parent) {
    auto* heading = new QLabel(QStringLiteral("운행검색 | "), parent);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    return heading;
}

QPushButton* buildGreyButton(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    // Its colours replace the style's focus frame: the border, in the button's colour until
    // the button has the focus, marks it without moving the text.
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background: #787878; color: white; border: 2px solid transparent;"
        " border-radius: 4px; padding: 3px 14px; } QPushButton:hover { background: #6A6A6A; }"
        " QPushButton:focus { border-color: #1B1B1B; }"
        " QPushButton:pressed { background: #5C5C5C; }"
        " QPushButton:disabled { background: #C8C8C8; color: #F4F4F4; }"));
    return button;
}

QWidget* buildHeader(DatePickerController& dates, GetInfoListController& list, QWidget* page) {
    auto* header = new QWidget(page);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // The stretch in front takes the spare width and pushes the controls to the right edge.
    row->addStretch(1);
    row->addWidget(buildRangeHeading(header));
    QPushButton* start = buildDateSelector(new FlyoutController(header), dates.startDate, QString(),
                                           header, startRole());
    start->setObjectName(QStringLiteral("adminStartDate"));
    QPushButton* end = buildDateSelector(new FlyoutController(header), dates.endDate, QString(),
                                         header, endRole());
    end->setObjectName(QStringLiteral("adminEndDate"));
    row->addWidget(start);
    row->addWidget(new QLabel(QStringLiteral("~"), header));
    row->addWidget(end);
    row->addSpacing(10);
    QPushButton* search = buildGreyButton(QStringLiteral("검색"), header);
    search->setObjectName(QStringLiteral("adminFetch"));
    row->addWidget(search);
    row->addSpacing(16);
    // The dates are read at the click, not when the header is built, so the fetch uses the range
    // as it stands then.
    QObject::connect(search, &QPushButton::clicked, header, [&dates, &list, page] {
        // The list controller may be destroyed while the fetch runs; the guarded pointer then
        // reads as null and the answer is dropped.
        QPointer<GetInfoListController> fetching(&list);
        whenDone(page, list.fetchDataForAdmin(dates.startDate(), dates.endDate()),
                 [page, fetching](bool fetched) {
                     // A false result alone shows nothing: the controller must also hold a
                     // failure, and the page must still be visible, so a user who has moved on is
                     // not disturbed. The last argument tells whether the list still has orders in
                     // it.
                     if (fetching && !fetched && fetching->adminFetchFailure() && page->isVisible())
                         showOrderListFailure(
                             page, FailureMessage::reason(*fetching->adminFetchFailure()),
                             !fetching->infoListForAdmin.isEmpty());
                 });
    });
    return header;
}

QString adminHeaderStyle() {
    return QStringLiteral(
        "QHeaderView::section { background: #323130; color: white; font-weight: bold;"
        " border: none; border-right: 1px solid #605E5C; padding: 0 4px; }");
}

void styleAdminGrid(GridView* grid) {
    constexpr int kRowHeight = 40;
    grid->setShowGrid(true);
    grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    QHeaderView* header = grid->horizontalHeader();
    header->setFixedHeight(kRowHeight);
    header->setStyleSheet(adminHeaderStyle());
    // The titles are measured in the font they are drawn in, to tell one that needs two lines.
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    header->setMinimumSectionSize(kAdminMinimumColumnWidth);
    header->setMaximumSectionSize(300);
    header->setSectionsMovable(false);
    // Room for three heights of 40, so 120 pixels: about the header and two rows.
    grid->setMinimumHeight(3 * kRowHeight);
}

// The page pointer and the path reference are copied into a callback that `rows` keeps, so both
// must live for as long as `rows` can call it.
void pressCellsThrough(QWidget* page, SummaryGridSource* rows, WritePath& path) {
    rows->setPress([page, &path](const QString& key, std::function<void()> send) {
        // This comes before pressWrite, so a value typed during a save is dropped, not queued; the
        // message asks the user to enter it again.
        if (path.isSending()) {
            Dialogs::showInfoBar(page, QStringLiteral("저장 중"),
                                 QStringLiteral("앞서 입력한 칸을 저장하고 있습니다. 저장이 끝난 "
                                                "뒤 다시 입력해 주세요."),
                                 InfoBarSeverity::Warning);
            return;
        }
        pressWrite(page, path, key, std::move(send));
    });
    // The page is the context object, so this connection ends when the page is destroyed.
    QObject::connect(
        rows, &SummaryGridSource::cellSubmitted, page,
        [page, &path](const ActionOutcome& outcome) { showWriteOutcome(page, path, outcome); });
    tellSettledWrites(page, path);
}
