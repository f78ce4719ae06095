#pragma once

// The box around every pixel of one colour (RGB) in an image; empty when
// there is none.

#include <QImage>
#include <QRect>

inline QRect ColourBox(const QImage& image, QRgb colour) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == colour) box |= QRect(x, y, 1, 1);
    return box;
}
