/*
 * Registers the Documents collection and the Document object. Collection members ask TWordApp for
 * a document and wrap it with Make. Each Document member goes through Document(), so an object
 * held past Close refuses further use.
 */
#include "DocumentObjects.h"

#include "ObjectArgs.h"
#include "RangeObject.h"

#include <utility>

// Names as static strings: no conversion on every call.
using namespace Qt::StringLiterals;

THostDocument &TDocumentObject::Document() const
{
    // Called only for its check; the result is discarded.
    std::as_const(*FDocument).Model(); // throws for a closed document
    return *FDocument;
}

namespace {

// A string matches a Name ignoring case or a FullName exactly, taking the first in opening order.
// Anything else is a 1-based number, so with 3 open, 1 is the first and 0 or 4 throws an error
// naming the count.
THostDocumentPtr DocumentItem(TWordApp &app, const Variant &index)
{
    const QList<THostDocumentPtr> &documents = app.Documents();
    if (index.IsString()) {
        const QString name = index.ToString();
        for (const THostDocumentPtr &d : documents)
            if (d->Name().compare(name, Qt::CaseInsensitive) == 0 || d->FullName() == name)
                return d;
        throw EOleError(QString("The requested member of the collection does not exist: no document \"%1\"").arg(name),
                        TOleErrorKind::Failed);
    }
    const qint64 i = index.ToInteger();
    if (i < 1 || i > documents.size())
        throw EOleError(QString("The requested member of the collection does not exist: no document %1 (%2 open)")
                            .arg(i)
                            .arg(documents.size()),
                        TOleErrorKind::Failed);
    return documents[qsizetype(i - 1)];
}

void RegisterDocumentsMembers()
{
    auto &t = TDocumentsObject::Commands();
    // Count of open documents; Item accepts 1 up to this.
    t.Property("Count", [](TDocumentsObject &self) { return Variant(qint64(self.App().Documents().size())); });
    t.Method("Item", {"Index"}, [](TDocumentsObject &self, const TCallArgs &args) {
        return self.Make<TDocumentObject>(DocumentItem(self.App(), RequiredArg(args, "Documents.Item", "Index", 0)));
    });
    t.Method("Add", {"Template"}, [](TDocumentsObject &self, const TCallArgs &args) {
        // A missing or empty Template gives a blank document; otherwise a new untitled one from
        // that file.
        const QString path = args.Get("Template", 0).ToString();
        return self.Make<TDocumentObject>(path.isEmpty() ? self.App().NewDocument()
                                                         : self.App().NewDocumentFromTemplate(path));
    });
    t.Method("Open", {"FileName"}, [](TDocumentsObject &self, const TCallArgs &args) {
        return self.Make<TDocumentObject>(
            self.App().OpenDocument(RequiredText(args, "Documents.Open", "FileName", 0)));
    });
}

} // namespace

void RegisterDocumentMembers()
{
    RegisterDocumentsMembers();

    auto &t = TDocumentObject::Commands();
    t.Property("Name", [](TDocumentObject &self) { return Variant(self.Document().Name()); });
    t.Property("FullName", [](TDocumentObject &self) { return Variant(self.Document().FullName()); });
    t.Method("SaveAs", {"FileName", "FileFormat"}, [](TDocumentObject &self, const TCallArgs &args) {
        self.Document().SaveAs(RequiredText(args, "Document.SaveAs", "FileName", 0));
        return Variant();
    });
    t.Method("Close", {"SaveChanges"}, [](TDocumentObject &self, const TCallArgs &args) {
        // Checked first, so a closed document fails with Document()'s error, not CloseDocument's.
        self.Document();
        self.App().CloseDocument(self.DocumentPtr(), VbaSaveChoice(args, "Document.Close", 0));
        return Variant();
    });
    t.Property("Content", [](TDocumentObject &self) {
        return self.Reused<TRangeObject>(self.DocumentPtr(), 0, self.Document().Model().Length());
    });
    t.Method("Range", {"Start", "End"}, [](TDocumentObject &self, const TCallArgs &args) {
        const int length = self.Document().Model().Length();
        // Start defaults to 0 and End to the length, so Range() spans what Content does.
        return self.Reused<TRangeObject>(self.DocumentPtr(), int(args.Get(u"Start"_s, 0, 0).ToInteger()),
                                         int(args.Get(u"End"_s, 1, length).ToInteger()));
    });
}
