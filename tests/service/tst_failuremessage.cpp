/*
 * Checks the Korean texts FailureMessage makes for the kinds of failure, and FailureText::fault(),
 * the rule that tells such a text from a technical one. An empty answer from fault() means the
 * text is fit to show. The two are tied together: each text made in everyKindIsSaidInKorean() must
 * also pass fault(). Rows carry the kind as an int, which the tests cast back to FailureKind. No
 * server or setup is involved.
 */
#include "TestMain.h"

#include "FailureText.h"
#include "service/FailureMessage.h"

// What the user reads of a failure is Korean, made from the kind of failure alone: the technical
// text never reaches it, and a refusing server's own message is quoted in a line.
class TestFailureMessage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyKindIsSaidInKorean_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("says");
        // Each row names only a telling fragment, searched for with contains(), so the wording
        // around it can change freely.
        QTest::newRow("no connection") << int(FailureKind::NoConnection) << "연결할 수 없습니다";
        QTest::newRow("time-out") << int(FailureKind::TimedOut) << "제시간에 응답하지";
        QTest::newRow("refused") << int(FailureKind::Refused) << "거절했습니다";
        QTest::newRow("unreadable") << int(FailureKind::Unreadable) << "읽을 수 없습니다";
        QTest::newRow("too large") << int(FailureKind::TooLarge) << "너무 커서";
        QTest::newRow("not configured") << int(FailureKind::NotConfigured) << "설정 파일";
        QTest::newRow("broken installation")
            << int(FailureKind::BrokenInstallation) << "프로그램 설치가 손상되었습니다";
        QTest::newRow("gateway") << int(FailureKind::GatewayFailed) << "중계 서버가";
    }

    // Whether a change that failed so may all the same have been made: the text then warns
    // before a second one, under a title that says the outcome is unknown.
    void whatMayHaveArrived_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("mayHave");
        // A request that found no connection or was refused has changed nothing. In the other rows
        // it may have been carried out although no usable answer came back.
        QTest::newRow("no connection") << int(FailureKind::NoConnection) << false;
        QTest::newRow("refused") << int(FailureKind::Refused) << false;
        QTest::newRow("time-out") << int(FailureKind::TimedOut) << true;
        QTest::newRow("unreadable") << int(FailureKind::Unreadable) << true;
        QTest::newRow("too large") << int(FailureKind::TooLarge) << true;
        QTest::newRow("gateway") << int(FailureKind::GatewayFailed) << true;
    }
    void whatMayHaveArrived() {
        QFETCH(int, kind);
        QFETCH(bool, mayHave);
        QCOMPARE(FailureMessage::mayHaveArrived(FailureKind(kind)), mayHave);
        const QString said =
            FailureMessage::changeReason(FailureKind(kind), {}, QStringLiteral("목록에서"));
        // Ties the text to the predicate: the warning must be there when mayHaveArrived() is true
        // and absent when it is false.
        QCOMPARE(said.contains(QStringLiteral("반영되었을 수 있으니")), mayHave);
    }
    void everyKindIsSaidInKorean() {
        QFETCH(int, kind);
        QFETCH(QString, says);
        // The technical text holds "JSON" on purpose, so the last check can show that it does not
        // leak into what the user reads.
        const ServiceError e(QStringLiteral("Reply is not a JSON object: HTTP 500"),
                             FailureKind(kind));
        const QString text = FailureMessage::text(QStringLiteral("요금을 불러오지 못했습니다."), e);
        QVERIFY2(text.contains(says), qPrintable(text));
        // The caller's sentence comes first and unchanged, with one space before the reason.
        QVERIFY2(text.startsWith(QStringLiteral("요금을 불러오지 못했습니다. ")), qPrintable(text));
        QVERIFY2(FailureText::fault(QStringLiteral("불러오기 실패"), text).isEmpty(),
                 qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("JSON")));
    }

    void aRefusalQuotesTheServerInOneLine() {
        QCOMPARE(FailureMessage::reason(FailureKind::Refused, QStringLiteral("이미 등록된 구간")),
                 QStringLiteral("서버가 요청을 거절했습니다: 이미 등록된 구간"));
        // A message of 513 characters with a line break, like an HTML error page sent in place of
        // a short reason. It must come out as one line of fewer than 160, so it has to be
        // shortened.
        const QString page = QStringLiteral("<html>\n<body>") + QString(500, u'x');
        const QString said = FailureMessage::reason(FailureKind::Refused, page);
        QVERIFY(!said.contains(u'\n'));
        QVERIFY2(said.size() < 160, qPrintable(said));
    }

    // The rule every failure bar of the page tests is held to.
    void theFailureTextRule_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fit");
        QTest::newRow("Korean") << "조회 실패"
                                << "서버에 연결할 수 없습니다." << true;
        // An empty text is fit as long as the title is Korean.
        QTest::newRow("Korean title alone") << "변경사항 없음."
                                            << "" << true;
        QTest::newRow("English") << "Error"
                                 << "Reply is not a JSON object" << false;
        // Korean in front does not make up for an English remainder.
        QTest::newRow("English under a Korean prefix")
            << "정보저장 실패"
            << "에러메세지: Reply is not a JSON object" << false;
        QTest::newRow("transport text") << "요금 변경 실패"
                                        << "Error: too many redirects" << false;
        QTest::newRow("raw body") << "요금 변경 실패"
                                  << "<html>Internal Server Error</html>" << false;
        // Without any Latin letters this is still unfit: digits and signs alone do not pass, some
        // Hangul is needed.
        QTest::newRow("no Hangul") << "!!"
                                   << "404" << false;
    }
    void theFailureTextRule() {
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(bool, fit);
        QCOMPARE(FailureText::fault(title, text).isEmpty(), fit);
    }
};

DD_TEST(TestFailureMessage)
#include "tst_failuremessage.moc"
