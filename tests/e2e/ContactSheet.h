#pragma once

// The screens a road passed through, in order, as one picture: a row of thumbnails of equal
// height, each with its step's label, wrapped after a few.
//
//   ContactSheet sheet;
//   sheet.add("home", image); sheet.add("grid", image);
//   sheet.save("browse_androidphone");      // $PARVEL_TEST_OUTPUT/roads/browse_androidphone.png

#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

namespace e2e {

class ContactSheet {
public:
    void add(const QString& label, const QImage& image);
    int count() const { return static_cast<int>(_steps.size()); }
    QStringList labels() const;
    QImage compose(int thumbHeight = 480, int perRow = 6) const;
    // Path of the written picture; empty without a test output folder or steps.
    QString save(const QString& name, const QString& folder = QStringLiteral("roads")) const;
    // Put before every saved name (a second run of the same roads keeps its own pictures).
    void setPrefix(const QString& prefix) { _prefix = prefix; }

private:
    struct Step {
        QString label;
        QImage image;
    };
    std::vector<Step> _steps;
    QString _prefix;
};

} // namespace e2e
