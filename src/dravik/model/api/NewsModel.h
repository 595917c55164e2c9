#pragma once

#include "dravik/model/vo/NewsVO.h"

namespace dravik {

// The news item chosen on the home screen, for the news screen.
class NewsModel {
public:
    NewsVOPtr currentNews;
};

} // namespace dravik
