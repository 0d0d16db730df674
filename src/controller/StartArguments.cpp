/*
 * Turns the program's start arguments into a StartArguments value, from which the entry form,
 * window size and title are then derived. parse() never fails: what it can't read keeps its
 * default.
 */
#include "controller/StartArguments.h"

#include "platform/MultiWindow.h"

#include <QJsonDocument>
#include <QJsonValue>

StartArguments StartArguments::parse(const QStringList& arguments) {
    StartArguments start;
    if (arguments.isEmpty() || arguments.first() != QLatin1String(MultiWindow::kSubWindowMode))
        return start;
    start.mode = StartMode::SubWindow;
    if (arguments.size() > 1) {
        bool ok = false;
        // A text that is no integer leaves `windowId` unset, yet the JSON in the third argument is
        // still read.
        const int id = arguments.at(1).toInt(&ok);
        if (ok)
            start.windowId = id;
    }
    if (arguments.size() > 2 && !arguments.at(2).isEmpty())
        start.argument = QJsonDocument::fromJson(arguments.at(2).toUtf8()).object();
    return start;
}

SubWindowForm StartArguments::form() const {
    const QJsonValue level = argument.value(QStringLiteral("companyLevel"));
    return level.isDouble() && level.toDouble() == 0 ? SubWindowForm::OfficeOrderEntry
                                                     : SubWindowForm::CustomerOrderEntry;
}

QSize StartArguments::windowSize() const {
    if (mode == StartMode::SubWindow &&
        argument.value(QStringLiteral("args1")).toString() == QLatin1String("customer"))
        return {650, 900};
    return {1500, 800};
}

QString StartArguments::windowTitle() const {
    return mode == StartMode::SubWindow ? QStringLiteral("새창접수")
                                        : QStringLiteral("드라벨론운전대행 접수 프로그램");
}
