// The members of a document's Styles (Count, Item) and of a Style (Name, NameLocal, Font).
#include "FormatObjects.h"
#include "ModelArgs.h"
#include "ModelMembers.h"
#include "StyleObjects.h"

#include <QHash>

namespace {

// Kept once per document in its extension slots, so each document's style formats are separate.
struct TStyleFormats {
    QHash<QString, TCharFormat> ByName; // case-folded
};

// A string index matches case-insensitively and returns the canonical spelling, so "normal" gives
// "Normal". A number is 1-based: 2 gives "Default Paragraph Font", while 0 or 3 fail.
QString StyleName(const Variant &index)
{
    const QStringList &names = DocumentStyleNames();
    if (index.IsString()) {
        for (const QString &name : names)
            if (name.compare(index.ToString(), Qt::CaseInsensitive) == 0)
                return name;
        throw EOleError(QString("The requested member of the collection does not exist: no style \"%1\"").arg(index.ToString()),
                        TOleErrorKind::Failed);
    }
    const qint64 i = index.ToInteger();
    if (i < 1 || i > names.size())
        throw EOleError(QString("The requested member of the collection does not exist: no style %1").arg(i),
                        TOleErrorKind::Failed);
    return names[qsizetype(i - 1)];
}

} // namespace

const QStringList &DocumentStyleNames()
{
    static const QStringList names{"Normal", "Default Paragraph Font"};
    return names;
}

TCharFormat &StyleCharFormat(THostDocument &document, const QString &style)
{
    const QString name = StyleName(Variant(style));
    QHash<QString, TCharFormat> &formats = document.Extensions().Get<TStyleFormats>().ByName;
    // The key is case-folded from the canonical name, so "NORMAL" and "Normal" share one entry.
    // The hash's operator[] inserts a default format the first time a style is asked for.
    return formats[name.toCaseFolded()]; // a new TCharFormat: Times New Roman 12 points
}

void RegisterStyleMembers()
{
    auto &styles = TStylesObject::Commands();
    styles.Property("Count", [](TStylesObject &self) {
        self.Document();
        return Variant(qint64(DocumentStyleNames().size()));
    });
    styles.Method("Item", {"Index"}, [](TStylesObject &self, const TCallArgs &args) {
        self.Document();
        return self.Make<TStyleObject>(self.DocumentPtr(), StyleName(RequiredArg(args, "Styles.Item", "Index", 0)));
    });

    auto &style = TStyleObject::Commands();
    style.Property("Name", [](TStyleObject &self) { return Variant(self.Name()); });
    // NameLocal returns the same name as Name.
    style.Property("NameLocal", [](TStyleObject &self) { return Variant(self.Name()); });
    style.Property("Font", [](TStyleObject &self) { return self.Make<TFontObject>(self.DocumentPtr(), self.Name()); });
}
