// The real dialog is a QFontDialog laid into a dialog of our own, below it the colour list that
// QFontDialog lacks.
#include "FontDialog.h"

#include "Responder.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QPixmap>
#include <QVBoxLayout>
#include <array>

namespace {

struct TNamedColor {
    const char *Name;
    TColor Color;
};

// In the order of the Windows font dialog's colour list.
constexpr std::array<TNamedColor, 16> NamedColors = {{
    {"Black", clBlack}, {"Maroon", clMaroon}, {"Green", clGreen}, {"Olive", clOlive},
    {"Navy", clNavy}, {"Purple", clPurple}, {"Teal", clTeal}, {"Gray", clGray},
    {"Silver", clSilver}, {"Red", clRed}, {"Lime", clLime}, {"Yellow", clYellow},
    {"Blue", clBlue}, {"Fuchsia", clFuchsia}, {"Aqua", clAqua}, {"White", clWhite},
}};

QIcon Swatch(TColor color)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(ColorToQColor(color));
    return QIcon(pixmap);
}

TPromptAnswer ShowFontWidget(const TFont &start)
{
    QDialog dialog(PromptOwner());
    dialog.setObjectName("FontDialog");
    dialog.setWindowTitle("Font");

    auto *fonts = new QFontDialog(start.ToQFont(), &dialog);
    fonts->setObjectName("FontChooser");
    fonts->setWindowFlags(Qt::Widget);
    fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    // The dialog shows the installed face closest to the font's name; a face the user did not
    // change keeps the name as it was ("Times New Roman" on a machine that lacks it).
    const QString shownFamily = fonts->currentFont().family();

    auto *colors = new QComboBox(&dialog);
    colors->setObjectName("cbColor");
    bool named = false;
    for (const TNamedColor &entry : NamedColors) {
        colors->addItem(Swatch(entry.Color), entry.Name, entry.Color);
        named = named || entry.Color == start.Color();
    }
    if (!named)
        colors->addItem(Swatch(start.Color()), "Custom", start.Color());
    colors->setCurrentIndex(colors->findData(start.Color()));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->setObjectName("FontDialogButtons");
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto *colorRow = new QFormLayout;
    colorRow->addRow("&Color:", colors);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(fonts);
    layout->addLayout(colorRow);
    layout->addWidget(buttons);

    if (dialog.exec() != QDialog::Accepted)
        return TPromptAnswer::Cancel();
    TFont chosen = start;
    chosen.AssignQFont(fonts->currentFont());
    if (fonts->currentFont().family() == shownFamily)
        chosen.SetName(start.Name());
    chosen.SetColor(colors->currentData().toInt());
    return TPromptAnswer::ChosenFont(chosen);
}

} // namespace

bool TFontDialog::Execute()
{
    TPrompt prompt;
    prompt.Kind = TPromptKind::FontDialog;
    prompt.Font = FFont;
    const TPromptAnswer answer = AskUser(prompt, [this] { return ShowFontWidget(FFont); });
    if (answer.Result != mrOk)
        return false;
    FFont = answer.Font;
    return true;
}
