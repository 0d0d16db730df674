#pragma once

#include "FaultServer.h"
#include "controller/ActionOutcome.h"
#include "controller/WritePath.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

// How the write × fault table (tst_writefaults) runs one declared write: how to fill it in and
// press it against the fake server, what the server must have received, which read shows its
// outcome, and every text the user reads of it, written out here rather than taken from the code
// under test.
//
// Each declared write has one; the table fails for a write declared without one. A driver is a
// block of its own, registered where it is written:
//
//     namespace DelayDriver {
//     const bool added = WriteDrivers::add(u"딜레이 저장"_qs, [] { WriteDrivers::Driver d; ... });
//     }
namespace WriteDrivers {

// A text the user reads: a bar's title and text, or a question's.
struct Told {
    QString title;
    QString text;
};

// One write filled in, ready to press, with the controller that owns it.
struct Filled {
    std::shared_ptr<QObject> owner;
    // The controller's path for the write, and what makes this write this write (the key a
    // page presses it with).
    WritePath* path = nullptr;
    QString key;
    // What the page's press starts on the controller.
    std::function<QCoro::Task<ActionOutcome>()> press;
    // The read that shows its outcome, as the page or the program runs it; none where no read
    // can show it.
    std::function<QCoro::Task<void>()> read;
};

struct Driver {
    // Where it goes, and the server's answer when it takes it.
    QString path;
    QByteArray ok = R"({"success":true})";
    // Any text answered with 200 is the server's own word (plain text, or an empty body when it
    // saved): an unreadable answer is none of its faults.
    bool anyTextAnswers = false;
    // What the server must have received: the form decoded ("a=1&b=가") or the JSON as sent.
    QString sent;

    // The read that shows its outcome: where it goes, an answer that holds the write and one
    // that lacks it. It is answered unreadable unless a row says otherwise.
    QString readPath;
    QByteArray holding;
    QByteArray lacking;

    // Fills the write in on a fresh controller; the server answers every read it needs.
    std::function<Filled()> fill;

    // What the user reads when the answer was lost and the read after it could not be read.
    Told unknown;
    // When nobody is listening: nothing was sent.
    Told notSent;
    // The question before a second copy, naming the first.
    Told question;
    // Told once a later read shows the write held, or lacking. Without a title the read leaves
    // it unknown, or, where it makes the question moot (a later step that could only follow
    // it), takes it away without a word.
    Told held;
    Told lacked;
    bool heldForgets = false;
    bool lackedForgets = false;
};

// The server every driver is run against, for the reads a fill needs answered.
FaultServer& server();
void setServer(FaultServer* server);

using Make = std::function<Driver()>;
bool add(const QString& id, Make make);
const QHash<QString, Make>& all();

// The path of an address of API.
QString pathOf(const QString& url);

// What a request carried, as a driver's `sent` writes it: the method, then the form decoded or
// the body as sent.
QString sentOf(const FaultServer::Received& request);

} // namespace WriteDrivers
