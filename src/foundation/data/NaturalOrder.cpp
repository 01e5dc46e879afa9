/*
 * Orders two texts by walking both at once in runs of digits and of other characters. compare()
 * cuts the next run from each side and the first unequal pair decides; two digit runs go to
 * compareDigitRuns(), two other runs compare as text without regard to case.
 */
#include "foundation/data/NaturalOrder.h"

namespace NaturalOrder {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

/// Two runs of digits by value, without overflow: leading zeros go, then the
/// longer run is the bigger number.
int compareDigitRuns(QStringView a, QStringView b)
{
    // The last digit is kept even when it is a zero, so "000" becomes "0"; "007" against "12" is
    // then settled by length, 1 below 2.
    auto strip = [](QStringView s) {
        qsizetype i = 0;
        while (i + 1 < s.size() && s.at(i) == u'0')
            ++i;
        return s.mid(i);
    };
    const QStringView x = strip(a);
    const QStringView y = strip(b);
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    return x.compare(y);
}

} // namespace

int compare(QStringView a, QStringView b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const bool digitA = isAsciiDigit(a.at(i));
        const bool digitB = isAsciiDigit(b.at(j));
        qsizetype endA = i;
        while (endA < a.size() && isAsciiDigit(a.at(endA)) == digitA)
            ++endA;
        qsizetype endB = j;
        while (endB < b.size() && isAsciiDigit(b.at(endB)) == digitB)
            ++endB;
        const QStringView runA = a.mid(i, endA - i);
        const QStringView runB = b.mid(j, endB - j);
        int c = 0;
        if (digitA && digitB)
            c = compareDigitRuns(runA, runB);
        else if (!digitA && !digitB)
            c = runA.compare(runB, Qt::CaseInsensitive);
        else
            c = runA.left(1).compare(runB.left(1),
                                     Qt::CaseInsensitive); // a digit against a letter: by code point
        if (c != 0)
            return c < 0 ? -1 : 1;
        i = endA;
        j = endB;
    }
    // The runs up to here were equal, so the text with something left sorts after the other. Zero
    // does not mean identical: "Mic 02" and "mic 2" tie.
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

} // namespace NaturalOrder
