#pragma once

#include "controller/SaveOutcome.h"
#include "model/GetInfo.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>
#include <utility>

class ModalDialog;
class QWidget;
struct ChangedInfo;
class UpdateInfoController;

// What the save road needs of the desk it runs on: fetching the desk's list again with the
// saved order selected (and loaded into the editor, which makes it the editor's new base).
struct OrderSaveDesk {
    // After a save: the order loaded afresh.
    std::function<QCoro::Task<void>()> reload;
    // After a save that may have arrived: the list the server now gives, the typed edits kept,
    // so that the order shows what the server holds and a second save does not meet its own
    // first as another's change.
    std::function<QCoro::Task<void>()> refresh;
};

// The road of the detail pane's [수정]: the cancellation reason for a cancelled order or the
// question otherwise, the save, and on a concurrent change the dialog of what changed with
// "확인" (take the server's order) and "무시하고 저장" (save over it). What changed is the server's
// order against the editor's base, the order as it was loaded, so a refresh of the list never
// hides a colleague's change. The editor does every step; the dialogs only show what it came to,
// a failure in a line of their own above their buttons. The road deletes itself when its dialogs
// close.
class OrderSaveRoad : public QObject {
    Q_OBJECT
public:
    // Opens the first dialog over `page`.
    static OrderSaveRoad* start(QWidget* page, UpdateInfoController& editor, OrderSaveDesk desk);

    // The dialog the save is made from (reason or question), then the conflict dialog above it.
    ModalDialog* currentDialog() const { return m_current; }
    ModalDialog* conflictDialog() const { return m_conflict; }

private:
    OrderSaveRoad(QWidget* page, UpdateInfoController& editor, OrderSaveDesk desk);

    ModalDialog* reasonDialog();
    ModalDialog* questionDialog();
    // The save, after the reason was taken into the office memo; a reason refused is a failure.
    QCoro::Task<SaveOutcome> saveWithReason(QString reason);
    // The save and, once it went through, the desk's reload.
    QCoro::Task<SaveOutcome> save(bool isForced);
    // Shows what a save came to: saved closes every dialog, a conflict opens its dialog, a
    // failure is said in the dialog on top.
    void answer(const SaveOutcome& outcome);
    void showConflict();
    // The conflict dialog's "확인": the question goes too, and the desk loads the order again.
    void takeServersOrder();
    // Says why the save did not go through, in the dialog the user is looking at; one whose
    // outcome is unknown as the write path says it (showWriteOutcomeIn).
    void showFailure(const SaveOutcome& outcome);
    // Goes once its dialogs are closed and no save is out.
    void leaveWhenDone();
    void closeAll();

    QPointer<QWidget> m_page;
    UpdateInfoController& m_editor;
    OrderSaveDesk m_desk;
    QPointer<ModalDialog> m_current;
    QPointer<ModalDialog> m_conflict;
    int m_saving = 0; // saves out
};

// The conflict dialog's content: when and by whom the order changed, and the table of the
// fields that differ between the base and the server's order.
QWidget* changedInfoContent(const GetInfo& base, const ChangedInfo& changed, QWidget* parent);
