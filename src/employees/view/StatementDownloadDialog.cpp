#include "employees/view/StatementDownloadDialog.h"

#include "employees/controller/GetInfoListController.h"
#include "service/FailureMessage.h"
#include "view/Dialogs.h"
#include "view/MonthPicker.h"
#include "view/WriteRun.h"

#include <QDate>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

StatementDownloadDialog::StatementDownloadDialog(GetInfoListController& list,
                                                 std::function<QString()> pickFolder,
                                                 QWidget* parent)
    : ModalDialog(parent), m_list(list), m_pickFolder(std::move(pickFolder)) {
    setObjectName(QStringLiteral("StatementDownloadDialog"));
    const QDate today = QDate::currentDate();
    m_list.billingYear.set(QString::number(today.year()));
    m_list.billingMonth.set(QString::number(today.month()));

    QVBoxLayout* content = nullptr;
    QHBoxLayout* buttons = nullptr;
    layOutWithTitle(QStringLiteral("청구내역 저장"), content, buttons);
    auto* picker = new MonthPicker(m_list.billingYear, m_list.billingMonth,
                                   QStringLiteral("청구월 선택"), this);
    content->addWidget(picker);
    // The two downloads, then the way out.
    m_download = addButton(buttons, QStringLiteral("저장하지 않고 다운로드"), this);
    m_record = addButton(buttons, QStringLiteral("저장하고 다운로드"), this, true);
    m_cancel = addButton(buttons, QStringLiteral("취소"), this);
    m_download->setObjectName(QStringLiteral("downloadOnly"));
    // The style sizes a button to its text with its margin once over both sides, which leaves
    // this long label a pixel or two from its frame: the margin on each side.
    const QStyle* style = m_download->style();
    const int side = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, m_download) +
                     style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, m_download);
    m_download->setMinimumWidth(
        m_download->fontMetrics().size(Qt::TextShowMnemonic, m_download->text()).width() +
        2 * side);
    m_record->setObjectName(QStringLiteral("recordAndDownload"));
    m_cancel->setObjectName(QStringLiteral("cancelDownload"));
    connect(m_cancel, &QPushButton::clicked, this, [this] { closeByButton(QDialog::Rejected); });
    setEscapePresses(m_cancel);
    // It opens on the month, its one field: on the year's arrow before it a first Enter would
    // turn the year unseen. Given before the dialog shows, the focus is where it opens, and
    // marked there, since the accented button looks like where Enter goes.
    if (QPushButton* month = picker->monthButton(today.month()))
        month->setFocus(Qt::OtherFocusReason);
    connect(m_download, &QPushButton::clicked, this, [this] { download(false); });
    // A record whose copy is unknown is asked about once, before anything is written or sent.
    connect(m_record, &QPushButton::clicked, this, [this] {
        pressWrite(this, m_list.billingRecording, m_list.tickedRecordKey(),
                   [this] { download(true); });
    });
    setMinimumWidth(420);
}

void StatementDownloadDialog::setBusy(bool busy, bool cancellable) {
    m_download->setEnabled(!busy);
    m_record->setEnabled(!busy);
    m_cancel->setEnabled(!busy || cancellable);
}

QCoro::Task<> StatementDownloadDialog::download(bool record) {
    QPointer<StatementDownloadDialog> self(this);
    QPointer<GetInfoListController> list(&m_list);
    // The check only reads: the user may leave while it runs (for as long as the server takes
    // to answer). Once the records are being written, the dialog waits to say how they went.
    setBusy(true, record);
    if (record) {
        const Result<bool> first = co_await list->checkIsFirstClaimed();
        if (!self || !list || !self->isVisible())
            co_return;
        setBusy(true);
        if (!first.ok()) {
            setBusy(false);
            Dialogs::showInfoBar(this, QStringLiteral("확인 실패"),
                                 FailureMessage::reason(first.kind(), first.serverMessage()),
                                 InfoBarSeverity::Error);
            co_return;
        }
        if (!first.value()) {
            closeByButton(QDialog::Rejected);
            Q_EMIT alreadyClaimed();
            co_return;
        }
    }
    const QString folder = m_pickFolder();
    if (folder.isEmpty()) {
        setBusy(false);
        co_return;
    }
    const StatementDownload result = co_await list->downloadBranchIdListToCsv(record, folder);
    if (!self)
        co_return;
    setBusy(false);
    if (result.outcome.isIgnored())
        co_return;
    closeByButton(QDialog::Accepted);
    Q_EMIT downloaded(folder, result);
}
