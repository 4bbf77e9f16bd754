// File names as the Windows file dialogs hand them back.
//
// A filter in the Windows form is a list of pairs separated by "|": a description, then one or
// more patterns separated by ";" ("Parameters File (*.rep)|*.rep|All files|*.*"). A description
// without patterns at the end is dropped, as the dialog drops it. The default extension is
// added to a chosen name whose file part has no "." at all, as the dialogs add it.
#pragma once

#include <QString>
#include <QStringList>

struct TFileFilter {
    QString Description;
    QStringList Patterns;
};

QList<TFileFilter> ParseFileFilter(const QString &filter);
// The same filters in Qt's form, "Description (pattern pattern)". Patterns that could name no
// file (blanks, parentheses) are left out of the Qt form.
QStringList QtNameFilters(const QString &filter);

// `path` with "." and `defaultExt` added when its file part has no extension. `defaultExt` may
// come with or without its leading ".".
QString WithDefaultExt(const QString &path, const QString &defaultExt);

// The folder a dialog starts in: the folder of `fileName` when it names an existing one, else
// `initialDir` when it exists, else the current folder. Always absolute.
QString DialogStartFolder(const QString &fileName, const QString &initialDir);

// A chosen name made whole: relative to the dialog's start folder, with the default extension.
QString CompleteChosenFile(const QString &chosen, const QString &startFolder,
                           const QString &defaultExt);
