// The SQL editor: a modal dialog in which the user types the SQL text of one data source of the
// parameter grid, one SQL line per line of the edit box.
//
// EditSql makes the dialog for one call and frees it afterwards; nothing survives between calls.
// Neither button is the dialog's default or cancel button, so Enter starts a new line and Escape
// closes nothing; the dialog has no close box.
#pragma once

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;
class QWidget;

class TFSql : public QDialog {
    Q_OBJECT
public:
    explicit TFSql(QWidget *Owner = nullptr);

    QPlainTextEdit *Memo1;
    QWidget *Panel1;
    QPushButton *Button1;
    QPushButton *Button2;

    // The edit box's lines: an empty last line (text ending in a line break) is no entry.
    QStringList Lines() const;
    void SetLines(const QStringList &Lines);

    void Button1Click();
    void Button2Click();

protected:
    void keyPressEvent(QKeyEvent *Event) override;
};

// Shows the editor on `Lines`. True when the user confirmed with "&OK"; `Lines` then holds
// exactly the editor's lines. On any other ending the result is false and `Lines` is unchanged.
bool EditSql(QStringList &Lines);
