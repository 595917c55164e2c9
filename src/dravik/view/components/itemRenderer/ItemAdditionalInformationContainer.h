#pragma once

#include "dravik/model/vo/ItemVO.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/TextRenderer.h"

namespace dravik {

// A thin grey rule between the blocks of the details panel.
class Separator : public platform::ui::LayoutGroup {
public:
    static constexpr quint32 COLOR = 0xADADAD;
    Separator();
};

// The item's description, wrapped.
class DescriptionContainer : public platform::ui::LayoutGroup {
public:
    static inline const QString ITEM_INFO_DESCRIPTION = QStringLiteral("ITEM_INFO_DESCRIPTION");
    DescriptionContainer();
    void setItem(const ItemVOPtr& item);
    const platform::ui::TextRendererPtr& text() const { return _text; }

protected:
    void draw() override;

private:
    platform::ui::TextRendererPtr _text;
};

// "Item Code: " and the item's id, on one line.
class ItemCodeContainer : public platform::ui::LayoutGroup {
public:
    static inline const QString ITEM_INFO_CODE = QStringLiteral("ITEM_INFO_CODE");
    ItemCodeContainer();
    void setItem(const ItemVOPtr& item);
    const platform::ui::TextRendererPtr& text() const { return _text; }

private:
    platform::ui::TextRendererPtr _text;
};

// The fixed guarantees: a heading, four icons in two rows and a footnote.
class CertifiedLabelContainer : public platform::ui::LayoutGroup {
public:
    static inline const QString ITEM_INFO_CERTIFIED_LABEL = QStringLiteral("ITEM_INFO_CERTIFIED_LABEL");
    static inline const QString ITEM_INFO_FOOTNOTE_LABEL = QStringLiteral("ITEM_INFO_FOOTNOTE_LABEL");
    static inline const QString ITEM_INFO_CERTIFIED_ICON = QStringLiteral("ITEM_INFO_CERTIFIED_ICON");
    static inline const QString ITEM_INFO_SHIPPING_ICON = QStringLiteral("ITEM_INFO_SHIPPING_ICON");
    static inline const QString ITEM_INFO_EXCHANGE_ICON = QStringLiteral("ITEM_INFO_EXCHANGE_ICON");
    static inline const QString ITEM_INFO_MONEY_BACK_ICON = QStringLiteral("ITEM_INFO_MONEY_BACK_ICON");

    CertifiedLabelContainer();
    const std::vector<platform::ui::ButtonPtr>& icons() const { return _icons; }

private:
    std::vector<platform::ui::ButtonPtr> _icons;
};

// The white block below the price that the open card reveals: description, item code and
// guarantees with rules between them. An item without a description shows no description and
// no second rule.
class ItemAdditionalInformationContainer : public platform::ui::LayoutGroup {
public:
    ItemAdditionalInformationContainer();

    void setItem(const ItemVOPtr& item);

    bool showsDescription() const;
    const std::shared_ptr<DescriptionContainer>& description() const { return _description; }
    const std::shared_ptr<ItemCodeContainer>& itemCode() const { return _code; }
    const std::shared_ptr<CertifiedLabelContainer>& guarantees() const { return _certified; }
    // The rules now in the panel, top to bottom.
    int separatorCount() const;

private:
    double margin() const;

    std::shared_ptr<Separator> _first;
    std::shared_ptr<DescriptionContainer> _description;
    std::shared_ptr<Separator> _second;
    std::shared_ptr<ItemCodeContainer> _code;
    std::shared_ptr<Separator> _third;
    std::shared_ptr<CertifiedLabelContainer> _certified;
};

} // namespace dravik
