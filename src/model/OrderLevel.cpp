#include "model/OrderLevel.h"

#include <QStringList>

std::optional<QString> orderLevelLabel(const QString& code) {
    static const QStringList labels{QStringLiteral("접수대기"), QStringLiteral("접수요청"),
                                    QStringLiteral("접수승인"), QStringLiteral("운행시작"),
                                    QStringLiteral("운행완료"), QStringLiteral("접수취소")};
    // Asked for every status cell a list paints, so the code is looked at without parsing it.
    if (code.size() != 1)
        return std::nullopt;
    const int index = code.front().unicode() - u'0';
    if (index < 0 || index >= labels.size())
        return std::nullopt;
    return labels.at(index);
}
