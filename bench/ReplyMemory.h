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
#include <memory>
#include <unistd.h>

// The highest resident memory of the process so far. Read from /proc (VmHWM), not getrusage():
// ru_maxrss carries over the high-water mark of the forked copy of the parent that exec() replaced,
// so a parent holding more than this process's baseline would hide part of the peak measured here.
inline long peakRssKb() {
    long peak = 0;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "VmHWM: %ld kB", &peak) == 1)
                break;
        std::fclose(status);
    }
    return peak;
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

// Runs this benchmark again in a fresh process as "<option> <file>...", each of
// `replies` in a file of its own, so that nothing of this process's allocations counts in its
// peak; its exit code.
inline int measureFilesInFreshProcess(const QString& option, const QList<QByteArray>& replies) {
    QList<std::shared_ptr<QTemporaryFile>> files;
    QStringList arguments = {option};
    for (const QByteArray& reply : replies) {
        auto file = std::make_shared<QTemporaryFile>();
        if (!file->open() || file->write(reply) != reply.size() || !file->flush())
            return 2;
        arguments << file->fileName();
        files << file;
    }
    return QProcess::execute(QCoreApplication::applicationFilePath(), arguments);
}
// The same with the option "--measure-memory".
inline int measureMemoryInFreshProcess(const QList<QByteArray>& replies) {
    return measureFilesInFreshProcess(QStringLiteral("--measure-memory"), replies);
}
