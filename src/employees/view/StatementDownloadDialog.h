#pragma once

#include "employees/controller/StatementDownload.h"
#include "view/ModalDialog.h"

#include <QCoroTask>
#include <QStringList>
#include <functional>

class GetInfoListController;
class QPushButton;

// "청구내역 저장": the billing month (it starts at the current month on every opening) and the two
// downloads of the ticked branches' statements. "저장하지 않고 다운로드" writes the files only;
// "저장하고 다운로드" first asks the server whether any ticked branch was billed for the period
// before and, when none was, writes the files and records each branch's billing for the month.
// Choosing no folder, or a check that fails, keeps the dialog open; otherwise it closes and the
// page shows what came of it.
class StatementDownloadDialog : public ModalDialog {
    Q_OBJECT
public:
    // `pickFolder` asks for the folder ("" when none was chosen).
    StatementDownloadDialog(GetInfoListController& list, std::function<QString()> pickFolder,
                            QWidget* parent);

    QPushButton* downloadButton() const { return m_download; }
    QPushButton* recordButton() const { return m_record; }
    QPushButton* cancelButton() const { return m_cancel; }

Q_SIGNALS:
    // After the dialog closed: the folder and what the download came to.
    void downloaded(const QString& folder, const StatementDownload& result);
    // The server answered that a ticked branch was billed for the period already.
    void alreadyClaimed();

private:
    QCoro::Task<> download(bool record);
    // `cancellable`: "취소" stays on while the rest is off.
    void setBusy(bool busy, bool cancellable = false);

    GetInfoListController& m_list;
    std::function<QString()> m_pickFolder;
    QPushButton* m_download = nullptr;
    QPushButton* m_record = nullptr;
    QPushButton* m_cancel = nullptr;
};
