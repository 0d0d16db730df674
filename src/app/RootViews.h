#pragma once

#include <QJsonObject>
#include <QWidget>

class LoginController;
class QStackedLayout;

// The main window's root after admission: the shell for the user's company level, in the
// program's theme.
class FluentAppRoot : public QWidget {
    Q_OBJECT
public:
    explicit FluentAppRoot(int companyLevel, QWidget* parent = nullptr);
    int companyLevel() const { return m_companyLevel; }
    QWidget* home() const { return m_home; }

    // Company level 0: the office shell; any other level: the customer shell.
    static QWidget* _getHomePageBasedOnLevel(int companyLevel, QWidget* parent);

private:
    int m_companyLevel;
    QWidget* m_home;
};

// The main window's root: the sign-in page until the user is admitted, then FluentAppRoot. The
// sign-in page is dropped then; there is no way back to it.
class MyApp : public QWidget {
    Q_OBJECT
public:
    explicit MyApp(LoginController& login, QWidget* parent = nullptr);
    FluentAppRoot* root() const { return m_root; }

private:
    void showAdmitted();

    LoginController& m_login;
    QStackedLayout* m_stack;
    QWidget* m_loginPage = nullptr;
    FluentAppRoot* m_root = nullptr;
};

// An order sub window's root: the office order entry window when the argument's `companyLevel`
// is the number 0, else the customer order entry window.
class SubApp : public QWidget {
    Q_OBJECT
public:
    explicit SubApp(const QJsonObject& argument, QWidget* parent = nullptr);
    const QJsonObject& argument() const { return m_argument; }
    QWidget* content() const { return m_content; }

private:
    QJsonObject m_argument;
    QWidget* m_content;
};
