#pragma once

#include "controller/ActionOutcome.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// What a statement download did, branch by branch, told in Korean: the branches whose file was
// written (and, when recording, whose billing the server took), those whose file was written but
// whose billing record was not taken, the branch where the download stopped and those it never
// reached, the branches without company-paid orders, and the characters each file had to give
// up. Branches are named "company(branch)".
class StatementDownloadReport {
public:
    explicit StatementDownloadReport(bool record) : m_record(record) {}

    // The file was written and, when recording, the billing record taken.
    void done(const QString& branch);
    // The file was written; the server did not take the billing record, for `why`.
    void notBilled(const QString& branch, const QString& why);
    // The download ended at `branch`: its file could not be written, or (`fileWritten`) its
    // billing record could not be sent, or (`unconfirmed`) was sent and got no clear answer, so
    // that it may have been recorded. `notReached` were neither written nor billed.
    void stopped(const QString& branch, bool fileWritten, const QString& why,
                 const QStringList& notReached, bool unconfirmed = false);
    // A ticked branch without company-paid orders: nothing written, nothing billed.
    void skipped() { ++m_skipped; }
    // The branch's file holds "?" where these characters were.
    void replaced(const QString& branch, const QStringList& characters);

    bool isStopped() const { return !m_stoppedAt.isEmpty(); }
    bool hasReplacements() const { return !m_replaced.isEmpty(); }
    // Failed when the download stopped or a record was not taken; done otherwise.
    ActionOutcome outcome() const;

private:
    QString list(const QString& heading, const QStringList& branches) const;

    const bool m_record;
    QStringList m_done;
    QStringList m_notBilled; // "branch – why"
    QString m_stoppedAt;
    bool m_stoppedAfterWriting = false;
    bool m_unconfirmed = false;
    QString m_stopReason;
    QStringList m_notReached;
    int m_skipped = 0;
    QList<QPair<QString, QStringList>> m_replaced;
};
