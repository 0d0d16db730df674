#pragma once

#include "controller/OrderRoute.h"
#include "controller/UnclearWrite.h"
#include "model/InfoDatum.h"
#include "platform/Rx.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <optional>

class AddNewCompanyController;
class CompanyInfoController;

// What the register page tells the user after an action: an information bar's severity, title
// and, where there is one, its second line.
struct RegisterMessage {
    // Unknown: a write that went whole without a clear answer; told until the user closes it.
    enum class Kind { Success, Warning, Error, Unknown };
    Kind kind = Kind::Success;
    QString title;
    QString text;

    bool operator==(const RegisterMessage&) const = default;
};

// The outcome of "저장" in an add dialog: the message to show, if any, and whether the dialog
// closes. A failed save keeps the dialog open with everything typed, so the user can try again.
struct RegisterSave {
    std::optional<RegisterMessage> message;
    bool closes = false;
};

// The register page's actions on the company register: choosing rows in its lists, its search
// boxes, preparing and saving the add dialogs, and the detail editor's edit and delete. The page
// only shows what these return. One save, edit or delete runs at a time: a press while one runs
// (or while the register loads) does nothing.
class RegisterActions : public QObject {
    Q_OBJECT
public:
    // `directory` may be missing; the user list is then empty.
    RegisterActions(AddNewCompanyController& companies, CompanyInfoController* directory,
                    QObject* parent = nullptr);

    AddNewCompanyController& companies() const { return m_companies; }

    // A save, edit or delete is running.
    Rx<bool> isSaving{false};
    // A save is running or the register loads: the add dialogs neither save nor close.
    bool isBusy() const;

    // ---- Lists ----
    // A company row (`entry` from `uniqueCompanyNames`), or the header when none: the header
    // drops the chosen company and keeps what the editor shows.
    void chooseCompany(const std::optional<QVariantMap>& entry);
    // A branch row (`entry` from `uniqueBranchNames`).
    void chooseBranch(const QVariantMap& entry);
    void chooseMember(const InfoDatum& member);
    // Starts a register load and filters the companies already loaded by name.
    void searchCompanies(const QString& text);
    // Filters the chosen company's branches by name; nothing changes without a chosen company.
    void searchBranches(const QString& text);
    // Drops the chosen company and branch and lists the members of any company whose name or
    // phone number holds the text.
    void searchUsers(const QString& text);

    // ---- Add dialogs ----
    void prepareNewCompany();
    void prepareNewBranch();
    void prepareNewUser();
    // A new company without a clear answer: the register is read again, and one that lists a
    // company of that name not there before says it was registered; otherwise the company is
    // kept, so that saving it again asks first (repeatsUnclearNewCompany), naming it.
    QCoro::Task<RegisterSave> saveNewCompany();
    bool repeatsUnclearNewCompany() const;
    QString repeatNewCompanyQuestionText() const;
    // A new branch or user without a clear answer likewise: found in the lists read again, it
    // was registered; otherwise saving the same one again asks first, in the words these give.
    QCoro::Task<RegisterSave> saveNewBranch();
    std::optional<QString> repeatNewBranchQuestion() const;
    QCoro::Task<RegisterSave> saveNewUser();
    std::optional<QString> repeatNewUserQuestion() const;

    // ---- Suggestion boxes of the dialogs and the editor ----
    // A company picked for a branch: only its id, so that the branch goes (or moves) there.
    void pickCompanyForBranch(const QVariantMap& entry);
    // A company picked for a user: its id, name and level; the branch is to be picked again
    // among that company's branches.
    void pickCompanyForUser(const QVariantMap& entry);
    void pickBranchForUser(const QVariantMap& entry);

    // ---- Detail editor ----
    // The editor's "추가정보여부": sets the flag, then loads the company's stored labels, which
    // turn it on again when there are any.
    void switchAdditionalInfo(bool on);
    // What stops "정보수정" of the record the editor shows before any confirmation; none when
    // the confirmation may open.
    std::optional<RegisterMessage> checkEdit() const;
    // Sends the record the editor shows, reloads the directory and the user list. None when a
    // save already runs.
    QCoro::Task<std::optional<RegisterMessage>> edit();
    // Deletes the record the editor shows; once deleted, the editor shows nothing and the page's
    // lists no longer hold it. None when a save already runs or nothing is shown.
    QCoro::Task<std::optional<RegisterMessage>> deleteShown();
    // An edit or deletion of the record the editor shows whose answer was lost and that no list
    // read since has told: what the question before sending it again says, naming it; none when
    // a press sends nothing pending.
    std::optional<QString> repeatEditQuestion() const;
    std::optional<QString> repeatDeletionQuestion() const;

    // ---- Address boxes ----
    // The branch's and the user's address sets, as an address pick writes them.
    RoutePoint branchAddressPoint() const;
    RoutePoint userAddressPoint() const;

    // ---- Menus ----
    // The branch types offered for a company of that level: the office's own, or a customer's.
    static QStringList branchTypeMenu(const QString& companyLevel);
    // The levels from the signed-in user's own up to 10.
    static QStringList levelMenu(int loginUserLevel);

    // An address is picked from the search (text and latitude) or left empty (neither).
    static bool addressPairHolds(const QString& address, const QString& lat);

Q_SIGNALS:
    // A save went whole without a clear answer: said at once, before the register is read again
    // to show whether it arrived.
    void unclearWrite(const RegisterMessage& message);

private:
    // A register load whose failure leaves the register as it was.
    QCoro::Task<void> reloadRegister();
    // Starts one, for screens that do not wait for it.
    void startRegisterLoad();
    QCoro::Task<void> reloadDirectory();
    // Reads the member directory again; false when it could not be read.
    QCoro::Task<bool> readDirectory();
    // Whether the lists last read hold the record of this type ("company", "branch", "user").
    bool holdsRecord(const QString& type, const QString& id) const;
    // The members last read: the directory's, or the register's own without one.
    QList<InfoDatum> members() const;

    // The register read again after an edit of this kind (1 company, 2 branch, 3 user) shows in
    // the page's lists, as after an answered edit.
    void showListsAsRead(int kind);

    QString newCompanyKey() const;
    QString newBranchKey() const;
    QString newUserKey() const;
    // The record the editor shows, as "<type> <id>", and its name.
    QString shownKey() const;
    QString shownName() const;
    UnclearWrite m_unclearCompany;
    UnclearWrite m_unclearBranch;
    UnclearWrite m_unclearUser;
    UnclearWrite m_unclearEdit;
    UnclearWrite m_unclearDeletion;
    AddNewCompanyController& m_companies;
    CompanyInfoController* m_directory;
};
