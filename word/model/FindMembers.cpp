// The Find object's members: Execute and Found. Execute searches forward from the selection for
// FindText (Finding.h) and answers whether it found it; the options Word has that the word
// processor does not (whole words, wildcards, searching back) are refused when asked for.
#include "FindObject.h"
#include "Finding.h"
#include "ModelArgs.h"
#include "ModelMembers.h"

void RegisterFindMembers()
{
    auto &t = TFindObject::Commands();
    t.Method("Execute",
             {"FindText", "MatchCase", "MatchWholeWord", "MatchWildcards", "MatchSoundsLike", "MatchAllWordForms", "Forward"},
             [](TFindObject &self, const TCallArgs &args) {
                 for (const char *name : {"MatchWholeWord", "MatchWildcards", "MatchSoundsLike", "MatchAllWordForms"})
                     if (FlagArg(args, name))
                         throw EOleError(QString("Find.Execute: %1 is not available").arg(name), TOleErrorKind::BadArgument);
                 if (const Variant *forward = args.Find("Forward", 6); forward && !forward->ToBool())
                     throw EOleError("Find.Execute searches forward only", TOleErrorKind::BadArgument);
                 const QString text = RequiredArg(args, "Find.Execute", "FindText", 0).ToString();
                 ProvideRepeatFindMacro(self.App());
                 return Variant(FindForward(self.Document(), {text, FlagArg(args, "MatchCase", 1)}));
             });
    t.Property("Found", [](TFindObject &self) { return Variant(LastFindFound(self.Document())); });
}
