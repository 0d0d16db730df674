#pragma once

#include "controller/ActionOutcome.h"

#include <QList>
#include <QString>

// Every write the program makes to the server, by a name the compiler checks.
enum class WriteId {
    // The password change's three steps.
    CodeRequest,
    CodeCheck,
    PasswordChange,
    // The desk's dispatch texts.
    Messages,
    Delays,
    NotificationRemoval,
    NoticePost,
    NoticeEdit,
    NoticeDeletion,
    // The company register.
    NewCompany,
    NewBranch,
    NewUser,
    RegisterEdit,
    RegisterDeletion,
    // The fares.
    RegionalFares,
    NewRegionalFare,
    FareTable,
    // The administrator's order deletion and the billing pages.
    OrderDeletion,
    StatementCell,
    BillingCell,
    BillingRecord,
    // The orders and their follow-ups, on the office side and the customer's.
    FollowUp,
    OrderSave,
    OrderEntry,
    NewMember,
    CustomerSave,
    CustomerCancel,
    CustomerFollowUp,
};

// How the user is told of one write whose answer was lost: the words its texts are made of.
// A write that does no harm sent twice (an edit, a deletion) has no `twice`: its question then
// only asks to look first.
struct WriteWords {
    QString what;  // "추가 운행"
    QString sent;  // "접수한"
    QString done;  // "접수되었을"
    QString twice; // "접수될"
    QString check; // "운행 목록에서"
    // For a write whose page makes no read that could show it and that only sets the same values
    // again when repeated: said in place of the check.
    QString harmlessAgain = {};
};

// One write of the program, declared once: how it is named to the user, the words its texts
// speak in, the question before a second copy, and what a later send the server took settles.
struct WriteDeclaration {
    // What a later send the server took says of an earlier copy told as unknown.
    enum class Taken {
        // It wrote over whatever any copy wrote (the delays, the regional prices, a password
        // step): the earlier ones no longer matter.
        SettlesAny,
        // Each copy writes a thing of its own (a cell, a record, an order, one fare table of one
        // branch): only a send to the same thing says anything of it; another stays unknown
        // until its own read shows it.
        SettlesItsOwn,
    };

    WriteId kind;
    QString id;   // the write's own name, in the list of writes ("딜레이 저장")
    QString name; // over its outcomes: "<name> 확인 필요", "<name> 확인", "<name> 실패"
    WriteWords words;
    QString questionName;  // the question's object name
    QString questionTitle; // "같은 딜레이 시간을 다시 저장하시겠습니까?"
    QString again;         // the question's action: "다시 저장"
    Taken taken = Taken::SettlesItsOwn;
    // How its unknown outcome says what to do before sending again, where it says it so:
    // "다시 <retry> 전에 <lookUp> 확인해 주세요." ("접수하기", "운행 목록에서 접수 여부를").
    QString retry = {};
    QString lookUp = {};

    // "앞서 접수한 추가 운행(<shown>)의 응답을 받지 못해 서버에 접수되었을 수 있습니다. 운행
    // 목록에서 확인하지 않았다면 두 번 접수될 수 있습니다."
    QString questionText(const QString& shown) const;
    // "<name> 확인 필요": the answer was lost after the write went whole, so the server may hold
    // it; `before` goes ahead of the words (what the copy is, where several go at once).
    ActionOutcome unknownOutcome(const QString& before = {}) const;
    // A copy a later read found on the server: said until the user closes it, as it is what
    // tells them not to send it again.
    ActionOutcome heldOutcome(const QString& shown) const;
    // A copy a later read found missing, once it could no longer land.
    ActionOutcome lackedOutcome(const QString& shown) const;
};

namespace Writes {
// Every declared write, for the tests that run each through every fault.
const QList<WriteDeclaration>& all();
const WriteDeclaration& declared(WriteId kind);
} // namespace Writes
