#pragma once

#include "controller/OrderRoute.h"
#include "controller/WritePath.h"
#include "model/InfoDatum.h"
#include "platform/Rx.h"

#include <QCoroTask>
#include <QMap>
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
    // The write's copy an unknown outcome speaks of (ActionOutcome::subject).
    QString subject = {};
    // A write's outcome a read found: said until the user closes it (ActionOutcome::lasting).
    bool lasting = false;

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
// (or while the register loads) does nothing. Each write goes through its path, whose unknown
// copies keep what they sent; a read of the register or of the member directory settles them.
class RegisterActions : public QObject {
    Q_OBJECT
public:
    // `directory` may be missing; the user list is then empty.
    RegisterActions(AddNewCompanyController& companies, CompanyInfoController* directory,
                    QObject* parent = nullptr);

    AddNewCompanyController& companies() const { return m_companies; }

    // A save, edit or delete is out (on one of the writes' paths).
    bool isSaving() const;
    // The register's writes, for a page that follows whether one is out.
    QList<const WritePath*> writes() const;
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
    // company of that name not there before says it was registered; otherwise the copy is kept
    // with the companies listed before it went, so that saving it again asks first, naming it,
    // until a later read of the register lists it.
    QCoro::Task<RegisterSave> saveNewCompany();
    // A new branch or user without a clear answer likewise, found in the register or the member
    // directory read again.
    QCoro::Task<RegisterSave> saveNewBranch();
    QCoro::Task<RegisterSave> saveNewUser();
    // The writes' one path each, and what makes a save of the dialog's fields as they are this
    // save (the company's name; the company and branch name; the branch, name and number).
    WritePath newCompany{WriteId::NewCompany};
    WritePath newBranch{WriteId::NewBranch};
    WritePath newUser{WriteId::NewUser};
    QString newCompanyKey() const;
    QString newBranchKey() const;
    QString newUserKey() const;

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
    // The edit's and the deletion's paths, by the record the editor shows ("company 5"): an
    // unknown edit keeps the record as the lists held it before the send and as it sent it, and
    // is settled by a read that shows the fields it changed as sent (held) or as before (not
    // held, once it can no longer land); an unknown deletion by a read that lists the record or
    // no longer does.
    WritePath editing{WriteId::RegisterEdit};
    WritePath deleting{WriteId::RegisterDeletion};
    QString shownKey() const;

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

    QCoro::Task<WriteAnswer> sendNewCompany(QString name);
    QCoro::Task<WriteAnswer> sendNewBranch(int companyId, QString name);
    QCoro::Task<WriteAnswer> sendNewUser(QString name, QString phone);
    QCoro::Task<WriteAnswer> sendEdit(int kind, QString key, QString name);
    QCoro::Task<WriteAnswer> sendDeletion(QString type, QString id);
    // The record of `key` ("company 5") as the lists last read hold it, by the fields an edit
    // sends and a read shows; none when they do not hold it.
    std::optional<QMap<QString, QString>> listedRecord(const QString& key) const;
    // The record the editor shows, by the same fields, as an edit of `kind` sends it.
    QMap<QString, QString> editedRecord(int kind) const;
    // A read of the register or of the member directory settles what it shows of the writes
    // told as unknown.
    enum class Lists { Register, Directory };
    void settleFrom(Lists read);
    // The record the editor shows, by its name.
    QString shownName() const;

    AddNewCompanyController& m_companies;
    CompanyInfoController* m_directory;
};
