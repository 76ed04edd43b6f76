#pragma once

#include <QByteArray>
#include <QString>

// A DXF drawing of one line from the origin to (X, Y) in model space: the smallest drawing
// that draws something, with proportions that show in its picture. In paper space, model
// space holds nothing and the line lies on the drawing's one layout.
inline QByteArray LineDxf(int x, int y, bool paperSpace = false) {
    const QByteArray space = paperSpace ? "67\n1\n" : "";
    return "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n" + space + "10\n0\n20\n0\n11\n" +
           QByteArray::number(x) + "\n21\n" + QByteArray::number(y) + "\n0\nENDSEC\n0\nEOF\n";
}
