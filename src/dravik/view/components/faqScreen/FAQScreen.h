#pragma once

#include "dravik/view/components/Preloader.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollContainer.h"

#include <QJsonArray>
#include <QJsonObject>

#include <vector>

namespace dravik {

// A bulleted list of the FAQ: a title line, then one "- " line per entry.
class FAQScreenListBlock : public platform::ui::LayoutGroup {
public:
    FAQScreenListBlock();
    void setTitle(const QString& titleText);
    void setElements(const QJsonArray& elements);
};

// One block of the FAQ document: its titles (in capitals), subtitles, texts and lists in order.
// An element of another kind, or one whose parts have the wrong types, is left out.
class FAQScreenBlock : public platform::ui::LayoutGroup {
public:
    explicit FAQScreenBlock(QJsonObject blockData);
    void setBlockData(const QJsonObject& data);
    const QJsonObject& blockData() const { return _blockData; }

protected:
    void initialize() override;

private:
    QJsonObject _blockData;
};

// The shop's questions and answers, as the backend's FAQ document holds them, on one page that
// scrolls vertically; a spinner until the document comes.
class FAQScreen : public platform::ui::LayoutGroup {
public:
    FAQScreen();

    // Shows the document's blocks in place of any shown before, so each document shows once.
    void setData(const QJsonObject& data);

    bool hasSpinner() const { return _spinner != nullptr; }
    const std::shared_ptr<platform::ui::ScrollContainer>& scroller() const { return _scroller; }
    // The texts shown, top to bottom.
    QStringList texts() const;

protected:
    void initialize() override;

private:
    std::shared_ptr<platform::ui::ScrollContainer> _scroller;
    PreloaderPtr _spinner;
};

} // namespace dravik
