// The macro-editing window's text: the macro being edited, a plain text buffer and the
// selection in it.
//
// While the window is the active one, EditSelectAll, EditClear and Insert act on this buffer
// instead of a document. A new macro starts as "Sub MAIN", an empty line and "End Sub", with
// the insertion point on the empty line; an existing one starts with its text, the insertion
// point at its start. Closing the window with "keep" stores the text as the macro.
//
// The buffer holds lines; a typed Chr(13) (or Chr(10), or both) ends a line. The buffer is a
// QTextDocument with a plain-text layout, so that a window may show and edit it.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QTextCursor;
class QTextDocument;

class TMacroEditor : public QObject {
    Q_OBJECT

public:
    // `text` empty: a new macro.
    TMacroEditor(const QString &macroName, const QString &text, bool isNew);
    ~TMacroEditor() override;

    QString MacroName() const { return FMacroName; }
    bool IsNewMacro() const { return FNew; }
    // The text as the macro keeps it, lines ended by "\n" (the last line too, when typed so).
    QString Text() const;

    void SelectAll();
    // Deletes the selection; at an insertion point, the character after it.
    void Clear();
    // Replaces the selection (`replaceSelection`), else goes in front of it.
    void Insert(const QString &text, bool replaceSelection);

    int SelectionStart() const;
    int SelectionEnd() const;
    void SetSelection(int start, int end);

    QTextDocument *Buffer() { return FBuffer.get(); }

    static constexpr const char *NewMacroText = "Sub MAIN\n\nEnd Sub";

signals:
    // The selection was set by one of the commands above (not by a window's own typing).
    void SelectionSet();

private:
    QString FMacroName;
    bool FNew;
    std::unique_ptr<QTextDocument> FBuffer;
    std::unique_ptr<QTextCursor> FCursor;
};
