#include "view/RouteWriteQuestion.h"

#include "controller/PricedRoute.h"
#include "view/Ask.h"
#include "view/Dialogs.h"

#include <QPointer>
#include <QPushButton>
#include <memory>

namespace {
// What the question has said of its write.
struct Told {
    QPointer<InfoBar> waiting;
    QPointer<InfoBar> out;
    QPointer<QPushButton> wayOut;
    QString wayOutText;
    bool dropped = false;
    // The question was left: its write is dropped then or not at all, and a later question's
    // write is none of its business.
    bool left = false;
};
} // namespace

std::function<bool()> followRouteWrite(AskQuestion& question, PricedRoute& route) {
    // Takes no place (hidden); it lives in the question, whose bars it shows, and ends the
    // connections with it.
    auto* watch = new QWidget;
    watch->setObjectName(QStringLiteral("writeWatch"));
    watch->hide();
    question.below.append(watch);
    auto told = std::make_shared<Told>();
    const QPointer<PricedRoute> watched(&route);
    const auto follow = [watch, watched, told] {
        if (!watched)
            return;
        const PricedRoute::WriteStage stage = watched->writeStage();
        const bool waits = stage == PricedRoute::WriteStage::WaitsForRoute && watched->isWorking();
        if (waits && !told->waiting)
            told->waiting = Dialogs::showLastingBar(
                watch->window(), QStringLiteral("거리 계산 중"),
                QStringLiteral("거리와 요금을 계산하고 있습니다. 끝나는 대로 보냅니다. 취소하면 "
                               "아무것도 보내지 않습니다."));
        if (stage != PricedRoute::WriteStage::WaitsForRoute && told->waiting)
            told->waiting->dismiss();
        if (stage == PricedRoute::WriteStage::None) {
            if (told->out)
                told->out->dismiss();
            if (told->wayOut)
                told->wayOut->setText(told->wayOutText);
            told->wayOut = nullptr;
        }
    };
    QObject::connect(&route.writeStage, &RxBase::changed, watch, follow);
    // However the question goes (its way out, Escape, its window's close button), a write
    // still waiting for its route goes with it.
    const auto drop = [watched, told] {
        if (told->left)
            return;
        told->left = true;
        if (watched && watched->withdrawWrite())
            told->dropped = true;
    };
    QObject::connect(watch, &QObject::destroyed, &route, drop);
    question.closeLeaves = drop;
    QObject::connect(&route, &PricedRoute::workChanged, watch, follow);
    question.wayOutWaits = false;
    question.mayLeave = [watch, watched, told, drop](QPushButton* button) {
        if (!watched || watched->writeStage() != PricedRoute::WriteStage::Out) {
            drop();
            return true;
        }
        if (told->wayOut) {
            told->left = true;
            return true; // "닫기": the answer is told on the page
        }
        told->out = Dialogs::showLastingBar(
            watch->window(), QStringLiteral("취소할 수 없음"),
            QStringLiteral("이미 서버로 보내 취소할 수 없습니다. 결과를 기다리는 중입니다. "
                           "닫아도 결과는 화면에 알려드립니다."));
        told->wayOut = button;
        told->wayOutText = button->text();
        button->setText(QStringLiteral("닫기"));
        return false;
    };
    return [told] { return told->dropped; };
}

void showOrderOnItsWay(QWidget* context) {
    Dialogs::showInfoBar(context, QStringLiteral("접수 중"),
                         QStringLiteral("앞서 보낸 운행의 응답을 기다리고 있습니다. 결과는 이 "
                                        "화면에 알려드립니다."),
                         InfoBarSeverity::Warning);
}
