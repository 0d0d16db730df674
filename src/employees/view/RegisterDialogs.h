#pragma once

class InfoBar;
class ModalDialog;
class QWidget;
class RegisterActions;
class RegisterFields;
struct RegisterMessage;

// The register page's dialogs. Each opens modal over `page` and returns at once; outcomes are
// information bars over the page's window. A dialog stays open while its save runs and after a
// failed save, with what was typed.
namespace RegisterDialogs {

// The information bar of a register message that speaks of no write (a check before one).
InfoBar* showMessage(QWidget* page, const RegisterMessage& message);

// "신규 업체 추가", "신규 지점 추가", "신규 유저 추가": each prepares the register for a new
// record first.
ModalDialog* showAddNewCompanyDialog(QWidget* page, RegisterFields& fields);
ModalDialog* showAddNewBranchDialog(QWidget* page, RegisterFields& fields);
ModalDialog* showAddNewUserDialog(QWidget* page, RegisterFields& fields);

// "수정 하시겠습니까?" and "삭제 하시겠습니까?" for the record the detail editor shows.
ModalDialog* showDialogs(QWidget* page, RegisterActions& actions);
ModalDialog* showDeleteDialogs(QWidget* page, RegisterActions& actions);

} // namespace RegisterDialogs
