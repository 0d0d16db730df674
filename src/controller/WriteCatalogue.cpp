/*
 * Holds one table of the writes whose answer may get lost, and turns a row of it into the Korean
 * texts the user reads about such a write. Writes::declared() finds the row of a kind in
 * Writes::all(), and the row's methods set its words into fixed sentences: the question before a
 * repeat, and the outcomes for a write that is still unknown, found on the server or found
 * missing. The rows are built once and then only read, so a change of wording is a change of the
 * row, while a change of sentence touches every row that uses it.
 */
#include "controller/WriteCatalogue.h"

#include "service/FailureMessage.h"

#include <QtGlobal>

// Joins the row's words into the text of the question asked before the same write is sent again;
// `shown` names the copy in parentheses. For OrderEntry and "A" it gives "앞서 접수한 운행(A)의 응답을 받지 못해
// 서버에 접수되었을 수 있습니다. 운행 목록에서 확인하지 않았다면 두 번 접수될 수 있습니다." The words are sentence pieces, not free
// text: `sent` must stand before the noun `what`, and `done` and `twice` must end so that " 수
// 있습니다" can follow.
QString WriteDeclaration::questionText(const QString& shown) const {
    const WriteWords& w = words;
    const QString lost = QStringLiteral("앞서 ") + w.sent + u' ' + w.what + u'(' + shown +
                         QStringLiteral(")의 응답을 받지 못해 서버에 ") + w.done +
                         QStringLiteral(" 수 있습니다. ");
    // Comes before the other two endings because it replaces both: the Delays row has neither
    // `check` nor `twice`, and would otherwise ask the user to look without saying where.
    if (!w.harmlessAgain.isEmpty())
        return lost + w.harmlessAgain;
    // `check` must read on into "확인", with its own particle and no closing space: "받은 문자를" or "운행
    // 목록에서" both fit the two endings below.
    const QString first = lost + w.check;
    // An empty `twice` means the row has no doubled effect to warn of, as for NoticeEdit, so the
    // text only asks the user to look first: "공지사항 목록에서 먼저 확인해 주세요."
    if (w.twice.isEmpty())
        return first + QStringLiteral(" 먼저 확인해 주세요.");
    // Here a repeat may take effect a second time, so the warning names that effect: for Messages,
    // "두 번 전송될 수 있습니다."
    return first + QStringLiteral(" 확인하지 않았다면 두 번 ") + w.twice +
           QStringLiteral(" 수 있습니다.");
}

// The outcome to show while nobody knows whether the write arrived. `before` is put in front of
// the text exactly as given, so a caller that passes a sentence must end it with its own space; an
// empty one adds nothing. The title is `name`, without the " 확인" or " 실패" that the two settled
// outcomes below add.
ActionOutcome WriteDeclaration::unknownOutcome(const QString& before) const {
    // Only rows wrapped in lookedUp() carry `retry` and `lookUp`. Calling this on another row,
    // such as NoticeEdit, stops a debug build here; a release build compiles the check out, so a
    // row has to gain both texts before its writer starts using this method.
    Q_ASSERT(!retry.isEmpty());
    return ActionOutcome::unclear(
        name, before + FailureMessage::mayHaveArrivedText(name, words.done, retry, lookUp));
}

// For a write that got no answer but was then found on the server: a success that tells the user
// not to send it again. The title takes `name` and the text takes `words.what`, which can differ:
// CustomerSave with "A" gives the title "수정 확인" and a text that begins "운행 수정(A): ".
ActionOutcome WriteDeclaration::heldOutcome(const QString& shown) const {
    ActionOutcome held = ActionOutcome::done(
        name + QStringLiteral(" 확인"),
        words.what + u'(' + shown +
            QStringLiteral("): 응답을 받지 못했지만 서버에 반영되어 있습니다. 다시 보내지 않아도 "
                           "됩니다."));
    // Set after done() has built the outcome, and likewise in lackedOutcome(), so both answers to
    // an earlier doubt carry the same mark.
    held.lasting = true;
    return held;
}

// The counterpart of heldOutcome(), and a definite failure: the text says the server does not have
// the write. It must therefore be used only once that is established; while the write may still
// arrive, unknownOutcome() is the one that fits.
ActionOutcome WriteDeclaration::lackedOutcome(const QString& shown) const {
    ActionOutcome lacked = ActionOutcome::failed(
        name + QStringLiteral(" 실패"),
        words.what + u'(' + shown +
            QStringLiteral("): 응답을 받지 못했고, 서버에 반영되지 않았습니다."));
    lacked.lasting = true;
    return lacked;
}

namespace {
// The delay page reads the minutes only when the program starts: what it can offer is the same
// minutes saved again, which leaves the table as one save would.
const QString kDelaysAgain = QStringLiteral("같은 딜레이 시간을 다시 저장해도 결과는 같습니다.");

// Builds one row from literals. `id` and `name` are separate because names repeat: OrderSave and
// CustomerSave are both named "수정", and only the ids "운행 수정" and "고객 수정" tell them apart.
// `questionName` may be shared too, as the three password steps do. Without a last argument a row
// gets SettlesItsOwn; a row whose new send makes earlier ones irrelevant, whatever they wrote to,
// passes kReplaces.
WriteDeclaration declare(WriteId kind, const char* id, const char* name, WriteWords words,
                         const char* questionName, const char* questionTitle, const char* again,
                         WriteDeclaration::Taken taken = WriteDeclaration::Taken::SettlesItsOwn) {
    // The values are matched by position, and several neighbours are texts, so swapping two of
    // them would still compile and show up only as wrong wording. `retry` and `lookUp` are not
    // given here; lookedUp() adds them.
    return {kind,
            QString::fromUtf8(id),
            QString::fromUtf8(name),
            std::move(words),
            QString::fromUtf8(questionName),
            QString::fromUtf8(questionTitle),
            QString::fromUtf8(again),
            taken};
}

// A write whose unknown outcome says what to look at before it is sent again.
WriteDeclaration lookedUp(WriteDeclaration write, const char* retry, const char* lookUp) {
    // `write` is this function's own copy, so the texts are in place before the row enters the
    // constant table. `retry` is the label unknownOutcome() quotes for sending again, and it is
    // separate from the question's `again`: NoticePost has "등록하기" here and "다시 등록" there.
    write.retry = QString::fromUtf8(retry);
    write.lookUp = QString::fromUtf8(lookUp);
    return write;
}

// A write whose send replaces what any earlier one wrote, whatever it wrote to.
constexpr WriteDeclaration::Taken kReplaces = WriteDeclaration::Taken::SettlesAny;
} // namespace

// Each row's words stand in the order `what`, `sent`, `done`, `twice`, `check`, `harmlessAgain`.
// An unused word in the middle needs an empty {} to hold its place, or the later words would move
// into the wrong sentence; unused ones at the end can be left out. A new row fills `twice` when a
// repeat could create or send something a second time, and leaves it empty when a repeat only sets
// or removes the same thing. A row needs lookedUp() if its writer calls unknownOutcome().
const QList<WriteDeclaration>& Writes::all() {
    // Built on the first call and kept until the program ends, so references to its rows stay
    // valid. The Delays row copies kDelaysAgain at that moment, so the first call must not come
    // from another global's initializer, which could run before that text is set.
    static const QList<WriteDeclaration> writes{
        // The password change's three steps.
        declare(WriteId::CodeRequest, "인증요청", "인증요청",
                {QStringLiteral("인증요청"), QStringLiteral("보낸"), QStringLiteral("접수되었을"),
                 QStringLiteral("발송될"), QStringLiteral("받은 문자를")},
                "confirmRepeatedPasswordStep", "인증번호를 다시 요청하시겠습니까?", "다시 요청",
                kReplaces),
        declare(WriteId::CodeCheck, "인증확인", "인증확인",
                {QStringLiteral("인증확인"),
                 QStringLiteral("보낸"),
                 QStringLiteral("사용되었을"),
                 {},
                 QStringLiteral("새로 받은 인증번호가 있는지")},
                "confirmRepeatedPasswordStep", "같은 인증번호로 다시 확인하시겠습니까?",
                "다시 확인", kReplaces),
        lookedUp(declare(WriteId::PasswordChange, "비밀번호 변경", "비밀번호 변경",
                         {QStringLiteral("비밀번호 변경"),
                          QStringLiteral("보낸"),
                          QStringLiteral("변경되었을"),
                          {},
                          QStringLiteral("새 비밀번호로 로그인해")},
                         "confirmRepeatedPasswordStep", "비밀번호를 다시 변경하시겠습니까?",
                         "다시 변경", kReplaces),
                 "변경하기", "새 비밀번호로 로그인해"),
        // The desk's dispatch texts.
        lookedUp(
            declare(WriteId::Messages, "문자전송", "문자전송",
                    {QStringLiteral("문자"), QStringLiteral("보낸"), QStringLiteral("전송되었을"),
                     QStringLiteral("전송될"), QStringLiteral("받는 분께 문자가 갔는지")},
                    "confirmRepeatedMessages", "같은 문자를 다시 전송하시겠습니까?", "다시 전송"),
            "전송하기", "받는 분께 문자가 갔는지"),
        declare(WriteId::Delays, "딜레이 저장", "딜레이 시간 저장",
                {QStringLiteral("딜레이 시간 저장"),
                 QStringLiteral("보낸"),
                 QStringLiteral("저장되었을"),
                 {},
                 {},
                 kDelaysAgain},
                "confirmRepeatedDelays", "같은 딜레이 시간을 다시 저장하시겠습니까?", "다시 저장",
                kReplaces),
        declare(WriteId::NotificationRemoval, "알림 삭제", "알림 삭제",
                {QStringLiteral("알림 삭제"),
                 QStringLiteral("요청한"),
                 QStringLiteral("삭제되었을"),
                 {},
                 QStringLiteral("알림 목록을 새로 불러와")},
                "confirmRepeatedRemoval", "알림을 다시 지우시겠습니까?", "다시 지우기"),
        lookedUp(declare(WriteId::NoticePost, "공지 등록", "공지사항 등록",
                         {QStringLiteral("공지사항"), QStringLiteral("등록한"),
                          QStringLiteral("등록되었을"), QStringLiteral("등록될"),
                          QStringLiteral("공지사항 목록에서")},
                         "confirmRepeatedNotice", "같은 공지사항을 다시 등록하시겠습니까?",
                         "다시 등록"),
                 "등록하기", "공지사항 목록에서 등록 여부를"),
        declare(WriteId::NoticeEdit, "공지 수정", "공지사항 수정",
                {QStringLiteral("공지사항 수정"),
                 QStringLiteral("저장한"),
                 QStringLiteral("반영되었을"),
                 {},
                 QStringLiteral("공지사항 목록에서")},
                "confirmRepeatedNoticeEdit", "같은 내용을 다시 저장하시겠습니까?", "다시 저장"),
        declare(WriteId::NoticeDeletion, "공지 삭제", "공지사항 삭제",
                {QStringLiteral("공지사항 삭제"),
                 QStringLiteral("요청한"),
                 QStringLiteral("삭제되었을"),
                 {},
                 QStringLiteral("공지사항 목록에서")},
                "confirmRepeatedNoticeDeletion", "공지사항을 다시 삭제하시겠습니까?", "다시 삭제"),
        // The company register's writes: the register (and, for users, the member directory)
        // read again shows them.
        declare(WriteId::NewCompany, "업체 등록", "신규업체 등록",
                {QStringLiteral("신규업체"), QStringLiteral("저장한"), QStringLiteral("등록되었을"),
                 QStringLiteral("등록될"), QStringLiteral("업체관리 목록에서")},
                "confirmRepeatedCompany", "같은 업체를 다시 저장하시겠습니까?", "다시 저장"),
        declare(WriteId::NewBranch, "지점 추가", "신규지점 등록",
                {QStringLiteral("신규지점"), QStringLiteral("저장한"), QStringLiteral("등록되었을"),
                 QStringLiteral("등록될"), QStringLiteral("업체관리 목록에서")},
                "confirmRepeatedBranch", "같은 지점을 다시 저장하시겠습니까?", "다시 저장"),
        declare(WriteId::NewUser, "유저 추가", "신규유저 등록",
                {QStringLiteral("신규유저"), QStringLiteral("저장한"), QStringLiteral("등록되었을"),
                 QStringLiteral("등록될"), QStringLiteral("유저 목록에서")},
                "confirmRepeatedUser", "같은 유저를 다시 저장하시겠습니까?", "다시 저장"),
        declare(WriteId::RegisterEdit, "정보수정", "정보수정",
                {QStringLiteral("정보수정"),
                 QStringLiteral("보낸"),
                 QStringLiteral("반영되었을"),
                 {},
                 QStringLiteral("업체관리 목록에서")},
                "confirmRepeatedRegisterEdit", "다시 수정 하시겠습니까?", "다시 수정"),
        declare(WriteId::RegisterDeletion, "정보삭제", "정보삭제",
                {QStringLiteral("정보삭제"),
                 QStringLiteral("보낸"),
                 QStringLiteral("삭제되었을"),
                 {},
                 QStringLiteral("업체관리 목록에서")},
                "confirmRepeatedRegisterDeletion", "다시 삭제 하시겠습니까?", "다시 삭제"),
        // The fares: the table loaded again shows them.
        declare(WriteId::RegionalFares, "지역 요금 저장", "지역 요금 저장",
                {QStringLiteral("지역 요금 저장"),
                 QStringLiteral("보낸"),
                 QStringLiteral("저장되었을"),
                 {},
                 QStringLiteral("새로고침으로 요금표를 다시 불러와")},
                "confirmRepeatedFares", "같은 요금을 다시 저장하시겠습니까?", "다시 저장",
                kReplaces),
        declare(WriteId::NewRegionalFare, "구간요금 추가", "구간요금 저장",
                {QStringLiteral("구간요금"), QStringLiteral("저장한"), QStringLiteral("등록되었을"),
                 QStringLiteral("등록될"), QStringLiteral("지역 요금 목록에서")},
                "confirmRepeatedFare", "같은 구간요금을 다시 저장하시겠습니까?", "다시 저장"),
        declare(WriteId::FareTable, "요금표 저장", "요금표 저장",
                {QStringLiteral("요금표 저장"),
                 QStringLiteral("보낸"),
                 QStringLiteral("저장되었을"),
                 {},
                 QStringLiteral("요금표를 다시 불러와")},
                "confirmRepeatedFareTable", "같은 요금표를 다시 저장하시겠습니까?", "다시 저장"),
        // The administrator's order deletion: the deletion list read again shows it.
        declare(WriteId::OrderDeletion, "내역삭제", "데이터 삭제",
                {QStringLiteral("내역삭제"),
                 QStringLiteral("요청한"),
                 QStringLiteral("삭제되었을"),
                 {},
                 QStringLiteral("목록을 새로 불러와")},
                "confirmRepeatedDeletion", "다시 삭제하시겠습니까?", "다시 삭제"),
        // The billing pages' cells: the statement's orders and the month's billing records,
        // read again, show them.
        declare(WriteId::StatementCell, "명세서 수정", "명세서 저장",
                {QStringLiteral("명세서 수정"),
                 QStringLiteral("보낸"),
                 QStringLiteral("반영되었을"),
                 {},
                 QStringLiteral("다시 불러온 표에서")},
                "confirmRepeatedStatementCell", "같은 값을 다시 저장하시겠습니까?", "다시 저장"),
        declare(WriteId::BillingCell, "청구현황 수정", "청구현황 저장",
                {QStringLiteral("청구현황 수정"),
                 QStringLiteral("보낸"),
                 QStringLiteral("반영되었을"),
                 {},
                 QStringLiteral("다시 불러온 표에서")},
                "confirmRepeatedBillingCell", "같은 값을 다시 저장하시겠습니까?", "다시 저장"),
        // A branch's billing record of a month, sent by 청구하기's download and its "다시 저장":
        // the month's billing status, read later, shows it.
        lookedUp(declare(WriteId::BillingRecord, "청구 기록", "청구 기록",
                         {QStringLiteral("청구 기록"), QStringLiteral("보낸"),
                          QStringLiteral("저장되었을"), QStringLiteral("저장될"),
                          QStringLiteral("\"청구현황확인\"에서")},
                         "confirmRepeatedBilling", "같은 청구 기록을 다시 저장하시겠습니까?",
                         "다시 저장"),
                 "저장하기", "\"청구현황확인\"에서"),
        // The orders and their follow-ups.
        lookedUp(declare(WriteId::FollowUp, "추가 운행", "추가접수",
                         {QStringLiteral("추가 운행"), QStringLiteral("접수한"),
                          QStringLiteral("접수되었을"), QStringLiteral("접수될"),
                          QStringLiteral("운행 목록에서")},
                         "confirmRepeatedFollowUp", "같은 추가접수를 다시 하시겠습니까?",
                         "다시 접수"),
                 "보내기", "운행 목록에서 접수 여부를"),
        declare(WriteId::OrderSave, "운행 수정", "수정",
                {QStringLiteral("운행 수정"),
                 QStringLiteral("저장한"),
                 QStringLiteral("저장되었을"),
                 {},
                 QStringLiteral("운행 목록에서")},
                "confirmRepeatedSave", "같은 내용을 다시 저장하시겠습니까?", "다시 저장"),
        // The order entry's writes: a list of orders, or the member directory, read again shows
        // them.
        lookedUp(
            declare(WriteId::OrderEntry, "운행 접수", "운행 접수",
                    {QStringLiteral("운행"), QStringLiteral("접수한"), QStringLiteral("접수되었을"),
                     QStringLiteral("접수될"), QStringLiteral("운행 목록에서")},
                    "confirmRepeatedSubmission", "같은 운행을 다시 접수하시겠습니까?", "다시 접수"),
            "접수하기", "운행 목록에서 접수 여부를"),
        lookedUp(declare(WriteId::NewMember, "회원 신규등록", "회원 신규등록",
                         {QStringLiteral("신규회원"), QStringLiteral("등록한"),
                          QStringLiteral("등록되었을"), QStringLiteral("등록될"),
                          QStringLiteral("회원정보 탭에서")},
                         "confirmRepeatedNewCustomer", "같은 회원을 다시 등록하시겠습니까?",
                         "다시 등록"),
                 "등록하기", "회원정보 탭에서 회원 등록 여부를"),
        // A customer company's writes on its selected order: its order list (or the order read by
        // its id) shows them.
        declare(WriteId::CustomerSave, "고객 수정", "수정",
                {QStringLiteral("운행 수정"),
                 QStringLiteral("저장한"),
                 QStringLiteral("저장되었을"),
                 {},
                 QStringLiteral("운행 목록에서")},
                "confirmRepeatedCustomerSave", "같은 내용을 다시 저장하시겠습니까?", "다시 저장"),
        lookedUp(declare(WriteId::CustomerCancel, "고객 운행취소", "운행취소",
                         {QStringLiteral("운행취소"), QStringLiteral("요청한"),
                          QStringLiteral("취소되었을"), QStringLiteral("요청될"),
                          QStringLiteral("운행 목록에서")},
                         "confirmRepeatedCancel", "같은 운행을 다시 취소하시겠습니까?",
                         "다시 취소"),
                 "취소하기", "운행 목록에서 취소 여부를"),
        lookedUp(declare(WriteId::CustomerFollowUp, "고객 추가접수", "추가접수",
                         {QStringLiteral("추가 운행"), QStringLiteral("접수한"),
                          QStringLiteral("접수되었을"), QStringLiteral("접수될"),
                          QStringLiteral("운행 목록에서")},
                         "confirmRepeatedReRegistration", "같은 추가접수를 다시 하시겠습니까?",
                         "다시 접수"),
                 "보내기", "운행 목록에서 접수 여부를"),
    };
    return writes;
}

// Returns a reference into the table, not a copy, so a caller may hold on to it. The search goes
// row by row and stops at the first match, so a second row of the same kind would never be found.
const WriteDeclaration& Writes::declared(WriteId kind) {
    const QList<WriteDeclaration>& writes = all();
    const auto found = std::find_if(writes.begin(), writes.end(),
                                    [kind](const WriteDeclaration& w) { return w.kind == kind; });
    // Each kind passed in must have a row: adding a WriteId means adding its row to all() as well.
    // Debug builds stop here if it is absent; release builds skip this check, and the line below
    // relies on the row being there.
    Q_ASSERT(found != writes.end());
    return *found;
}
