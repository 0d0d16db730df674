#pragma once

// Memory readings of the benchmarks that measure in a fresh process what a reading adds on top
// of a loaded reply.

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryFile>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

// The highest resident memory of the process so far.
inline long peakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The resident memory of the process now.
inline long currentRssKb() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The reply in the file at `path`, as Http hands a body over: read straight into a buffer
// reserved from its length, with some free capacity after it. Only one copy of the reply ever
// exists, so a peak taken after this holds the reply once.
inline QByteArray loadReplyOnce(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const qint64 size = file.size();
    QByteArray body;
    body.reserve(size + 64);
    body.resize(size);
    if (file.read(body.data(), size) != size)
        return {};
    return body;
}

// Runs this benchmark again in a fresh process as "--measure-memory <file>", with `reply` in the
// file, so that nothing of this process's allocations counts in its peak; its exit code.
inline int measureMemoryInFreshProcess(const QByteArray& reply) {
    QTemporaryFile file;
    if (!file.open() || file.write(reply) != reply.size() || !file.flush())
        return 2;
    return QProcess::execute(QCoreApplication::applicationFilePath(),
                             {QStringLiteral("--measure-memory"), file.fileName()});
}
