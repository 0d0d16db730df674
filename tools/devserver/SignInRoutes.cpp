/*
 * Answers password login, a lookup of whether a phone number is known, and a password reset by
 * code. The reset spans three requests that share state in DemoData: the first stores a code for
 * the number, the second trades a matching code for a verified mark, and the third spends that
 * mark to set the password. The handlers keep a reference to the data, so it must outlive them.
 */
#include "DemoData.h"
#include "FakeServer.h"
#include "Routes.h"

#include <QJsonObject>
#include <QRandomGenerator>
#include <QTextStream>

void addSignInRoutes(FakeServer& server, DemoData& data) {
    server.setHandler("/users/loginByPassword", [&data](const RecordedRequest& r) {
        const DemoUser* user = data.userByPhone(r.formValue("user_phone_number"));
        if (!user || user->password != r.formValue("passwrd"))
            return json(
                {{"success", false}, {"message", "전화번호 또는 비밀번호가 일치하지 않습니다."}});
        return json({{"success", true}, {"infoData", user->record}});
    });

    server.setHandler("/auth/checkExistingUser", [&data](const RecordedRequest& r) {
        return FakeReply::text(data.userByPhone(r.formValue("phone")) ? "EXISTING_USER"
                                                                      : "NOT_EXISTING_USER");
    });

    // Stands in for the text message: the code is written to the demo server's console.
    server.setHandler("/auth/requestSmsAuth", [&data](const RecordedRequest& r) {
        const QString phone = DemoData::digits(r.formValue("phone"));
        if (!data.userByPhone(phone))
            return FakeReply::text("NOT_EXISTING_USER");
        // Draws 0 to 999999 and pads with zeros to six digits, so 42 becomes "000042".
        const QString code = QStringLiteral("%1").arg(QRandomGenerator::global()->bounded(1000000),
                                                      6, 10, QLatin1Char('0'));
        data.smsCodes.insert(phone, code);
        // A new code request cancels an earlier verification, so the new code must be confirmed
        // first.
        data.verifiedPhones.remove(phone);
        QTextStream(stdout) << "SMS code for " << phone << ": " << code << Qt::endl;
        return FakeReply::text("OK");
    });

    server.setHandler("/auth/checkAuthCode", [&data](const RecordedRequest& r) {
        const QString phone = DemoData::digits(r.formValue("phone"));
        const QString sent = data.smsCodes.value(phone);
        // With no code waiting, value() gives an empty string; without the isEmpty test an empty
        // submitted code would match it. A wrong code leaves the stored one in place for another
        // try.
        if (sent.isEmpty() || sent != r.formValue("code"))
            return FakeReply::text("WRONG_CODE");
        data.smsCodes.remove(phone);
        data.verifiedPhones.insert(phone);
        return FakeReply::text("OK");
    });

    // The password changes only for a number whose code was accepted just before.
    server.setHandler("/auth/updatePassword", [&data](const RecordedRequest& r) {
        const QString phone = DemoData::digits(r.formValue("user_phone_number"));
        DemoUser* user = data.userByPhone(phone);
        if (!user || !data.verifiedPhones.contains(phone))
            return json({{"success", false}, {"message", "휴대폰 인증이 필요합니다."}});
        // One accepted code allows one password change.
        data.verifiedPhones.remove(phone);
        user->password = r.formValue("new_password");
        user->record.insert("changed_pwd", 1);
        return json({{"success", true}, {"message", "비밀번호가 변경되었습니다."}});
    });
}
