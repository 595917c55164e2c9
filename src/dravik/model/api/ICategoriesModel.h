/*
 * Lets callers read and replace the category list without knowing the class that holds it.
 */
#pragma once

#include "dravik/model/vo/CategoryVO.h"

namespace dravik {

class ICategoriesModel {
public:
    virtual ~ICategoriesModel() = default;
    virtual CategoryVOListPtr categories() const = 0;
    virtual void setCategories(CategoryVOListPtr categories) = 0;
};

} // namespace dravik
