/*
 * Gathers labelled screenshots in call order and paints them as one grid picture for the test
 * output folder. Adding only stores a step; the layout is worked out afresh on each compose, which
 * saving runs at the default sizes.
 */
#include "ContactSheet.h"

#include "support/OffscreenStage.h"

#include <QDir>
#include <QPainter>

#include <algorithm>

namespace e2e {

namespace {
constexpr int Gap = 16;
constexpr int LabelHeight = 36;
} // namespace

void ContactSheet::add(const QString& label, const QImage& image)
{
    // The size is read before the push, so the first step is numbered 1.
    _steps.push_back({ QStringLiteral("%1. %2").arg(_steps.size() + 1).arg(label), image });
}

QStringList ContactSheet::labels() const
{
    QStringList out;
    for (const Step& s : _steps)
        out << s.label;
    return out;
}

QImage ContactSheet::compose(int thumbHeight, int perRow) const
{
    if (_steps.empty())
        return {};
    int thumbWidth = 0;
    // The widest scaled image sets the column width: 1080x1920 at height 480 needs 270. A null
    // image counts as 0, which also avoids dividing by its zero height.
    for (const Step& s : _steps)
        thumbWidth = std::max(thumbWidth, s.image.isNull() ? 0 : s.image.width() * thumbHeight / s.image.height());
    const int columns = std::min<int>(perRow, static_cast<int>(_steps.size()));
    // Rounds up, so 7 steps at 6 per row take 2 rows; perRow must be above zero.
    const int rows = (static_cast<int>(_steps.size()) + perRow - 1) / perRow;
    QImage sheet(Gap + columns * (thumbWidth + Gap), Gap + rows * (thumbHeight + LabelHeight + Gap),
        QImage::Format_RGB32);
    sheet.fill(QColor(0x3A3A3A));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont font = p.font();
    font.setPixelSize(22);
    p.setFont(font);
    for (size_t i = 0; i < _steps.size(); ++i) {
        const int x = Gap + static_cast<int>(i % perRow) * (thumbWidth + Gap);
        const int y = Gap + static_cast<int>(i / perRow) * (thumbHeight + LabelHeight + Gap);
        const QImage& image = _steps[i].image;
        if (!image.isNull())
            p.drawImage(QRect(x, y, image.width() * thumbHeight / image.height(), thumbHeight), image);
        p.setPen(Qt::white);
        p.drawText(QRect(x, y + thumbHeight + 4, thumbWidth, LabelHeight - 4), Qt::AlignLeft | Qt::AlignVCenter,
            _steps[i].label);
    }
    return sheet;
}

QString ContactSheet::save(const QString& name, const QString& folder) const
{
    const QImage sheet = compose();
    const QString dir = test::testOutputDir();
    // Without steps the sheet is null, and no folder is made.
    if (sheet.isNull() || dir.isEmpty())
        return {};
    QDir(dir).mkpath(folder);
    return test::savePicture(sheet, folder + QLatin1Char('/') + _prefix + name);
}

} // namespace e2e
