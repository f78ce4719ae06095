// Text measured by the Qt device, which keeps what it measured, against the
// font metrics asked afresh every time.

#include <QFontMetricsF>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "qt_device.h"
#include "qt_fonts.h"

namespace doc {
namespace {

TEST(FontMeasureTest, KeptMeasuresAreTheFontsOwn) {
    std::mt19937 random(5);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const char* const faces[] = {"DejaVu Sans", "Liberation Sans", "Liberation Serif"};
    const char* const words[] = {"Procurement 7", "12/01/2026, 12:00", "Wiring", "Zoë Ångström", "", " ",
                                 "18:00 h", "WWWWWWWWWWWW", "iiii"};
    for (const int dpi : {96, 300, 1200}) {
        SCOPED_TRACE(dpi);
        QImage device(10, 10, QImage::Format_RGB32);
        device.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
        device.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
        QtDevice qt;
        qt.Bind(nullptr, &device);
        TextMeasure& measure = qt.Measure();
        // Over a hundred fonts in turns, so that some are measured again
        // after others pushed them out.
        for (int call = 0; call < 3000; ++call) {
            FontStyle font;
            font.face = faces[pick(3)];
            font.size = 60 + 10 * pick(12);
            font.bold = pick(2) == 0;
            font.italic = pick(4) == 0;
            font.code = pick(3) == 0 ? 5 : 0;
            const std::string text = std::string(words[pick(9)]) + (pick(2) == 0 ? std::to_string(pick(50)) : "");
            const QFontMetricsF metrics(ToQFont(font), &device);
            SCOPED_TRACE(font.face + " " + std::to_string(font.size) + " '" + text + "'");
            ASSERT_EQ(measure.Width(font, text),
                      std::lround(metrics.horizontalAdvance(QString::fromStdString(text)) * 254.0 / dpi));
            ASSERT_EQ(measure.LineHeight(font), std::lround(metrics.height() * 254.0 / dpi));
        }
    }
}

}  // namespace
}  // namespace doc
