/*
 * Builds the labelled rows and forms through which a company, branch or user record is typed,
 * picked and shown. BoxBinding ties the text boxes to reactive values of the company register, so
 * the record lives there and not in the widgets. Typed text goes to those values directly, while a
 * picked company, branch or place goes through RegisterActions or the address search. companyForm,
 * branchForm and userForm put the smaller builders together in row order. Handlers keep references
 * to register values, which must therefore outlive the boxes.
 */
#include "employees/view/RegisterFields.h"

#include "controller/InputFormatters.h"
#include "controller/SearchAddressController.h"
#include "employees/controller/AddNewCompanyController.h"
#include "employees/controller/RegisterActions.h"
#include "view/BoxBinding.h"
#include "view/FlyoutController.h"
#include "view/Icons.h"
#include "view/InputFormatterAdapter.h"
#include "view/PlaceResults.h"
#include "view/Suggestions.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kRegisterLabelWidth = 65;
constexpr int kBoxHeight = 30;

QLineEdit* centredBox() {
    auto* box = new QLineEdit;
    box->setAlignment(Qt::AlignCenter);
    box->setMinimumHeight(kBoxHeight);
    return box;
}

// A suggestion box over one of the register's entry lists, shown by `labelKey`: its text shows
// `shown` and is not written back while typing.
QLineEdit* suggestionBox(const RxList<QVariantMap>& entries, const QString& labelKey,
                         Rx<QString>& shown, const QString& placeholder,
                         std::function<void(const QVariantMap&)> onPick) {
    // Typing only narrows the suggestions, without regard to case; the record changes through
    // `onPick` alone. An entry that lacks `labelKey` gets an empty label, since the map then
    // yields an invalid variant.
    auto* box = centredBox();
    box->setPlaceholderText(placeholder);
    BoxBinding::show(box, shown);
    attachSuggestions(
        box, entries, Qt::CaseInsensitive,
        [labelKey](const QVariantMap& entry) { return entry.value(labelKey).toString(); },
        std::move(onPick));
    return box;
}
} // namespace

RegisterFields::RegisterFields(RegisterActions& actions, SearchAddressController* search,
                               int loginUserLevel, QObject* parent)
    : QObject(parent), m_actions(actions), m_search(search), m_loginUserLevel(loginUserLevel) {}

// The register is reached through the actions object, so the forms and the actions work on the
// same one.
AddNewCompanyController& RegisterFields::companies() const {
    return m_actions.companies();
}

QWidget* RegisterFields::buildAutoSuggestBox(const QString& label, QWidget* field) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    auto* text = new QLabel(label);
    // One fixed width for every label makes the fields of stacked rows start at the same place.
    text->setFixedWidth(kRegisterLabelWidth);
    // A screen reader says what the box is for: the label beside it is no buddy of a container.
    QList<QLineEdit*> boxes = field->findChildren<QLineEdit*>();
    // findChildren() looks below `field` only, so a field that is itself a line edit has to be
    // added by hand.
    if (auto* box = qobject_cast<QLineEdit*>(field))
        boxes.prepend(box);
    // A name already set is kept, so a caller can give a box a more exact one before it is put in
    // a row.
    for (QLineEdit* box : std::as_const(boxes))
        if (box->accessibleName().isEmpty())
            box->setAccessibleName(label);
    layout->addWidget(text);
    layout->addWidget(field, 1);
    return row;
}

// The two values have different parts: `holder` supplies the text shown and `field` receives the
// edits. With Num and License the hyphens are taken out on the way, so a box reading 010-1234-5678
// leaves 01012345678 in `field`. A new kind needs its own case here, or its box would come back
// bound to nothing.
QLineEdit* RegisterFields::buildTextBox(Rx<QString>& field, Rx<QString>& holder, Kind kind) {
    auto* box = centredBox();
    switch (kind) {
    case Kind::String:
        BoxBinding::bind(box, field, holder);
        break;
    case Kind::Num:
        attachInputFormatter<NumberFormatter>(box);
        BoxBinding::bind(box, field, holder, removeHyphens);
        break;
    case Kind::License:
        attachInputFormatter<LicenseNumberFormatter>(box);
        BoxBinding::bind(box, field, holder, removeHyphens);
        break;
    }
    return box;
}

QWidget* RegisterFields::_buildTextFormBoxForDropdown(Rx<QString>& field,
                                                      std::function<QStringList()> items) {
    auto* box = centredBox();
    // Typing is blocked, so the value can change only to an entry of the menu or from the
    // register's side.
    box->setReadOnly(true);
    BoxBinding::show(box, field);
    auto* chevron = new QToolButton(box);
    chevron->setObjectName(QStringLiteral("chevron"));
    chevron->setArrowType(Qt::DownArrow);
    chevron->setAutoRaise(true);
    chevron->setCursor(Qt::PointingHandCursor);
    // A layout set on the line edit itself, with a stretch before the button, keeps the chevron at
    // the right end whatever the width of the box.
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 4, 0);
    layout->addStretch(1);
    layout->addWidget(chevron);
    // `items` runs on every click, so the menu follows whatever the choices depend on at that
    // moment. `items` is moved into the handler because it is used after this function has
    // returned.
    QObject::connect(chevron, &QToolButton::clicked, box, [box, &field, items = std::move(items)] {
        auto* menu = new QMenu(box);
        menu->setObjectName(QStringLiteral("choiceMenu"));
        // Each click makes a new menu with the box as parent; without this the closed ones would
        // pile up until the box goes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->setMinimumWidth(box->width());
        for (const QString& item : items())
            menu->addAction(item, box, [&field, item] { field.set(item); });
        // popup() returns at once, unlike exec(), and the choice arrives later through the action.
        // The point is the lower left corner of the box, so the menu opens right under it.
        menu->popup(box->mapToGlobal(QPoint(0, box->height())));
    });
    return box;
}

// The company level is read when the menu opens, not when the box is built, so a company picked in
// between already decides the choices.
QWidget* RegisterFields::branchTypeBox() const {
    AddNewCompanyController& c = companies();
    QWidget* box = _buildTextFormBoxForDropdown(
        c.branchType, [&c] { return RegisterActions::branchTypeMenu(c.companyLevel()); });
    box->setObjectName(QStringLiteral("branchTypeBox"));
    return box;
}

QWidget* RegisterFields::levelBox() const {
    // The level is copied, so the menu handler does not depend on this object.
    const int level = m_loginUserLevel;
    QWidget* box = _buildTextFormBoxForDropdown(
        companies().userLevel, [level] { return RegisterActions::levelMenu(level); });
    box->setObjectName(QStringLiteral("levelBox"));
    return box;
}

// Both pointers in `point` are dereferenced at once and must be set. The handlers copy `point`
// rather than refer to it, because the argument may be a temporary that ends with the call.
QWidget* RegisterFields::_buildTextFormBoxForAddress(const RoutePoint& point) {
    auto* box = centredBox();
    box->setObjectName(QStringLiteral("addressBox"));
    BoxBinding::bind(box, *point.address, *point.box);
    QToolButton* searchButton =
        Icons::button(QStringLiteral("search"), QStringLiteral("주소 검색"));
    searchButton->setParent(box);
    searchButton->setObjectName(QStringLiteral("searchAddress"));
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 4, 0);
    layout->addStretch(1);
    layout->addWidget(searchButton);
    // Without a search controller the box still shows and edits the address text; only the search
    // handlers are left out.
    if (!m_search)
        return box;
    SearchAddressController* search = m_search;
    // One flyout controller per box, shared by Enter and the search button, since both run a copy
    // of the same handler.
    auto* flyout = new FlyoutController(box);
    auto triggerSearch = [box, search, flyout, point] {
        PlaceResults::showFlyout(
            *flyout, box, *search, PlaceResults::Lines::RoadAndParcel,
            [search, point](const POI& place) {
                AddressPickTarget target;
                target.box = point;
                search->pick(place, target);
            },
            true);
        // The flyout is set up before the search starts. The search text is the address value as
        // it stands at this press, not as it was when the box was built.
        search->startSearch(point.address->value());
    };
    QObject::connect(box, &QLineEdit::returnPressed, box, triggerSearch);
    QObject::connect(searchButton, &QToolButton::clicked, box, triggerSearch);
    return box;
}

QWidget* RegisterFields::additionalInfoFields(std::function<void(bool)> onSwitch) const {
    AddNewCompanyController& c = companies();
    auto* group = new QWidget;
    auto* rows = new QVBoxLayout(group);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    auto* toggle = new QCheckBox(QStringLiteral("사용"));
    toggle->setObjectName(QStringLiteral("additionalInfoToggle"));
    rows->addWidget(buildAutoSuggestBox(QStringLiteral("추가정보여부"), toggle));
    auto* labels = new QWidget;
    labels->setObjectName(QStringLiteral("additionalInfoLabels"));
    auto* labelRows = new QVBoxLayout(labels);
    labelRows->setContentsMargins(0, 0, 0, 0);
    labelRows->setSpacing(0);
    // The label values are numbered from 1, so k runs from 1 to 6 and also gives the row title and
    // the object name, for example additionalInfo3Box.
    for (int k = 1; k <= 6; ++k) {
        QLineEdit* box =
            buildTextBox(c.additionalInfoName(k), c.additionalInfoController(k), Kind::String);
        box->setObjectName(QStringLiteral("additionalInfo%1Box").arg(k));
        labelRows->addWidget(buildAutoSuggestBox(QStringLiteral("추가정보%1").arg(k), box));
    }
    rows->addWidget(labels);
    // The flag in the register leads and the widgets follow, so a change made elsewhere, such as
    // by loading another record, also moves the tick and the six rows.
    auto follow = [&c, toggle, labels] {
        toggle->setChecked(c.saveOrNot());
        labels->setVisible(c.saveOrNot());
    };
    QObject::connect(&c.saveOrNot, &RxBase::changed, group, follow);
    // Sets the starting state, which no signal reports. It has to come after `labels` joined the
    // layout: a widget without a parent would open as a window of its own when made visible.
    follow();
    // clicked() comes only from the user, whereas toggled() would also come from the setChecked()
    // in `follow` and run `onSwitch` for changes nobody made by hand. The flag is set first, so
    // `onSwitch` already finds the new value in the register.
    QObject::connect(toggle, &QCheckBox::clicked, group,
                     [&c, onSwitch = std::move(onSwitch)](bool on) {
                         c.saveOrNot.set(on);
                         if (onSwitch)
                             onSwitch(on);
                     });
    return group;
}

void RegisterFields::_buildUserInputFields(QBoxLayout* rows) {
    AddNewCompanyController& c = companies();
    // The object name goes on the field itself and not on the row around it, so a lookup by name
    // finds the box.
    auto add = [rows](const QString& label, QWidget* field, const QString& name) {
        field->setObjectName(name);
        rows->addWidget(buildAutoSuggestBox(label, field));
    };
    add(QStringLiteral("직책"),
        buildTextBox(c.userPosition, c.userPositionController, Kind::String),
        QStringLiteral("positionBox"));
    add(QStringLiteral("회원명"), buildTextBox(c.userName, c.userNameController, Kind::String),
        QStringLiteral("userNameBox"));
    add(QStringLiteral("연락처"),
        buildTextBox(c.userPhoneNumber, c.phoneNumberController, Kind::Num),
        QStringLiteral("phoneBox"));
    rows->addWidget(buildAutoSuggestBox(QStringLiteral("레벨"), levelBox()));
    rows->addWidget(buildAutoSuggestBox(QStringLiteral("주소"),
                                        _buildTextFormBoxForAddress(m_actions.userAddressPoint())));
    add(QStringLiteral("메모"), buildTextBox(c.userMemo, c.userMemoController, Kind::String),
        QStringLiteral("memoBox"));
    // The level is read once, while the form is being built. A form already standing does not gain
    // or lose these rows; whoever shows it must build it again when the level changes, as
    // RegisterEditor does.
    if (c.companyLevel() == QStringLiteral("0")) {
        add(QStringLiteral("면허번호"),
            buildTextBox(c.userDriveLicense, c.userDriveLicenseController, Kind::License),
            QStringLiteral("licenseBox"));
        // Bound as String, so hyphens typed here are stored, unlike those of the phone and licence
        // numbers.
        add(QStringLiteral("주민번호"),
            buildTextBox(c.userIdNumber, c.userIdNumController, Kind::String),
            QStringLiteral("idNumberBox"));
    }
    auto* registered = centredBox();
    registered->setReadOnly(true);
    // Shown only: the box is read-only and nothing is written back to the registration date.
    BoxBinding::show(registered, c.userRegidate);
    add(QStringLiteral("최초가입"), registered, QStringLiteral("regidateBox"));
}

void RegisterFields::companyForm(QBoxLayout* rows, std::function<void(bool)> onSwitch) const {
    AddNewCompanyController& c = companies();
    QLineEdit* name = buildTextBox(c.companyName, c.companyNameController, Kind::String);
    name->setObjectName(QStringLiteral("companyNameBox"));
    rows->addWidget(buildAutoSuggestBox(QStringLiteral("업체명"), name));
    rows->addWidget(additionalInfoFields(std::move(onSwitch)));
}

// The company box only picks, while the branch name below it is free text. `typeLabel` lets each
// caller title the type row in its own way.
void RegisterFields::branchForm(QBoxLayout* rows, const QString& companyPlaceholder,
                                const QString& typeLabel) {
    AddNewCompanyController& c = companies();
    // The handler captures what this reference refers to, the actions object itself, so it stays
    // valid after the function returns.
    RegisterActions& actions = m_actions;
    QLineEdit* company =
        suggestionBox(c.uniqueCompanyNamesForDialog, QStringLiteral("companyName"), c.companyName,
                      companyPlaceholder, [&actions](const QVariantMap& entry) {
                          actions.pickCompanyForBranch(entry);
                      });
    company->setObjectName(QStringLiteral("companySuggestionBox"));
    rows->addWidget(buildAutoSuggestBox(QStringLiteral("업체명"), company));
    QLineEdit* name = buildTextBox(c.branchName, c.branchNameController, Kind::String);
    name->setObjectName(QStringLiteral("branchNameBox"));
    rows->addWidget(buildAutoSuggestBox(QStringLiteral("지점명"), name));
    rows->addWidget(buildAutoSuggestBox(QStringLiteral("주소"),
                                        _buildTextFormBoxForAddress(actions.branchAddressPoint())));
    rows->addWidget(buildAutoSuggestBox(typeLabel, branchTypeBox()));
}

// Here the branch is picked from a list too, unlike in branchForm, where its name is typed. The
// company row comes first because its pick decides which branches the second box can offer.
void RegisterFields::userForm(QBoxLayout* rows, const QString& companyPlaceholder) {
    AddNewCompanyController& c = companies();
    RegisterActions& actions = m_actions;
    QLineEdit* company =
        suggestionBox(c.uniqueCompanyNamesForDialog, QStringLiteral("companyName"), c.companyName,
                      companyPlaceholder,
                      [&actions](const QVariantMap& entry) { actions.pickCompanyForUser(entry); });
    company->setObjectName(QStringLiteral("companySuggestionBox"));
    rows->addWidget(buildAutoSuggestBox(QStringLiteral("업체명"), company));
    QLineEdit* branch =
        suggestionBox(c.uniqueBranchNamesForDialog, QStringLiteral("branchName"), c.branchName,
                      QStringLiteral("지점명을 입력 후 선택해 주세요."),
                      [&actions](const QVariantMap& entry) { actions.pickBranchForUser(entry); });
    branch->setObjectName(QStringLiteral("branchSuggestionBox"));
    rows->addWidget(buildAutoSuggestBox(QStringLiteral("지점명"), branch));
    _buildUserInputFields(rows);
}
