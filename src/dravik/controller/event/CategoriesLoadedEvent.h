/*
 * Carries a loaded list of categories to its listeners, in the same shape as the brands event. The
 * list has no setter and defaults to null, so a listener must check it before reading.
 */
#pragma once

#include "dravik/model/vo/CategoryVO.h"
#include "platform/mvc/ClonedEvent.h"

namespace dravik {

class CategoriesLoadedEvent : public platform::mvc::ClonedEvent<CategoriesLoadedEvent> {
public:
    static inline const QString CATEGORIES_LOADED = QStringLiteral("CategoriesLoadedEvent.categories_loaded");

    explicit CategoriesLoadedEvent(const QString& type, CategoryVOListPtr categoriesList = {})
        : ClonedEvent(type)
        , _categoriesList(std::move(categoriesList))
    {
    }

    const CategoryVOListPtr& categoriesList() const { return _categoriesList; }

private:
    CategoryVOListPtr _categoriesList;
};

} // namespace dravik
