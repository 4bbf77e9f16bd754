// The prompt carries the set-up as the caller gave it; the choice, from a responder or the real
// QFileDialog, is completed in one place (start folder, default extension).
#include "FileDialogs.h"

#include "FileFilter.h"

#include <QFileDialog>

namespace {

// The 1-based index of the filter the dialog reports, which it gives without its patterns when
// it hides them; 0 when it is none of ours.
int ChosenFilterIndex(const QString &filter, const QString &selected)
{
    const QList<TFileFilter> entries = ParseFileFilter(filter);
    const QStringList qtFilters = QtNameFilters(filter);
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (qtFilters[i] == selected || entries[i].Description == selected)
            return static_cast<int>(i) + 1;
    return 0;
}

} // namespace

bool TFileDialog::Execute()
{
    TPrompt prompt;
    prompt.Kind = FKind;
    prompt.Title = FTitle;
    prompt.Filter = FFilter;
    prompt.FilterIndex = FFilterIndex;
    prompt.DefaultExt = FDefaultExt;
    prompt.InitialDir = FInitialDir;
    prompt.FileName = FFileName;
    const QString startFolder = DialogStartFolder(FFileName, FInitialDir);
    const TPromptAnswer answer =
        AskUser(prompt, [&] { return ShowWidget(prompt, startFolder); });
    if (answer.Result != mrOk || answer.FileName.isEmpty())
        return false;
    FFileName = CompleteChosenFile(answer.FileName, startFolder, FDefaultExt);
    if (answer.FilterIndex > 0)
        FFilterIndex = answer.FilterIndex;
    return true;
}

TPromptAnswer TFileDialog::ShowWidget(const TPrompt &prompt, const QString &startFolder) const
{
    const bool save = prompt.Kind == TPromptKind::SaveDialog;
    QString title = prompt.Title;
    if (title.isEmpty())
        title = save ? "Save As" : "Open";
    QFileDialog dialog(PromptOwner(), title, startFolder);
    dialog.setObjectName(save ? "SaveDialog" : "OpenDialog");
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    const QStringList filters = QtNameFilters(prompt.Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const int index = prompt.FilterIndex >= 1 && prompt.FilterIndex <= filters.size()
                              ? prompt.FilterIndex - 1 : 0;
        dialog.selectNameFilter(filters[index]);
    }
    const QString name = prompt.FileName.mid(prompt.FileName.lastIndexOf('/') + 1);
    if (!name.isEmpty())
        dialog.selectFile(name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return TPromptAnswer::Cancel();
    return TPromptAnswer::File(dialog.selectedFiles().constFirst(),
                               ChosenFilterIndex(prompt.Filter, dialog.selectedNameFilter()));
}
