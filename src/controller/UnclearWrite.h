#pragma once

#include <QDeadlineTimer>
#include <QString>
#include <any>

// One copy of a write that went whole and got no clear answer, so that the server may hold it:
// kept by what makes it this write (`key`, as the writer builds it from what it sent), what it
// writes to (`thing`: a later send to it that the server took settles it), a few words that name
// it to the user, and what it sent, for the read that looks for it. A stalled server may still
// carry it out until `mayLand` has passed: until then only a read that shows it held settles it.
struct UnclearCopy {
    QString key;
    QString thing;
    QString name;
    std::any sent;
    QDeadlineTimer mayLand;

    // What the copy sent, as its writer handed it over; none when it handed over something else.
    template <typename T> const T* sentAs() const { return std::any_cast<T>(&sent); }
};
