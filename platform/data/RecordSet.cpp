/*
 * Renames later repeats of a field name in place by appending the first numbered suffix that no
 * field already uses.
 */
#include "RecordSet.h"

#include <QSet>

void MakeFieldNamesUnique(std::vector<TFieldDef> &fields)
{
    QSet<QString> taken;
    for (const TFieldDef &f : fields)
        taken.insert(f.Name.toLower());
    QSet<QString> seen;
    for (TFieldDef &f : fields) {
        const QString key = f.Name.toLower();
        if (!seen.contains(key)) {
            seen.insert(key);
            continue;
        }
        // With fields A, a, A_1, the second a tries a_1, which A_1 already holds, so it becomes
        // a_2; A_1 keeps its name.
        for (int n = 1;; ++n) {
            const QString candidate = QString("%1_%2").arg(f.Name).arg(n);
            if (!taken.contains(candidate.toLower())) {
                f.Name = candidate;
                taken.insert(candidate.toLower());
                seen.insert(candidate.toLower());
                break;
            }
        }
    }
}
