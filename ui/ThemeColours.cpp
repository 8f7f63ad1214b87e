#include "ui/ThemeColours.h"

#include <QPainter>
#include <QPalette>
#include <QPixmap>

#include <cmath>

namespace pager::ui {

namespace {

constexpr double ReadableContrast = 4.5;

double Channel(double c)
{
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour)
{
    return 0.2126 * Channel(colour.redF()) + 0.7152 * Channel(colour.greenF())
           + 0.0722 * Channel(colour.blueF());
}

} // namespace

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor SelectedIDTabColour(const QPalette& palette)
{
    const QColor background = palette.color(QPalette::Window);
    QColor colour = palette.color(QPalette::Highlight);
    // Towards white on a dark background, towards black on a light one; the
    // hue stays, so the tab still reads as "the one selected".
    const bool darkBackground = Luminance(background) < 0.18;
    float h = 0, s = 0, l = 0, a = 0;
    colour.getHslF(&h, &s, &l, &a);
    for (int step = 0; step < 100 && ContrastRatio(colour, background) < ReadableContrast; ++step) {
        l = darkBackground ? std::min(1.0f, l + 0.02f) : std::max(0.0f, l - 0.02f);
        colour.setHslF(h, s, l, a);
    }
    return colour;
}

QIcon SwitchedOffIDMark(const QPalette& palette)
{
    const QColor text = palette.color(QPalette::WindowText);
    const QColor background = palette.color(QPalette::Window);
    const QColor mark((text.red() + background.red()) / 2, (text.green() + background.green()) / 2,
                      (text.blue() + background.blue()) / 2);
    // Drawn here rather than taken from the icon theme, so that it looks the
    // same everywhere; twice the size for screens at twice the density.
    QPixmap pixmap(28, 28);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(mark, 2));
    painter.drawEllipse(QRectF(2, 2, 10, 10));
    painter.drawLine(QPointF(4, 10), QPointF(10, 4));
    return QIcon(pixmap);
}

} // namespace pager::ui
