#pragma once

#include <QByteArray>
#include <QString>

// A DXF drawing of one line from the origin to (X, Y) in model space: the smallest drawing
// that draws something, with proportions that show in its picture.
inline QByteArray LineDxf(int x, int y) {
    return QStringLiteral("0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n%1\n21\n%2\n"
                          "0\nENDSEC\n0\nEOF\n")
        .arg(x)
        .arg(y)
        .toLatin1();
}
