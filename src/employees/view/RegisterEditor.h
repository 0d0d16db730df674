#pragma once

#include <QWidget>

class QScrollArea;
class RegisterFields;

// The register page's fourth column, "세부사항": the company, branch or user last chosen in the
// page's lists, with "정보수정" and "정보삭제". It holds nothing of its own; the form of the
// record kind is built again when the kind changes (and, for a user, when the company level
// decides whether the licence and resident number belong to the form).
class RegisterEditor : public QWidget {
    Q_OBJECT
public:
    RegisterEditor(RegisterFields& fields, QWidget* parent = nullptr);

    // The form shown now; null while nothing is chosen.
    QWidget* form() const { return m_form; }

private:
    void rebuild();
    QWidget* editColumn(int kind);

    RegisterFields& m_fields;
    QScrollArea* m_scroll;
    QWidget* m_form = nullptr;
    int m_builtKind = -1;
    QString m_builtLevel;
};
