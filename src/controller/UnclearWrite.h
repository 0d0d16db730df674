#pragma once

#include <QString>
#include <optional>

// A write that went whole and got no clear answer, so that the server may hold it: kept by what
// makes it this write (`key`, as the writer builds it from what it sent) and a few words that
// name it, until a read shows it, the same write is answered clearly, or the user sends it again
// knowingly. Until then a second press of the same write asks first, naming the first.
class UnclearWrite {
public:
    // How the question before a second press speaks of the write: "추가 운행", "접수한",
    // "접수되었을", "접수될", "운행 목록에서". A write that does no harm sent twice (an edit, a
    // deletion) has no `twice`: the question then only asks to look first.
    struct Words {
        QString what;
        QString sent;
        QString done;
        QString twice;
        QString check;
        // For a write whose page makes no read that could show it and that only sets the same
        // values again when repeated: said in place of the check.
        QString harmlessAgain = {};
    };

    void remember(QString key, QString name) {
        m_key = std::move(key);
        m_name = std::move(name);
    }
    void forget() {
        m_key.reset();
        m_name.clear();
    }
    bool isPending() const { return m_key.has_value(); }
    // What makes the pending write this write; none when nothing is pending.
    const std::optional<QString>& key() const { return m_key; }
    // Whether a write of `key` now would send that write again.
    bool repeats(const QString& key) const { return m_key && *m_key == key; }
    const QString& name() const { return m_name; }

    // "앞서 접수한 추가 운행(<name>)의 응답을 받지 못해 서버에 접수되었을 수 있습니다. 운행
    // 목록에서 확인하지 않았다면 두 번 접수될 수 있습니다."
    QString repeatQuestionText(const Words& w) const {
        const QString lost = QStringLiteral("앞서 ") + w.sent + u' ' + w.what + u'(' + m_name +
                             QStringLiteral(")의 응답을 받지 못해 서버에 ") + w.done +
                             QStringLiteral(" 수 있습니다. ");
        if (!w.harmlessAgain.isEmpty())
            return lost + w.harmlessAgain;
        const QString first = lost + w.check;
        if (w.twice.isEmpty())
            return first + QStringLiteral(" 먼저 확인해 주세요.");
        return first + QStringLiteral(" 확인하지 않았다면 두 번 ") + w.twice +
               QStringLiteral(" 수 있습니다.");
    }
    // That question when a write of `key` now would send the pending one again; none otherwise.
    std::optional<QString> questionIfRepeats(const QString& key, const Words& w) const {
        if (!repeats(key))
            return std::nullopt;
        return repeatQuestionText(w);
    }

private:
    std::optional<QString> m_key;
    QString m_name;
};
