// Fixed positions as the dialog was designed: the edit box over a borderless strip that holds
// the two buttons. The edit box does not wrap, so a long line scrolls sideways and stays one line.
#include "sqled.h"

#include "WindowFonts.h"
#include "MessageBoxes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>

TFSql::TFSql(QWidget *Owner)
    : QDialog(Owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Memo1(new QPlainTextEdit(this)),
      Panel1(new QWidget(this)),
      Button1(new QPushButton("&OK", Panel1)),
      Button2(new QPushButton("Cancel", Panel1))
{
    setObjectName("FSql");
    setWindowTitle("SQL's Editor");
    setFont(SansSerifPixelFont(11));
    setFixedSize(408, 273);
    move(139, 107);

    Memo1->setObjectName("Memo1");
    Memo1->setGeometry(14, 8, 383, 227);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setTabChangesFocus(true);

    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(0, 273 - 31, 408, 31);
    for (QPushButton *button : {Button1, Button2}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    Button1->setObjectName("Button1");
    Button1->setGeometry(242, 4, 75, 25);
    Button2->setObjectName("Button2");
    Button2->setGeometry(322, 4, 75, 25);
    connect(Button1, &QPushButton::clicked, this, &TFSql::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFSql::Button2Click);

    Memo1->setFocus();
}

QStringList TFSql::Lines() const
{
    QStringList lines;
    const QTextDocument *document = Memo1->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        lines << block.text();
    // The block after a final line break is no line of its own.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

void TFSql::SetLines(const QStringList &Lines)
{
    // Every line ends in a line break, as the edit box shows a text it was given line by line;
    // so an empty last entry survives as the empty line before the final break.
    QString text;
    for (const QString &line : Lines)
        text += line + '\n';
    Memo1->setPlainText(text);
}

void TFSql::Button1Click()
{
    done(mrOk);
}

void TFSql::Button2Click()
{
    done(mrCancel);
}

void TFSql::keyPressEvent(QKeyEvent *Event)
{
    // Escape is no cancel button here; Enter belongs to the edit box.
    if (Event->key() == Qt::Key_Escape) {
        Event->accept();
        return;
    }
    QDialog::keyPressEvent(Event);
}

bool EditSql(QStringList &Lines)
{
    TFSql editor(QApplication::activeWindow());
    editor.SetLines(Lines);
    if (editor.exec() != mrOk)
        return false;
    Lines = editor.Lines();
    return true;
}
