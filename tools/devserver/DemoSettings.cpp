#include "DemoData.h"
#include "Routes.h"

QList<QPair<QString, QString>> demoSettings(const QString& base) {
    return {
        {QStringLiteral("API_HOST"), base},
        {QStringLiteral("NAVER_MAP_BASE_URL"), base + DemoPrefix::kDirections},
        {QStringLiteral("NAVER_MAP_CLIENT_ID"), QStringLiteral("demo-client-id")},
        {QStringLiteral("NAVER_MAP_CLIENT_SECRET"), QStringLiteral("demo-client-secret")},
        {QStringLiteral("SK_TMAP_BASE_URL"), base + DemoPrefix::kPlaces},
        {QStringLiteral("SK_APP_KEY"), QStringLiteral("demo-app-key")},
        {QStringLiteral("CALL_LOG_HOST"), base + DemoPrefix::kCallLog},
        {QStringLiteral("CALL_LOG_LINE_1"), DemoCallLog::kFirstLine},
        {QStringLiteral("CALL_LOG_LINE_2"), DemoCallLog::kSecondLine},
        {QStringLiteral("CALL_LOG_PASSWORD"), DemoCallLog::kPassword},
        {QStringLiteral("STATEMENT_BANK_ACCOUNT"),
         QStringLiteral("데모은행 000-000000-00-000 예금주 드라벨론(데모)")},
        {QStringLiteral("OFFICE_FAX_NUMBER"), QStringLiteral("02-0000-0000")},
    };
}
