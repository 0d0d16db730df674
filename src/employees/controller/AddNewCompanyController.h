#pragma once

#include "model/AllCompany.h"
#include "model/InfoDatum.h"
#include "platform/BusyScope.h"
#include "platform/Controller.h"
#include "platform/Rx.h"
#include "service/Result.h"

#include <QCoroTask>
#include <QVariantMap>
#include <array>

// The register of customer companies, their branches and users as the screens need it: every
// company-and-branch row of the server, the de-duplicated company and branch lists the order
// form's suggestion boxes and the register page draw from, the users of the chosen company or
// branch, the entry being edited with its text boxes, and the writes that add, edit and delete
// companies, branches and users and then reload.
class AddNewCompanyController : public Controller {
    Q_OBJECT
public:
    AddNewCompanyController();

    // Loads the register, then prepares the company list and the users. A failed first load
    // leaves the lists empty.
    void onInit() override;

    BusyFlag isLoading;
    QList<AllCompany> allCompanies; // every row of the last load
    int selectedCompanyId = 0;      // the register page's chosen company, 0 for none
    int selectedBranchId = 0;       // the register page's chosen branch, 0 for none

    RxList<InfoDatum> allUsers;   // the directory's members as last copied
    RxList<InfoDatum> shownUsers; // the users of the register page's user list

    // companyId (int), companyName, companyLevel (int, or invalid for none).
    RxList<QVariantMap> uniqueCompanyNames;
    // branchId (int), branchName (or invalid), branchType (or invalid), branchAddress,
    // branchAddressLat, branchAddressLong, upperAddrName, middleAddrName, lowerAddrName,
    // detailAddrName.
    RxList<QVariantMap> uniqueBranchNames;
    // companyLevel, companyId, companyName.
    RxList<QVariantMap> uniqueCompanyNamesForDialog;
    // branchId, branchName, branchType.
    RxList<QVariantMap> uniqueBranchNamesForDialog;

    // What the detail editor shows: 0 nothing, 1 a company, 2 a branch, 3 a user.
    Rx<int> editKind{0};

    // The entry being edited or added.
    Rx<QString> userId, companyId, branchId;
    Rx<QString> companyName, companyLevel;
    Rx<QString> branchName, branchType;
    Rx<QString> branchAddress, branchAddressLat, branchAddressLong;
    Rx<QString> branchUpperAddrName, branchMiddleAddrName, branchLowerAddrName,
        branchDetailAddrName;
    Rx<QString> userName, userPhoneNumber, userPosition, userLevel, userIdNumber, userMemo,
        userDriveLicense;
    Rx<QString> userAddress, userAddressLat, userAddressLong;
    Rx<QString> userUpperAddrName, userMiddleAddrName, userLowerAddrName, userDetailAddrName;
    Rx<QString> userRegidate;
    Rx<bool> saveOrNot{false}; // the company defines additional order fields
    Rx<QString> additionalInfoName1, additionalInfoName2, additionalInfoName3, additionalInfoName4,
        additionalInfoName5, additionalInfoName6;

    // The register page's boxes. They exist from construction, so no page reads a missing one.
    Rx<QString> companyLevelController, branchNameController, companyNameController,
        phoneNumberController, userPositionController, userNameController, userMemoController,
        userDriveLicenseController, userIdNumController, userAddressController,
        additionalInfo1Controller, additionalInfo2Controller, additionalInfo3Controller,
        additionalInfo4Controller, additionalInfo5Controller, additionalInfo6Controller,
        branchAddressController;

    // Label k (1 to 6) and its box.
    Rx<QString>& additionalInfoName(int k);
    Rx<QString>& additionalInfoController(int k);

    // Empties the seventeen boxes.
    void initTextControllers();

    // Replaces `allCompanies`. Fails (the register keeps its rows) when no reply arrives, the
    // reply gives no register (a status other than 200, a refusal) or cannot be read;
    // `isLoading` falls in every case.
    QCoro::Task<Result<bool>> fetchCompanyInfo();
    // The same, with a failure said through loadFailed; true when loaded.
    QCoro::Task<bool> reloadRegister();

    void removeDuplicatesAndPrepareUniqueCompanyName(const QString& filter);
    // The branches of one company; a company without branches gives an empty list. Company 0
    // (none chosen) leaves the list as it is.
    void removeDuplicatesAndPrepareUniqueBranchName(int companyId, const QString& filter);
    void removeDuplicatesAndPrepareUniqueCompanyNameForDialog();
    void removeDuplicatesAndPrepareUniqueBranchNameForDialog(int companyId);

    // Starts a reload of the member directory, copies what it holds now into `allUsers` and
    // picks the users to show: by name or phone when `filter` is given, else those of the
    // chosen company (and branch).
    QCoro::Task<void> usersInformationList(QString filter);

    // Packs the company's non-empty additional-field labels into labels 1 onward (and their
    // boxes); changes nothing when the server refuses or cannot be reached, and says so through
    // loadFailed.
    QCoro::Task<void> checkHasInfo(QString companyId);

    void bindTextEditingControllers();
    void clear();

    // Each sends the entry and, on success, reloads the register and rebuilds its lists; true
    // on success, false when the server refused. No reply is the write's failure; a reload that
    // fails after the change succeeded is said through loadFailed.
    QCoro::Task<Result<bool>> addNewUser();
    QCoro::Task<Result<bool>> editUser();
    QCoro::Task<Result<bool>> addNewBranch();
    QCoro::Task<Result<bool>> editBranch();
    QCoro::Task<Result<bool>> addNewCompany();
    QCoro::Task<Result<bool>> editCompany();
    // `type` is "user", "branch" or "company". Reloads whatever the answer; true only when the
    // server confirmed the deletion, also when the reload after it fails. No reply is a failure.
    QCoro::Task<Result<bool>> deleteMember(QString type, QString id);

Q_SIGNALS:
    // A load of the register or of a company's additional fields failed; `message` says what
    // and why in Korean, for the page's information bar. What the page shows stays.
    void loadFailed(const QString& message);
    // A load of the register brought its rows: `allCompanies` holds what the server holds now.
    void registerRead();

private:
    QCoro::Task<void> start();
    std::array<Rx<QString>*, 6> m_names;
    std::array<Rx<QString>*, 6> m_boxes;
};
