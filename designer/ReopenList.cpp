// The reopen list of the main window: the items of the "&ReOpen..." submenu, newest first, each
// captioned "&", its position, ". " and a report parameters file path, and the file
// "Reopen.txt" in the current folder at start-up that keeps them between runs (section
// "REOPEN": "COUNT", the capacity, and the keys "0" to COUNT-1, the paths).
//
// Paths are kept whole: a path cut short would open another file than the one chosen.
#include "main.h"

#include "ErrorBox.h"
#include "IniFile.h"
#include "uFp.h"

#include <QDir>
#include <QMenu>
#include <QRegularExpression>
#include <algorithm>
#include <map>

namespace {

const QString Section = "REOPEN";
constexpr int KeysEmptiedInFull = 1000;

QString ItemCaption(int position, const QString &path)
{
    return "&" + QString::number(position) + ". " + path;
}

} // namespace

QString TMainForm::ReopenFileName() const
{
    return QDir::currentPath() + "/Reopen.txt";
}

QList<QAction *> TMainForm::ReopenItems() const
{
    return Reopen1->actions();
}

QString TMainForm::ReopenItemPath(const QAction *Item)
{
    static const QRegularExpression prefix("^&\\d+\\. ");
    QString caption = Item->text();
    const QRegularExpressionMatch match = prefix.match(caption);
    return match.hasMatch() ? caption.mid(match.capturedLength()) : caption;
}

QAction *TMainForm::NewReopenItem(const QString &Caption)
{
    auto *item = new QAction(Caption, this);
    item->setObjectName("ReopenItem");
    connect(item, &QAction::triggered, this, [this, item] { ReopenItemClick(item); });
    return item;
}

void TMainForm::LoadReopenList()
{
    // Key i for i from 0 to MaxReopen - 1, in that order: only keys that exist can hold a path,
    // so the section's own keys are looked at, whatever the capacity.
    std::map<int, QString> paths;
    for (const QString &key : FReopenIni->ReadSection(Section)) {
        bool number = false;
        const int i = key.toInt(&number);
        if (number && i >= 0 && i < MaxReopen && QString::number(i) == key && !paths.count(i))
            paths[i] = FReopenIni->ReadString(Section, key, QString());
    }
    int k = 0;
    for (const auto &[i, path] : paths) {
        if (path.isEmpty())
            continue;
        Reopen1->addAction(NewReopenItem(ItemCaption(k, path)));
        ++k;
    }
}

void TMainForm::AddToReopenList(const QString &Path)
{
    QList<QAction *> items = ReopenItems();
    qsizetype found = -1;
    for (qsizetype i = 0; i < items.size() && found < 0; ++i)
        if (ReopenItemPath(items[i]) == Path)
            found = i;
    if (found >= 0) {
        for (qsizetype j = found; j >= 1; --j)
            items[j]->setText(items[j - 1]->text());
        items[0]->setText(ItemCaption(0, Path));
    } else {
        QAction *item = NewReopenItem(ItemCaption(0, Path));
        Reopen1->insertAction(items.isEmpty() ? nullptr : items.front(), item);
        items = ReopenItems();
        if (items.size() > MaxReopen) {
            QAction *last = items.back();
            Reopen1->removeAction(last);
            last->deleteLater();
        }
    }
    items = ReopenItems();
    for (qsizetype n = 0; n < items.size(); ++n)
        items[n]->setText(ItemCaption(static_cast<int>(n), ReopenItemPath(items[n])));
}

void TMainForm::ReopenItemClick(QAction *Sender)
{
    const QString path = ReopenItemPath(Sender);
    for (TFp *child : MDIChildren())
        if (child->windowTitle() == path) {
            ShowChild(child);
            AddToReopenList(path);
            return;
        }
    Guarded([&] { OpenParamsWindow(path, true); });
    UpdateMenuState(0);
}

void TMainForm::WriteReopenList()
{
    const QList<QAction *> items = ReopenItems();
    if (items.isEmpty() || !FReopenIni)
        return;
    // One write of the file for the whole list. Beyond the list's items, key n gets an empty
    // value up to the capacity; past KeysEmptiedInFull only the keys the file holds are
    // emptied, since a missing key reads as empty anyway, so that a huge capacity costs nothing.
    TIniFile::TBatch write(*FReopenIni);
    FReopenIni->WriteInteger(Section, "COUNT", MaxReopen);
    const int listed = static_cast<int>(items.size());
    for (int n = 0; n < std::min(MaxReopen, std::max(listed, KeysEmptiedInFull)); ++n)
        FReopenIni->WriteString(Section, QString::number(n),
                                n < listed ? ReopenItemPath(items[n]) : QString());
    for (const QString &key : FReopenIni->ReadSection(Section)) {
        bool number = false;
        const int n = key.toInt(&number);
        if (number && QString::number(n) == key && n >= std::max(listed, KeysEmptiedInFull) &&
            n < MaxReopen)
            FReopenIni->WriteString(Section, key, QString());
    }
    write.Commit();
}
