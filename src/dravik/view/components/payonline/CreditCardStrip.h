#pragma once

#include "platform/display/Image.h"
#include "platform/ui/LayoutGroup.h"

#include <QStringList>

namespace dravik {

// The row of accepted card logos; the recognised brand stands out, the others are dimmed.
class CreditCardStrip : public platform::ui::LayoutGroup {
public:
    static constexpr double DIMMED = 0.3;
    static constexpr double GAP_DESIGN_PX = 70;

    CreditCardStrip();

    void setType(const QString& brand);
    const QString& ccType() const { return _ccType; }
    const QStringList& ccTextures() const { return _ccTextures; }
    platform::display::ImagePtr logo(const QString& brand) const;

protected:
    void draw() override;

private:
    QStringList _ccTextures;
    QString _ccType;
    double _sizedFor = -1;
};

} // namespace dravik
